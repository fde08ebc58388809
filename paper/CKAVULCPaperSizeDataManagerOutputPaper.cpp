// CKAVULCPaperSizeDataManagerOutputPaper.cpp - the output paper of each
// expansion mode and the output paper info name of the current paper.
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include "paper/CKAVULCOSPaperName.hpp"
#include "paper/CKAVULCPaperNumbers.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDPageSize.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cmath>

namespace {

using table_value::text;
// Fills mOutputPaperSizeP with the paper and page rects of the output paper, by one method for
// each expansion mode: the current paper at its own size, a chosen output paper, a percentage, or
// a fit to the roll width. The modes calculate first and store with their last call, so a value
// missing earlier leaves the output paper as it was. Apart from them, outputPaperInfo looks for
// the output paper name of the current paper, first among the page sizes and then in
// mCustomPaperInfosP.
constexpr double kPaperKindOutsideLimits = 2.0;

bool isWithinCustomTolerance(double a, double b) {
    return std::fabs(a - b) < CKAVULCPaperSizeStandardization::kCustomPaperSizeTolerance;
}

std::u16string driverPaperName(CFStringRef sizeID, CFStringRef paperSource) {
    std::u16string name(CKAVULCPaperSizeDataManager::kDriverPaperNamePrefix);
    name += cf::view(sizeID);
    name += u'_';
    name += cf::view(paperSource);
    return name;
}

}  // namespace

// Loads the table on first use and keeps it only after the load succeeded, so a failed load is
// tried again at the next call. It raises on failure, so the caller needs a status boundary around
// it.
CKAVULCOSPaperName& CKAVULCPaperSizeDataManager::osPaperNameTable() {
    if (!mOSPaperNameTableP) {
        auto table = cf::make<CKAVULCOSPaperName>();
        if (!table) raiseStatus(kParamErr);
        raiseIfError(table->loadOSPaperName());
        mOSPaperNameTableP = table;
    }
    return *mOSPaperNameTableP.get();
}

bool CKAVULCPaperSizeDataManager::currentPaperIsKind2() const {
    auto kind = table_value::doubleValue(valueOf(option_keywords::kQARNCurrentPaperInfo).get());
    return kind && *kind == kPaperKindOutsideLimits;
}

// The pair of the page size that the default choice of "PageSize" names.
CKAVULCPaperSizeStandardization* CKAVULCPaperSizeDataManager::defaultPageSizePaper() const {
    CKAVULCPPDOptionManager* options = mDataManagerP ? mDataManagerP->ppdOptionManager() : nullptr;
    CKAVULCPPDOption* pageSize = options ? options->ppdOptionForKeyword(text(option_keywords::kPageSize)) : nullptr;
    CKAVULCPPDPageSize* size = pageSize ? ppdPageSizeForPageSize(pageSize->defaultChoice()) : nullptr;
    return size ? size->paperSize() : nullptr;
}

// Tries the given page size name, then the custom papers, then the default page size, whose ID a
// kind-2 paper gets at once. The result can be null when there is no PageSize option. Errors are
// raised, not returned.
cf::Ref<CFStringRef> CKAVULCPaperSizeDataManager::outputPaperInfo(CFStringRef pageSizeName, CFStringRef paperName) {
    if (!mDataManagerP || !mPaperSizeP) raiseStatus(kParamErr);
    CKAVULCOSPaperName& table = osPaperNameTable();
    CKAVULCPPDOptionManager* options = mDataManagerP->ppdOptionManager();
    CKAVULCPPDOption* pageSize = options ? options->ppdOptionForKeyword(text(option_keywords::kPageSize)) : nullptr;
    auto defaultSizeID = pageSize ? table.paperSizeIDFromOSPaperName(pageSize->defaultChoice()) : nullptr;
    if (currentPaperIsKind2()) return defaultSizeID;

    auto sizeRange = mDataManagerP->allDataRangeForKeyword(text(option_keywords::kQARN_Size));
    if (auto sizeID = table.paperSizeIDFromOSPaperName(pageSizeName, sizeRange.get())) return sizeID;

    // One walk in key order: the first info of the same name, or else of the
    // same numbers, answers.
    const CKAVULCPaperSizeStandardization& paper = *mPaperSizeP.get();
    auto sameName = [&](CFDictionaryRef info) {
        auto name = cf::get<CFStringRef>(info, text(custom_paper_key::kName));
        return paperName && name && cf::equal(name, paperName);
    };
    auto sameSize = [&](CFDictionaryRef info) {
        using paper_numbers::customPaperNumber;
        return isWithinCustomTolerance(paper.width(), customPaperNumber(info, custom_paper_key::kWidth)) &&
               isWithinCustomTolerance(paper.length(), customPaperNumber(info, custom_paper_key::kHeight)) &&
               isWithinCustomTolerance(paper.topMargin(), customPaperNumber(info, custom_paper_key::kTop)) &&
               isWithinCustomTolerance(paper.leftMargin(), customPaperNumber(info, custom_paper_key::kLeft)) &&
               isWithinCustomTolerance(paper.bottomMargin(), customPaperNumber(info, custom_paper_key::kBottom)) &&
               isWithinCustomTolerance(paper.rightMargin(), customPaperNumber(info, custom_paper_key::kRight));
    };
    for (auto [key, value] : cf::entries(mCustomPaperInfosP.get())) {
        auto info = cf::as<CFDictionaryRef>(value);
        // Both tests run on one entry before the next is looked at, so an earlier entry with the
        // same numbers wins over a later one with the same name.
        if (sameName(info) || sameSize(info)) return paper_numbers::customOutputPaperName(cf::as<CFStringRef>(key), info);
    }
    return defaultSizeID;
}

OSStatus CKAVULCPaperSizeDataManager::updateOutputPaperAndPageRect() {
    return statusBoundary([&] {
        if (!mDataManagerP || !mPaperSizeP || !mOutputPaperSizeP) raiseStatus(kParamErr);
        auto start = CKAVULCPaperSizeStandardization::initWithPaperSizeStandardization(
            currentPaperIsKind2() ? defaultPageSizePaper() : mPaperSizeP.get());
        if (!start) raiseStatus(kParamErr);
        PMRect paper = start->standardizedPaperRect();
        const PMRect page = start->standardizedPageRect();
        const CFStringRef justSize = text(option_keywords::kQARN_JustSize);
        CKAVULCPaperSourceDataRange* range = mDataManagerP->nsDataRangeForKeyword(justSize);
        // The value 1 alone is not enough: the range must allow it too, so a value that the range
        // rules out does not enlarge the paper.
        if (range && range->isCanSetDataValue(text("1")) && cf::equal(valueOf(option_keywords::kQARN_JustSize).get(), u"1")) {
            // Only the paper grows and the page rect stays, so each margin gains kJustSizeGrowth
            // and the paper's width and length gain twice that.
            paper.top -= kJustSizeGrowth;
            paper.left -= kJustSizeGrowth;
            paper.bottom += kJustSizeGrowth;
            paper.right += kJustSizeGrowth;
        }
        raiseIfError(mOutputPaperSizeP->setPaperRect(paper, page));
    });
}

// Resolves the output paper as a page size of the chosen source first. Failing that, a value
// without an underscore gives way to the kQARN_Size value, and one with an underscore is looked up
// as a custom paper.
OSStatus CKAVULCPaperSizeDataManager::updateOutputPaperAndPageRectForExpandOutputPaper() {
    return statusBoundary([&] {
        if (!mDataManagerP || !mOutputPaperSizeP) raiseStatus(kParamErr);
        auto source = valueOf(option_keywords::kQARN_PSrc);
        auto outputPaper = valueOf(option_keywords::kQARN_OPapInfo);
        if (!source || !outputPaper) raiseStatus(kParamErr);
        // A driver paper name without an OS name stands for itself: on a PPD
        // whose page sizes are driver paper names it is the page size's name.
        auto pageSizeOf = [&](CFStringRef sizeID) {
            auto name = osPaperNameFromQARNPaperName(cf::string(driverPaperName(sizeID, source.get())).get());
            return ppdPageSizeForPageSize(name.get());
        };
        CKAVULCPPDPageSize* pageSize = pageSizeOf(outputPaper.get());
        const std::u16string_view outputText = cf::view(outputPaper.get());
        const auto underscore = outputText.find(u'_');
        if (!pageSize && underscore == std::u16string_view::npos) {
            auto size = valueOf(option_keywords::kQARN_Size);
            if (!size) raiseStatus(kParamErr);
            pageSize = pageSizeOf(size.get());
        }
        if (pageSize) {
            if (!pageSize->paperSize()) raiseStatus(kParamErr);
            raiseIfError(mOutputPaperSizeP->setPaperSizeStandardization(pageSize->paperSize()));
            return;
        }
        if (underscore == std::u16string_view::npos) raiseStatus(kParamErr);
        // The part before the first underscore is the key: 12_abc looks up 12.
        auto key = cf::string(outputText.substr(0, underscore));
        auto info = cf::get<CFDictionaryRef>(mCustomPaperInfosP.get(), key.get());
        using paper_numbers::customPaperNumber;
        const double h = customPaperNumber(info, custom_paper_key::kHeight);
        const double w = customPaperNumber(info, custom_paper_key::kWidth);
        const double t = customPaperNumber(info, custom_paper_key::kTop);
        const double l = customPaperNumber(info, custom_paper_key::kLeft);
        const double b = customPaperNumber(info, custom_paper_key::kBottom);
        const double r = customPaperNumber(info, custom_paper_key::kRight);
        // The origin lies at the bottom left, so the vertical values are negative. Height 800,
        // width 600 and margins of top 10, left 20, bottom 30 and right 40 give the paper -800, 0,
        // 0, 600 and the page -790, 20, -30, 560, in the order top, left, bottom, right.
        raiseIfError(mOutputPaperSizeP->setPaperRect(PMRect{-h, 0.0, 0.0, w}, PMRect{t - h, l, -b, w - r}));
    });
}

OSStatus CKAVULCPaperSizeDataManager::updateOutputPaperAndPageRectForExpandRatio() {
    return statusBoundary([&] {
        if (!mPaperSizeP || !mOutputPaperSizeP) raiseStatus(kParamErr);
        const double percent = paper_numbers::leadingDecimalNumber(valueOf(option_keywords::kQARN_ESizePer).get());
        const CKAVULCPaperSizeStandardization& paper = *mPaperSizeP.get();
        const double width = paper.width() * percent / 100.0;
        const double length = paper.length() * percent / 100.0;
        // The margins keep their size while the sheet is scaled. At 200 percent a paper 800 long
        // becomes 1600, and margins of 10 at the top and 30 at the bottom leave a page from 10 to
        // 1570.
        raiseIfError(mOutputPaperSizeP->setPaperRect(
            PMRect{0.0, 0.0, length, width},
            PMRect{paper.topMargin(), paper.leftMargin(), length - paper.bottomMargin(), width - paper.rightMargin()}));
    });
}

OSStatus CKAVULCPaperSizeDataManager::updateOutputPaperAndPageRectForExpandRollPaperSize() {
    return statusBoundary([&] {
        if (!mPaperSizeP || !mOutputPaperSizeP) raiseStatus(kParamErr);
        const double roll = rollPaperWidth();
        const PMRect currentPage = mPaperSizeP->standardizedPageRect();
        // The right and bottom edges serve as width and height, which relies on a standardized
        // page rect that starts at 0, 0.
        const double pageWidth = currentPage.right;
        const double pageHeight = currentPage.bottom;
        // A degenerate page has nothing to derive an output paper from: the
        // output paper stays, and the update goes on.
        if (!(pageWidth != 0.0 && pageHeight != 0.0 && std::isfinite(pageWidth) && std::isfinite(pageHeight))) return;
        const PMRect margins = outputPaperMarginSize();
        PMRect paper, page;
        if (isRollFitAcross()) {
            // The page's width spans the roll. With a roll of 600, margins of 10 all round and a
            // page 290 wide and 400 high, the scale is 580 / 290 = 2 and the height 800; the page
            // ends at 810 and the paper at 820.
            const double height = (roll - (margins.right + margins.left)) / pageWidth * pageHeight;
            page = PMRect{margins.top, margins.left, height + margins.top, roll - margins.right};
            paper = PMRect{0.0, 0.0, margins.bottom + (height + margins.top), roll};
        } else {
            // Here the page's height spans the roll, so the roll width becomes the paper's length
            // and the scaled width decides how much roll is used.
            const double width = (roll - (margins.bottom + margins.top)) / pageHeight * pageWidth;
            page = PMRect{margins.top, margins.left, roll - margins.bottom, width + margins.left};
            paper = PMRect{0.0, 0.0, roll, margins.right + (width + margins.left)};
        }
        raiseIfError(mOutputPaperSizeP->setPaperRect(paper, page));
    });
}

bool CKAVULCPaperSizeDataManager::isRollFitAcross() const {
    const bool fitSideZero = cf::equal(valueOf(option_keywords::kQARN_RFitSide).get(), u"0");
    // True for a long paper with the value 0 and for a paper that is not long with another value;
    // the other two pairs put the page's height across the roll.
    return fitSideZero == isVerticallyLongPaper();
}

double CKAVULCPaperSizeDataManager::rollPaperWidth() const {
    CKAVULCPPDOptionManager* options = mDataManagerP ? mDataManagerP->ppdOptionManager() : nullptr;
    CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(text(option_keywords::kQARN_RoWd)) : nullptr;
    auto current = valueOf(option_keywords::kQARN_RoWd);
    CKAVULCPPDChoice* choice = (option && current) ? option->ppdChoiceForChoice(current.get()) : nullptr;
    // The number comes from the choice's code, not its name; without an option, a current value or
    // a matching choice the width is 0.
    return choice ? paper_numbers::leadingDecimalNumber(choice->code()) : 0.0;
}
