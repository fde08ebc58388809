// CKAVULCPaperSizeDataManagerSetPaper.cpp - setting the current paper from
// rectangles or a page size name, the custom-paper decision and the values
// that follow a paper change.
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include "ppd/CKAVULCPPDPageSize.hpp"
#include "ppd/CKAVULCPPDPageSizeManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cmath>
#include <string>

namespace {

using table_value::text;
// For this client isCustomPaper skips the nearest-size search, so each difference beyond the
// tolerance makes the paper custom.
constexpr std::int32_t kConverterClient = 3;
constexpr char kOne[] = "1";
// The mask includes the named-size bit but the expected bits below do not. The comparison thus
// demands that the three other bits are set and the named-size bit is clear, while bits outside
// the mask do not matter.
constexpr std::uint64_t kBorderlessCustomMask =
    paper_size_type::kNamedSize | paper_size_type::kCustomPaper | paper_size_type::kNoMargin4Side |
    paper_size_type::kRollAutoExpand;
constexpr std::uint64_t kBorderlessCustomBits =
    paper_size_type::kCustomPaper | paper_size_type::kNoMargin4Side | paper_size_type::kRollAutoExpand;

// Each edge is compared on its own and must differ by less than the tolerance; a difference equal
// to it already counts as a change.
bool isSameRect(const PMRect& a, const PMRect& b, double tolerance) {
    return std::fabs(a.top - b.top) < tolerance && std::fabs(a.left - b.left) < tolerance &&
           std::fabs(a.bottom - b.bottom) < tolerance && std::fabs(a.right - b.right) < tolerance;
}

// An absent value before the change counts as changed.
bool isSameValue(CFStringRef before, CFStringRef after) { return before && cf::equal(before, after); }

}  // namespace

// Runs a whole paper change: remember the old state, decide between named and custom, store the
// size, choose a source, then refresh the values that depend on them. A raised status ends the
// sequence at that step, so later steps can rely on the earlier ones.
OSStatus CKAVULCPaperSizeDataManager::setPaperRect(const PMRect& paperRect, const PMRect& pageRect,
                                                  CFStringRef pageSizeName, bool isDirectToDataValueManager,
                                                  bool isSetDefaultPaperSource, CFStringRef paperName) {
    return statusBoundary([&] {
        if (!mDataManagerP) raiseStatus(kParamErr);
        // These must be read before setPaperSizeName, which overwrites the paper rectangles in
        // place and may store a new page size. They feed the change test and the output paper
        // update below.
        const auto beforeOutputPaper = storedValueOf(option_keywords::kQARN_OPapInfo);
        const auto beforeSource = storedValueOf(option_keywords::kQARN_PSrc);
        const auto beforeSize = storedValueOf(option_keywords::kQARN_Size);
        const PMRect beforePaper = mPaperSizeP ? mPaperSizeP->standardizedPaperRect() : PMRect{};

        // From here on the decided name is used, not the requested one: a known size name whose
        // rectangles do not fit it is stored as Custom.
        auto name = isCustomPaper(paperRect, pageRect, pageSizeName) ? cf::retain(text(option_keywords::kCustom))
                                                                     : cf::retain(pageSizeName);
        raiseIfError(setPaperSizeName(name.get(), paperRect, pageRect, isDirectToDataValueManager));
        const auto afterSize = storedValueOf(option_keywords::kQARN_Size);
        const PMRect afterPaper = mPaperSizeP ? mPaperSizeP->standardizedPaperRect() : PMRect{};

        // A direct setting skips the default source even when the caller asks for it. The source
        // is read back afterwards, so a switch made here counts as a change.
        if (!isDirectToDataValueManager && isSetDefaultPaperSource) raiseIfError(setPaperSourceForPageSize(name.get()));
        const auto afterSource = storedValueOf(option_keywords::kQARN_PSrc);
        raiseIfError(setupCustomPaperInfos());

        // Size name, source and rectangle must all be the same. Comparing the rectangle matters
        // for custom paper, where two different sizes share one name.
        const bool unchanged = isSameValue(beforeSize.get(), afterSize.get()) &&
                               isSameValue(beforeSource.get(), afterSource.get()) &&
                               isSameRect(beforePaper, afterPaper, CKAVULCPaperSizeStandardization::kPaperSizeTolerance);
        if (!unchanged) {
            // A failing output paper info leaves the rest of the setting to run.
            (void)updateOutputPaperInfo(beforeOutputPaper.get(), name.get(), paperName);
            raiseIfError(mDataManagerP->updateZoomPercentageWithBeforePaper(beforePaper, afterPaper));
        }
        // Done even for an unchanged paper, since it depends on the stored kQARN_ExpaPage value
        // and not on the comparison above.
        if (cf::equal(storedValueOf(option_keywords::kQARN_ExpaPage).get(), u"0")) {
            raiseIfError(updateOutputPaperAndPageRect());
        }
        // Comes last, after paper, source and output paper have their new values.
        raiseIfError(mDataManagerP->initializeDataValuesAndDataRanges());
    });
}

// Puts the rectangles into the current paper object and then stores the name, either directly or
// through the regular setter. The paper object has to exist already.
OSStatus CKAVULCPaperSizeDataManager::setPaperSizeName(CFStringRef pageSizeName, const PMRect& paperRect,
                                                      const PMRect& pageRect, bool isDirectToDataValueManager) {
    return statusBoundary([&]() -> OSStatus {
        if (!mDataManagerP || !mPaperSizeP) raiseStatus(kParamErr);
        // A copy is needed because the next call changes the current paper object itself; without
        // it the comparison would be of the new size with itself.
        auto before = CKAVULCPaperSizeStandardization::initWithPaperSizeStandardization(mPaperSizeP.get());
        if (!before) raiseStatus(kParamErr);
        raiseIfError(mPaperSizeP->setPaperRect(paperRect, pageRect));
        // Storing is skipped when both name and size are the same. The name alone is not enough:
        // going from one custom size to another keeps "Custom" but still has to be stored.
        if (cf::equal(pageSizeName, valueOf(option_keywords::kPageSize).get()) &&
            mPaperSizeP->isEqualInErrorRangeCustomPaperToPaperSize(before.get())) {
            return kNoErr;
        }
        const CFStringRef keyword = text(option_keywords::kPageSize);
        return isDirectToDataValueManager ? mDataManagerP->setStoredDataValue(pageSizeName, keyword)
                                          : mDataManagerP->setDataValue(pageSizeName, keyword);
    });
}

// Selects the default source for the paper and, for custom paper, may also turn on kQARN_Bdls.
OSStatus CKAVULCPaperSizeDataManager::setPaperSourceForPageSize(CFStringRef pageSizeName) {
    return statusBoundary([&] {
        if (!mDataManagerP) raiseStatus(kParamErr);
        auto source = defaultPaperSource();
        // An empty default means there is nothing to select, and the current source stays.
        if (!cf::view(source.get()).empty()) {
            raiseIfError(mDataManagerP->setDataValue(source.get(), text(option_keywords::kQARN_PSrc)));
        }
        // The option is set to "1" only if it already has a stored value and the available size
        // types match the custom borderless pattern exactly within the mask.
        if (cf::equal(pageSizeName, cf::view(text(option_keywords::kCustom))) &&
            storedValueOf(option_keywords::kQARN_Bdls) &&
            (availablePaperSizeType() & kBorderlessCustomMask) == kBorderlessCustomBits) {
            raiseIfError(mDataManagerP->setDataValue(text(kOne), text(option_keywords::kQARN_Bdls)));
        }
    });
}

// The custom output papers and their range are set up before the output paper is looked up and
// stored. The earlier output paper has to be passed in, because by now the paper change has been
// made.
OSStatus CKAVULCPaperSizeDataManager::updateOutputPaperInfo(CFStringRef beforeOutputPaperInfo,
                                                           CFStringRef pageSizeName, CFStringRef paperName) {
    return statusBoundary([&] {
        if (!mDataManagerP) raiseStatus(kParamErr);
        raiseIfError(mDataManagerP->setupOutputCustomPapers(mDataManagerP->ppdOptionManager()));
        raiseIfError(mDataManagerP->setupOutputCustomPapersDataRangeManager());
        auto outputPaper = outputPaperInfo(pageSizeName, paperName);
        raiseIfError(mDataManagerP->setupOutputPaperDataValue(outputPaper.get()));
        raiseIfError(
            mDataManagerP->setupOutputPaperDataValueWithBeforeOutputPaper(beforeOutputPaperInfo, paperName, pageSizeName));
    });
}

// Copies the rectangles of a PPD size into the current paper and stores no option value. A name
// without a PPD entry is not an error and leaves the paper as it is.
OSStatus CKAVULCPaperSizeDataManager::setPaperAndPageRectForPageSize(CFStringRef pageSizeName) {
    CKAVULCPPDPageSize* pageSize = ppdPageSizeForPageSize(pageSizeName);
    if (!pageSize) return kNoErr;
    if (!pageSize->paperSize() || !mPaperSizeP) return kParamErr;
    return mPaperSizeP->setPaperSizeStandardization(pageSize->paperSize());
}

// The tests run from certain to approximate. A name without a PPD entry is custom; an entry that
// matches within the tolerance is not. For other differences the name survives if no other PPD
// size lies nearer to the requested rectangles.
bool CKAVULCPaperSizeDataManager::isCustomPaper(const PMRect& paperRect, const PMRect& pageRect,
                                                CFStringRef pageSizeName) const {
    CKAVULCPPDPageSize* pageSize = ppdPageSizeForPageSize(pageSizeName);
    if (!pageSize) return true;
    const CKAVULCPaperSizeStandardization* named = pageSize->paperSize();
    auto requested = CKAVULCPaperSizeStandardization::initWithPaperRect(paperRect, pageRect);
    // With nothing to compare, the requested name is kept.
    if (!named || !requested) return false;
    if (requested->isEqualInErrorRangeCustomPaperToPaperSize(named)) return false;
    if (mDataManagerP && mDataManagerP->clientInfo() == kConverterClient) return true;
    return !isNearestPaper(named, requested.get(), pageSizeName);
}

// Answers whether the named size is the best match among the PPD sizes. Size decides first and
// margins break an exact tie; if both are equal the named size wins, so the order of the list has
// no effect.
bool CKAVULCPaperSizeDataManager::isNearestPaper(const CKAVULCPaperSizeStandardization* ppdPaperSize,
                                                 const CKAVULCPaperSizeStandardization* parameterPaperSize,
                                                 CFStringRef pageSizeName) const {
    if (!ppdPaperSize || !parameterPaperSize || !mPageSizeManagerP) return false;
    double namedSizeDif = 0.0, namedMarginDif = 0.0;
    // The status can be ignored, as both papers were found non-null above.
    paperSizeDif(ppdPaperSize, parameterPaperSize, &namedSizeDif, &namedMarginDif);
    // The record's name, so that no string is made per size.
    const std::string name = cf::utf8(pageSizeName);
    for (const auto& other : mPageSizeManagerP->ppdPageSizes()) {
        const ppd_size_t* record = other->ppdSizeType();
        const bool isNamed = record ? name == record->name : cf::utf8(other->name().get()) == name;
        // The named size would only be compared with itself, and an entry without a paper size has
        // nothing to measure.
        if (!other->paperSize() || isNamed) continue;
        double sizeDif = 0.0, marginDif = 0.0;
        paperSizeDif(other->paperSize(), parameterPaperSize, &sizeDif, &marginDif);
        // For a request of 600 by 842, a named 595 by 842 differs by 5 and a 612 by 792 entry by
        // 12 + 50 = 62, so the name is kept. An entry of 600 by 840 differs by 2 and ends the
        // search with false.
        if (namedSizeDif > sizeDif) return false;
        if (namedSizeDif == sizeDif && namedMarginDif > marginDif) return false;
    }
    return true;
}

// Adds up absolute differences, so deviations in opposite directions do not cancel out. Length is
// compared with length and width with width: 595 by 842 against 842 by 595 differs by 247 + 247 =
// 494, although it is the same sheet turned. Either output may be null, and neither is written on
// failure.
OSStatus CKAVULCPaperSizeDataManager::paperSizeDif(const CKAVULCPaperSizeStandardization* paperSize,
                                                  const CKAVULCPaperSizeStandardization* compare, double* paperDif,
                                                  double* paperMarginDif) {
    if (!paperSize || !compare) return kParamErr;
    const double size = std::fabs(paperSize->length() - compare->length()) + std::fabs(paperSize->width() - compare->width());
    const double margin = ((std::fabs(paperSize->leftMargin() - compare->leftMargin()) +
                            std::fabs(paperSize->rightMargin() - compare->rightMargin())) +
                           std::fabs(paperSize->topMargin() - compare->topMargin())) +
                          std::fabs(paperSize->bottomMargin() - compare->bottomMargin());
    if (paperDif) *paperDif = size;
    if (paperMarginDif) *paperMarginDif = margin;
    return kNoErr;
}
