// CKAVULCPaperSizeDataManagerClassification.cpp - the paper classification
// bits of the current paper: custom or named, zero margins, the borderless
// methods its width suits on each kind of paper source, bottom-margin class.
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include "paper/CKAVULCPaperSizeParameter.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "ppd/CKAVULCAttributeDataType.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"

#include <cmath>

namespace {

using table_value::text;
namespace bits = paper_size_type;

// Works out a bit mask that says what the current paper is and which borderless methods its width
// suits. availablePaperSizeType answers kNamedSize for a page size other than the custom one;
// otherwise three steps OR their bits into one local mask, first the margins, then the width, then
// the bottom margin. The width step takes a keep-size margin from the table's custom paper record
// and asks an available width manager about the paper's width, through the same code for rolls,
// cut sheets and large-format four-side sheets. A failing step discards the whole mask.
constexpr double kPointsPerInch = 72.0;
// Classes 3 and 4 start above their limit, class 5 at it: a bottom margin of exactly 40 stays in
// class 2, while 56 at top and bottom reaches class 5.
constexpr double kBottomMarginClass3 = 40.0;
constexpr double kBottomMarginClass4 = 48.0;
constexpr double kTopAndBottomMarginClass5 = 56.0;
constexpr char16_t kLargeFormatVersion3[] = u"3";
constexpr char16_t kLargeFormatVersion4[] = u"4";
constexpr char kDefaultPaperSourceInfoVersion[] = "0";

bool isLargeFormatVersion(CFStringRef version) {
    return cf::equal(version, kLargeFormatVersion3) || cf::equal(version, kLargeFormatVersion4);
}

// The keep-size margin in points: the area's left and right at the base
// resolution; 0 without the area.
double keepSizeMargin(OSStatus areaStatus, const PMRect& area, double baseResolution) {
    // A failed read becomes margin 0, which the later test for a margin above 0 turns down, so it
    // costs the keep-size fit and is not reported as an error.
    if (areaStatus != kNoErr) return 0.0;
    // At a base resolution of 600, a left and right of 50 each give 100 / (600 / 72) = 12 points.
    // A resolution of 0 gives infinity or NaN here, which setAvailablePaperSizeTypePaperWidthInfo
    // filters out.
    return (area.left + area.right) / (baseResolution / kPointsPerInch);
}

}  // namespace

std::uint64_t CKAVULCPaperSizeDataManager::availablePaperSizeType() {
    if (!cf::equal(storedValueOf(option_keywords::kPageSize).get(), cf::view(text(option_keywords::kCustom)))) {
        return bits::kNamedSize;
    }
    std::uint64_t type = 0;
    const OSStatus status = statusBoundary([&] {
        raiseIfError(setAvailablePaperSizeTypePaperMarginInfo(&type));
        raiseIfError(setAvailablePaperSizeTypePaperWidthInfo(&type));
        raiseIfError(setAvailablePaperSizeTypePaperBottomMarginInfo(&type));
    });
    // A half-filled mask is not handed out. Callers see kNamedSize instead, for which
    // preferredPaperSources returns null and defaultPaperSource an empty string.
    return status == kNoErr ? type : bits::kNamedSize;
}

cf::Ref<CFStringRef> CKAVULCPaperSizeDataManager::paperSizeType() {
    return UNSString::stringWithSInt64(static_cast<std::int64_t>(availablePaperSizeType()));
}

// Has three outcomes: the default 0 without a plugin or without the attribute, the specifier text
// when there is one, and null for a blank specifier. Null makes the width step fail with
// kParamErr.
cf::Ref<CFStringRef> CKAVULCPaperSizeDataManager::customPaperPaperSourceInfoVersion() const {
    CKAVULCAttributeDataType* plugin = mDataManagerP ? mDataManagerP->machinePluginType() : nullptr;
    auto attribute =
        plugin ? plugin->attributeForKeyword(text(attribute_names::kQARNCustomPaperPaperSourceInfo)) : nullptr;
    if (!attribute) return cf::retain(text(kDefaultPaperSourceInfoVersion));
    // A line without a spec reads as "", which names no version.
    CFStringRef spec = attribute->specifierString();
    return cf::view(spec).empty() ? nullptr : cf::retain(spec);
}

OSStatus CKAVULCPaperSizeDataManager::setAvailablePaperSizeTypePaperMarginInfo(std::uint64_t* type) const {
    if (!type || !mPaperSizeP) return kParamErr;
    const CKAVULCPaperSizeStandardization& paper = *mPaperSizeP.get();
    *type |= bits::kCustomPaper;
    // The comparison with 0 is exact, so a margin of 0.1 counts as a margin. With top, left and
    // right at 0 and bottom at 14, the left-right bit and the top-or-bottom bit are set and the
    // four-side bit is not.
    const bool top = paper.topMargin() == 0.0, left = paper.leftMargin() == 0.0;
    const bool bottom = paper.bottomMargin() == 0.0, right = paper.rightMargin() == 0.0;
    if (top && left && bottom && right) *type |= bits::kNoMargin4Side;
    if (left && right) *type |= bits::kNoMarginLeftRight;
    if (top || bottom) *type |= bits::kNoMarginTopOrBottom;
    return kNoErr;
}

OSStatus CKAVULCPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfo(std::uint64_t* type) {
    return statusBoundary([&] {
        if (!type || !mDataManagerP) raiseStatus(kParamErr);
        auto version = customPaperPaperSourceInfoVersion();
        if (!version) raiseStatus(kParamErr);
        CKAVULCPaperSizeTable* table = mDataManagerP->paperSizeTable();
        if (!table) raiseStatus(kParamErr);
        auto record = table->paperSizeTableSettingForKey(text(paper_size_key::kCustomPaperSizeID));
        double resolution = 0.0;
        raiseIfError(baseResolution(&resolution));
        // Without a custom paper record the paper simply gets no width bits; the margin and
        // bottom-margin bits still count.
        if (!record) return;
        raiseIfError(setAvailablePaperSizeTypePaperWidthInfoRollPaper(type, version.get(), record.get(), resolution));
        raiseIfError(setAvailablePaperSizeTypePaperWidthInfoCutPaper(type, version.get(), record.get(), resolution));
        raiseIfError(setAvailablePaperSizeTypePaperWidthInfoLFPCut4Margin(type, version.get(), record.get(), resolution));
    });
}

OSStatus CKAVULCPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfoRollPaper(
    std::uint64_t* type, CFStringRef paperSourceInfoVersion, const CKAVULCPaperSizeParameter* customPaperSizeParameter,
    double baseResolution) {
    return widthInfoForKind(type, paperSourceInfoVersion, customPaperSizeParameter, baseResolution,
                            &CKAVULCPaperSizeParameter::lfpRollBorderlessRetainSizeDrawSourceArea,
                            &CKAVULCPaperSizeParameter::consumerRollBorderlessRetainSizeDrawSourceArea,
                            bits::kRollRetainSize, bits::kRollAutoExpand, mAvailableWidthManagerP.get());
}

OSStatus CKAVULCPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfoCutPaper(
    std::uint64_t* type, CFStringRef paperSourceInfoVersion, const CKAVULCPaperSizeParameter* customPaperSizeParameter,
    double baseResolution) {
    return widthInfoForKind(type, paperSourceInfoVersion, customPaperSizeParameter, baseResolution,
                            &CKAVULCPaperSizeParameter::lfpSheetBorderlessRetainSizeDrawSourceArea,
                            &CKAVULCPaperSizeParameter::consumerSheetBorderlessRetainSizeDrawSourceArea,
                            bits::kCutRetainSize, bits::kCutAutoExpand, cutPaperAvailableWidthManager());
}

OSStatus CKAVULCPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfoLFPCut4Margin(
    std::uint64_t* type, CFStringRef paperSourceInfoVersion, const CKAVULCPaperSizeParameter* customPaperSizeParameter,
    double baseResolution) {
    // Only the large-format versions know four-side borderless cut sheets.
    if (!isLargeFormatVersion(paperSourceInfoVersion)) return customPaperSizeParameter ? kNoErr : kParamErr;
    // Both reader arguments are the same because the check above has already settled that the
    // version is a large-format one.
    return widthInfoForKind(type, paperSourceInfoVersion, customPaperSizeParameter, baseResolution,
                            &CKAVULCPaperSizeParameter::lfpSheet4SideBorderlessRetainSizeDrawSourceArea,
                            &CKAVULCPaperSizeParameter::lfpSheet4SideBorderlessRetainSizeDrawSourceArea,
                            bits::kLFPCut4MarginRetainSize, bits::kLFPCut4MarginAutoExpand,
                            cutPaperAvailableWidthManager());
}

// Shared by the three kinds: the version chooses which member function reads the area, and the
// caller supplies the two bits that may be set and the widths to test against.
OSStatus CKAVULCPaperSizeDataManager::widthInfoForKind(std::uint64_t* type, CFStringRef paperSourceInfoVersion,
                                                      const CKAVULCPaperSizeParameter* customPaperSizeParameter,
                                                      double baseResolution, DrawSourceAreaReader largeFormatArea,
                                                      DrawSourceAreaReader consumerArea, std::uint64_t retainSize,
                                                      std::uint64_t autoExpand,
                                                      const CKAVULCPPDAvailableWidthAttributeManager* availableWidth) {
    if (!customPaperSizeParameter) return kParamErr;
    PMRect area{};
    const DrawSourceAreaReader read = isLargeFormatVersion(paperSourceInfoVersion) ? largeFormatArea : consumerArea;
    // The status goes into keepSizeMargin and not to the caller, so a record without this area can
    // still earn the auto-expand bit.
    const OSStatus areaStatus = (customPaperSizeParameter->*read)(area);
    return setAvailablePaperSizeTypePaperWidthInfo(type, retainSize, autoExpand,
                                                   keepSizeMargin(areaStatus, area, baseResolution), availableWidth);
}

// An empty cut sheet list falls back to the general one, so its widths decide for cut sheets too.
// The result may be null, which the width test accepts.
const CKAVULCPPDAvailableWidthAttributeManager* CKAVULCPaperSizeDataManager::cutPaperAvailableWidthManager() const {
    if (mLFPCutPaperAvailableWidthManagerP && cf::count(mLFPCutPaperAvailableWidthManagerP->ppdAvailableWidthAttributes()) > 0) {
        return mLFPCutPaperAvailableWidthManagerP.get();
    }
    return mAvailableWidthManagerP.get();
}

OSStatus CKAVULCPaperSizeDataManager::setAvailablePaperSizeTypePaperWidthInfo(
    std::uint64_t* type, std::uint64_t retainSize, std::uint64_t autoExpand, double expandMarginSize,
    const CKAVULCPPDAvailableWidthAttributeManager* availableWidth) {
    if (!type || !mPaperSizeP) return kParamErr;
    const double width = mPaperSizeP->width();
    // A margin that is not finite (a base resolution of 0) passes no width
    // test; the level-5 rule still applies.
    const bool keepSizeFits = expandMarginSize > 0.0 && std::isfinite(expandMarginSize) && availableWidth &&
                              availableWidth->isAvailableWidth(width, expandMarginSize);
    // The level-5 rule grants keep-size by itself, even when the margin is 0 or no width manager
    // is there.
    if (keepSizeFits || isPaperWidthExceededMaxSizeWhenKWMQRLv5()) *type |= retainSize;
    if (availableWidth && availableWidth->isAvailableWidth(width, 0.0)) *type |= autoExpand;
    return kNoErr;
}

OSStatus CKAVULCPaperSizeDataManager::setAvailablePaperSizeTypePaperBottomMarginInfo(std::uint64_t* type) const {
    if (!type || !mPaperSizeP) return kParamErr;
    const double bottom = mPaperSizeP->bottomMargin();
    *type |= bits::bottomMarginClassBit(1);
    // The classes pile up rather than exclude one another: a bottom margin of 50 with a top margin
    // of 20 sets 1, 2, 3 and 4. The paper source rules then try them from the highest down.
    if (bottom > 0.0) *type |= bits::bottomMarginClassBit(2);
    if (bottom > kBottomMarginClass3) *type |= bits::bottomMarginClassBit(3);
    if (bottom > kBottomMarginClass4) *type |= bits::bottomMarginClassBit(4);
    if (mPaperSizeP->topMargin() >= kTopAndBottomMarginClass5 && bottom >= kTopAndBottomMarginClass5) {
        *type |= bits::bottomMarginClassBit(5);
    }
    return kNoErr;
}
