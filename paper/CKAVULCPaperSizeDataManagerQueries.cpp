// CKAVULCPaperSizeDataManagerQueries.cpp - questions about the current and
// the output paper: orientation, margins, borderless state, draw source
// areas, the virtual paper of borderless printing that keeps the size, the
// custom paper bounds, the paper kind, roll fit sides and the zoom range.
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include "paper/CKAVULCPaperNumbers.hpp"
#include "paper/CKAVULCPaperSizeParameter.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "ppd/CKAVULCAttributeDataType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

using table_value::text;

// Draw source areas are counted in units of the base resolution; multiplying by 72 and dividing by
// that resolution turns them into points, the unit the margins are subtracted in.
constexpr double kPointsPerInch = 72.0;
constexpr std::int32_t kBorderless = 2;
constexpr std::int32_t kExpansionRetainSize = 1;
// Compared with one expansionType field, so the retain-size and auto-expand queries can never both
// be true for the same source.
constexpr std::int32_t kExpansionAutoExpand = 2;
constexpr std::int32_t kMarginTypeNoTopBottom = 2;
constexpr std::int32_t kMarginTypeNoLeftRight = 3;
constexpr std::int32_t kMarginTypeNoMargin = 4;
constexpr std::uint64_t kLevel5CommandType = 3;
constexpr char kRollPaperSource[] = "48";
// The fit side values handed out by unsupportedRollFitSide, which swaps them for a paper that is
// not taller than wide.
constexpr char16_t kFitSideAcross[] = u"0";
constexpr char16_t kFitSideAlong[] = u"1";
// Results of paperKind. A named size is never measured against the limits; the other two tell a
// custom size that fits from one that does not.
constexpr std::int32_t kPaperKindNamed = 0;
constexpr std::int32_t kPaperKindWithinLimits = 1;
constexpr std::int32_t kPaperKindOutsideLimits = 2;

bool isPositiveFinite(double value) { return value > 0.0 && std::isfinite(value); }

// Four parts separated by single blanks, each read on its own (a part that
// is no number reads 0); none for another count of parts.
std::optional<std::vector<double>> fourNumbers(CFStringRef value) {
    // Blanks are not merged: two in a row, or one at the end, add an empty part to the count. "100
    // 200 300 400" gives four numbers, while "100 200 300" gives none, so callers never index past
    // a short list.
    if (!value) return std::nullopt;
    std::vector<double> numbers;
    const std::u16string_view text = cf::view(value);
    std::size_t start = 0;
    while (true) {
        const auto blank = text.find(u' ', start);
        auto part = cf::string(text.substr(start, blank == std::u16string_view::npos ? text.npos : blank - start));
        numbers.push_back(paper_numbers::leadingDecimalNumber(part.get()));
        if (blank == std::u16string_view::npos) break;
        start = blank + 1;
    }
    // The count is checked after the whole string is split, so extra parts also reject the value
    // instead of being dropped.
    if (numbers.size() != 4) return std::nullopt;
    return numbers;
}

}  // namespace

// A square paper is not vertically long, and neither is a missing one, because the comparison is
// strict and the pointer is tested first.
bool CKAVULCPaperSizeDataManager::isVerticallyLongPaper() const {
    return mPaperSizeP && mPaperSizeP->length() > mPaperSizeP->width();
}

bool CKAVULCPaperSizeDataManager::isVerticallyLongOutputPaper() const {
    return mOutputPaperSizeP && mOutputPaperSizeP->length() > mOutputPaperSizeP->width();
}

// The margins come from the current paper, not from the output paper object. A named page size
// keeps them as they are; a custom page size has them cut to zero on the edges that the selected
// paper source prints without a margin.
PMRect CKAVULCPaperSizeDataManager::outputPaperMarginSize() const {
    if (!mPaperSizeP) return PMRect{};
    PMRect margins{mPaperSizeP->topMargin(), mPaperSizeP->leftMargin(), mPaperSizeP->bottomMargin(),
                   mPaperSizeP->rightMargin()};
    if (!cf::equal(valueOf(option_keywords::kPageSize).get(), cf::view(text(option_keywords::kCustom)))) return margins;
    auto source = valueOf(option_keywords::kQARN_PSrc);
    auto attributes = mDataManagerP ? mDataManagerP->paperSourceAttributes(source.get()) : std::nullopt;
    // Without attributes the type becomes 0, which matches none of the cases below, so the margins
    // stay untouched.
    const std::int32_t marginType = attributes ? attributes->marginType : 0;
    // The no-margin type appears in both tests and so clears all four edges. Type 2 clears top and
    // bottom alone, type 3 left and right alone.
    if (marginType == kMarginTypeNoTopBottom || marginType == kMarginTypeNoMargin) margins.top = margins.bottom = 0.0;
    if (marginType == kMarginTypeNoLeftRight || marginType == kMarginTypeNoMargin) margins.left = margins.right = 0.0;
    return margins;
}

// Both conditions must hold on the paper source selected now: a borderless border type and the
// retain-size expansion. An unknown source has no attributes and answers false.
bool CKAVULCPaperSizeDataManager::isBorderlessRetainSize() const {
    auto attributes = mDataManagerP ? mDataManagerP->paperSourceAttributes(valueOf(option_keywords::kQARN_PSrc).get())
                                    : std::nullopt;
    return attributes && attributes->borderType == kBorderless && attributes->expansionType == kExpansionRetainSize;
}

bool CKAVULCPaperSizeDataManager::isBorderlessAutoExpand() const {
    auto attributes = mDataManagerP ? mDataManagerP->paperSourceAttributes(valueOf(option_keywords::kQARN_PSrc).get())
                                    : std::nullopt;
    return attributes && attributes->borderType == kBorderless && attributes->expansionType == kExpansionAutoExpand;
}

// Picks the draw source area of the current paper size. Auto expand looks up a set of areas and
// then selects one by expansion; retain size calls the method for the source type and ignores
// expansion. A paper source that is not borderless gets an empty rectangle.
PMRect CKAVULCPaperSizeDataManager::drawSourceAreaForPaperSource(CFStringRef paperSource, CFStringRef expansion) const {
    PMRect area{};
    CKAVULCPaperSizeTable* table = mDataManagerP ? mDataManagerP->paperSizeTable() : nullptr;
    auto record = table ? table->paperSizeTableSettingForKey(valueOf(option_keywords::kQARN_Size).get()) : nullptr;
    auto attributes = mDataManagerP ? mDataManagerP->paperSourceAttributes(paperSource) : std::nullopt;
    if (!record || !attributes) return PMRect{};
    const CKAVULCPaperSizeParameter& size = *record.get();
    // Starting from an error means that a path which calls nothing, such as a source type outside
    // 1 to 5, ends in the empty rectangle.
    OSStatus status = kParamErr;
    if (isBorderlessAutoExpand()) {
        CKAVULCPaperSizeParameter::DrawSourceArea areas;
        status = size.borderlessAutoExpandDrawSourceArea(attributes->borderlessPaperSourceType, areas);
        if (status == kNoErr) status = areas ? areas->drawSourceAreaForExpansion(expansion, area) : kParamErr;
    } else if (isBorderlessRetainSize()) {
        switch (attributes->borderlessPaperSourceType) {
            case 1: status = size.consumerSheetBorderlessRetainSizeDrawSourceArea(area); break;
            case 2: status = size.consumerRollBorderlessRetainSizeDrawSourceArea(area); break;
            case 3: status = size.lfpSheetBorderlessRetainSizeDrawSourceArea(area); break;
            case 4: status = size.lfpRollBorderlessRetainSizeDrawSourceArea(area); break;
            case 5: status = size.lfpSheet4SideBorderlessRetainSizeDrawSourceArea(area); break;
            default: break;
        }
    }
    // A failed call may have written part of the area, so the area counts only together with
    // kNoErr.
    return status == kNoErr ? area : PMRect{};
}

// Missing driver information is not an error: the default resolution is used then. Only a missing
// printer info or output pointer fails, and it leaves the output unwritten.
OSStatus CKAVULCPaperSizeDataManager::baseResolution(double* resolution) const {
    CKAVULCPrinterInfo* printerInfo = mDataManagerP ? mDataManagerP->printerInfo() : nullptr;
    if (!printerInfo || !resolution) return kParamErr;
    auto driverInfo = printerInfo->printerInfoDataSettingForKey(text(printer_info_key::kDriverInfo));
    *resolution = driverInfo ? driverInfo->baseResolution() : CKAVULCPrinterInfoParameter::kDefaultBaseResolution;
    return kNoErr;
}

// Yields the paper and page rectangles to lay out on. Outside borderless retain-size printing they
// are the real ones; in that mode the edges are moved by the draw source area. The outputs are
// written just before success, so a failing call leaves them as they were.
OSStatus CKAVULCPaperSizeDataManager::virtualPaperRect(PMRect* paperRect, PMRect* pageRect) const {
    if (!paperRect || !pageRect || !mPaperSizeP) return kParamErr;
    const PMRect paper = mPaperSizeP->standardizedPaperRect();
    const PMRect page = mPaperSizeP->standardizedPageRect();
    if (!isBorderlessRetainSize()) {
        *paperRect = paper;
        *pageRect = page;
        return kNoErr;
    }
    double resolution = 0.0;
    if (const OSStatus status = baseResolution(&resolution); status != kNoErr) return status;
    // Dividing by a resolution that is not a positive number has no answer.
    if (!isPositiveFinite(resolution)) return kParamErr;
    // The expansion may be null here because the retain-size branch, already established above,
    // does not read it.
    const PMRect area = drawSourceAreaForPaperSource(valueOf(option_keywords::kQARN_PSrc).get(), nullptr);
    // At a resolution of 600, an area top of 100 becomes 100 * 72 / 600 = 12 points.
    const double t = area.top * kPointsPerInch / resolution, l = area.left * kPointsPerInch / resolution;
    const double b = area.bottom * kPointsPerInch / resolution, r = area.right * kPointsPerInch / resolution;
    const double tm = mPaperSizeP->topMargin(), lm = mPaperSizeP->leftMargin();
    const double bm = mPaperSizeP->bottomMargin(), rm = mPaperSizeP->rightMargin();
    // The part of the top inset that exceeds the margin. With t = 12 and tm = 9, dT is 3 and the
    // paper top is 12 - 9 - 3 = 0; with t = 6, dT is 0 and the top is -3. The paper's top and left
    // therefore never lie above zero, and the page can start at 0, 0. The bottom and right edges
    // must be shifted by the same dT and dL to keep the distances.
    const double dT = t > tm ? t - tm : 0.0;
    const double dL = l > lm ? l - lm : 0.0;
    *paperRect = PMRect{t - tm - dT, l - lm - dL, paper.bottom - b - dT, paper.right - r - dL};
    // Where the inset is larger than the margin, the page ends at the inset paper edge; otherwise
    // the page's own edge stands. The right side follows the same rule.
    const double pageBottom = bm < b ? paper.bottom - b : page.bottom;
    const double pageRight = rm < r ? paper.right - r : page.right;
    *pageRect = PMRect{0.0, 0.0, pageBottom - dT, pageRight - dL};
    return kNoErr;
}

// Wraps the virtual rectangles in a new paper object. If that fails at any step, the result is the
// current paper object itself, not a copy, so a caller must not alter it; it is null when there is
// no current paper.
cf::Ref<CKAVULCPaperSizeStandardization*> CKAVULCPaperSizeDataManager::virtualPaperRectFromBorderlessRetainPaper() const {
    auto virtualPaper = CKAVULCPaperSizeStandardization::init();
    PMRect paper{}, page{};
    if (!virtualPaper || virtualPaperRect(&paper, &page) != kNoErr ||
        virtualPaper->setPaperRect(paper, page) != kNoErr) {
        return mPaperSizeP;
    }
    return virtualPaper;
}

// The width limit applies to command type 3 alone, and not when the roll source is among the
// available paper sources.
bool CKAVULCPaperSizeDataManager::isPaperWidthExceededMaxSizeWhenKWMQRLv5() const {
    CKAVULCPrinterInfo* printerInfo = mDataManagerP ? mDataManagerP->printerInfo() : nullptr;
    auto commandInfo = printerInfo ? printerInfo->printerInfoDataSettingForKey(text(printer_info_key::kCommandInfo)) : nullptr;
    if (!commandInfo || commandInfo->commandType() != kLevel5CommandType) return false;
    // The manager needs no test here, since command information can only have come through it.
    CKAVULCPaperSourceDataRange* sources = mDataManagerP->nsDataRangeForKeyword(text(option_keywords::kQARN_PSrc));
    if (sources && sources->isAvailableDataValue(text(kRollPaperSource))) return false;
    return mPaperSizeP && mPaperSizeP->width() > standardizedMaximumRect().right;
}

PMRect CKAVULCPaperSizeDataManager::boundsFromSizeRange(CFStringRef keyword, bool maximum) const {
    return boundsFromSizeRange(mDataManagerP ? mDataManagerP->machinePluginType() : nullptr, keyword, maximum);
}

// The attribute value holds minimum width, minimum height, maximum width and maximum height in
// this order. From "100 200 300 400" the maximum starts at index 2 and gives right 300 and bottom
// 400. A missing plugin, a missing value or a wrong count of parts gives an empty rectangle.
PMRect CKAVULCPaperSizeDataManager::boundsFromSizeRange(CKAVULCAttributeDataType* plugin, CFStringRef keyword,
                                                        bool maximum) {
    auto value = plugin ? plugin->valueStringForKeyword(keyword) : nullptr;
    auto numbers = fourNumbers(value.get());
    if (!numbers) return PMRect{};
    const std::size_t first = maximum ? 2 : 0;
    return PMRect{0.0, 0.0, (*numbers)[first + 1], (*numbers)[first]};
}

PMRect CKAVULCPaperSizeDataManager::standardizedMinimumRect() const {
    return boundsFromSizeRange(text(attribute_names::kQARNCustomPaperSizeRange), false);
}

PMRect CKAVULCPaperSizeDataManager::standardizedMaximumRect() const {
    return boundsFromSizeRange(text(attribute_names::kQARNCustomPaperSizeRange), true);
}

PMRect CKAVULCPaperSizeDataManager::standardizedMinimumRect(CKAVULCAttributeDataType* plugin) {
    return boundsFromSizeRange(plugin, text(attribute_names::kQARNCustomPaperSizeRange), false);
}

PMRect CKAVULCPaperSizeDataManager::standardizedMaximumRect(CKAVULCAttributeDataType* plugin) {
    return boundsFromSizeRange(plugin, text(attribute_names::kQARNCustomPaperSizeRange), true);
}

PMRect CKAVULCPaperSizeDataManager::customPaperConstraintSizeMinimumRectForKeyword(CFStringRef keyword) const {
    return boundsFromSizeRange(keyword, false);
}

PMRect CKAVULCPaperSizeDataManager::customPaperConstraintSizeMaximumRectForKeyword(CFStringRef keyword) const {
    return boundsFromSizeRange(keyword, true);
}

// These limits come from the PPD, unlike the standardized ones, which are read from the plugin
// attribute. One PPD call fills both width and height, and a failure gives an empty rectangle.
PMRect CKAVULCPaperSizeDataManager::customLimitRect(bool maximum) const {
    CKAVULCPPDFileType* ppd = mDataManagerP ? mDataManagerP->ppdFileType() : nullptr;
    double width = 0.0, height = 0.0;
    if (!ppd) return PMRect{};
    const OSStatus status = maximum ? ppd->customMaxWidth(&width, &height) : ppd->customMinWidth(&width, &height);
    return status == kNoErr ? PMRect{0.0, 0.0, height, width} : PMRect{};
}

PMRect CKAVULCPaperSizeDataManager::minimumCustomPaperRect() const { return customLimitRect(false); }

PMRect CKAVULCPaperSizeDataManager::maximumCustomPaperRect() const { return customLimitRect(true); }

// Only the custom paper size ID is measured; another name is kind 0 whatever its rectangle. Both
// bounds are inclusive, so a size equal to a limit is still within it.
std::int32_t CKAVULCPaperSizeDataManager::paperKind(const PMRect& paperRect, CFStringRef paperSize) const {
    if (!cf::equal(paperSize, cf::view(text(paper_size_key::kCustomPaperSizeID)))) return kPaperKindNamed;
    const PMRect minimum = minimumCustomPaperRect();
    const PMRect maximum = maximumCustomPaperRect();
    const double width = paperRect.right - paperRect.left;
    const double length = paperRect.bottom - paperRect.top;
    // Written so that a NaN size falls outside.
    const bool within = width >= minimum.right - minimum.left && width <= maximum.right - maximum.left &&
                        length >= minimum.bottom - minimum.top && length <= maximum.bottom - maximum.top;
    return within ? kPaperKindWithinLimits : kPaperKindOutsideLimits;
}

// Lists the fit sides whose scaled paper would break the custom paper limits. An empty list with
// kNoErr means no side was found unsupported; on an error the output is left alone.
OSStatus CKAVULCPaperSizeDataManager::unsupportedRollFitSide(cf::Ref<CFArrayRef>* fitSides) const {
    auto list = cf::mutableArray();
    if (!list || !fitSides) return kParamErr;
    const PMRect page = mPaperSizeP ? mPaperSizeP->standardizedPageRect() : PMRect{};
    const double pageWidth = page.right, pageHeight = page.bottom;
    // A page without width or height leaves no side to test.
    if (isPositiveFinite(std::fabs(pageWidth)) && isPositiveFinite(std::fabs(pageHeight))) {
        const double roll = rollPaperWidth();
        const double tm = mPaperSizeP->topMargin(), lm = mPaperSizeP->leftMargin();
        const double bm = mPaperSizeP->bottomMargin(), rm = mPaperSizeP->rightMargin();
        const bool vertical = isVerticallyLongPaper();
        const CFStringRef custom = text(paper_size_key::kCustomPaperSizeID);
        // The page width is scaled to fill the roll between its margins, the height follows in
        // proportion, and the margins are added unscaled. A page of 576 by 1152 with 18 point
        // margins on a roll of 1188 doubles: 1152 * (1188 - 36) / 576 + 36 = 2340 long.
        const double across = pageHeight * ((roll - (rm + lm)) / pageWidth) + tm + bm;
        if (paperKind(PMRect{0.0, 0.0, across, roll}, custom) == kPaperKindOutsideLimits) {
            CFArrayAppendValue(list.get(), cf::string(vertical ? kFitSideAcross : kFitSideAlong).get());
        }
        // The page turned by a quarter: its height now fills the roll, so top and bottom margins
        // are taken from the roll width. The same example gives 576 * 1152 / 1152 + 36 = 612.
        const double along = pageWidth * ((roll - (tm + bm)) / pageHeight) + lm + rm;
        if (paperKind(PMRect{0.0, 0.0, along, roll}, custom) == kPaperKindOutsideLimits) {
            CFArrayAppendValue(list.get(), cf::string(vertical ? kFitSideAlong : kFitSideAcross).get());
        }
    }
    *fitSides = list;
    return kNoErr;
}

// Gives the zoom percentages at which the scaled paper stays within the custom paper range. With
// kQARN_ExpaPage at "0" the range collapses to the stored percentage, and no paper is needed.
OSStatus CKAVULCPaperSizeDataManager::sizePercentDoubleValueRangeMinValue(double* minValue, double* maxValue) const {
    if (!minValue || !maxValue) return kParamErr;
    if (cf::equal(valueOf(option_keywords::kQARN_ExpaPage).get(), u"0")) {
        const double percent = paper_numbers::leadingDecimalNumber(valueOf(option_keywords::kQARN_ESizePer).get());
        *minValue = *maxValue = percent;
        return kNoErr;
    }
    auto paper = virtualPaperRectFromBorderlessRetainPaper();
    const double width = paper ? paper->width() : 0.0;
    const double length = paper ? paper->length() : 0.0;
    // Both sides are divisors below, so a missing, zero or non-finite size is refused before the
    // outputs are written.
    if (width == 0.0 || length == 0.0 || !std::isfinite(width) || !std::isfinite(length)) return kParamErr;
    // Both dimensions must fit, so the larger ratio sets the minimum and the smaller one the
    // maximum. For a 600 by 800 paper, a minimum of 300 by 300 gives max(0.375, 0.5), thus 50
    // percent; a maximum of 1200 by 2400 gives min(3, 2), thus 200 percent.
    const PMRect minimum = standardizedMinimumRect();
    const PMRect maximum = standardizedMaximumRect();
    *minValue = 100.0 * std::max(minimum.bottom / length, minimum.right / width);
    *maxValue = 100.0 * std::min(maximum.bottom / length, maximum.right / width);
    return kNoErr;
}
