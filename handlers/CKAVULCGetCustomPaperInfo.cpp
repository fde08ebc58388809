// CKAVULCGetCustomPaperInfo.cpp - handler of message 3804: whether custom
// paper can be used with a paper source, its bounds and the widths at which
// borderless printing works.
#include "handlers/CKAVULCGetCustomPaperInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "handlers/CKAVULCDeviceUnits.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"

#include <cmath>
#include <cstdint>

namespace {

using table_value::text;

// Keys of one width range.
constexpr char kMinWidthKey[] = "MinWidth";
constexpr char kMaxWidthKey[] = "MaxWidth";

constexpr std::int32_t kBorderless = 2;
constexpr std::int32_t kLFPCutPaperType = 1;
constexpr char16_t kVersion3[] = u"3";
constexpr char16_t kVersion4[] = u"4";

// 2^63: the first double past the signed 64-bit range.
constexpr double kBeyondInt64 = 9223372036854775808.0;

// The whole number nearest to the width in device units, halves away from
// zero; -50 raised where it has no signed 64-bit value.
std::int64_t deviceWidth(double points, double resolution) {
    // With 72 points to the inch, 100 points at a resolution of 600 give 833.33 and so 833, while
    // 3 points at 300 give 12.5 and so 13.
    const double rounded = std::round(points * resolution / device_units::kPointsPerInch);
    // The test is written as a negated range so that NaN, which fails every comparison, is caught
    // too. The lower bound is included because -2^63 fits and the upper is excluded because 2^63
    // does not; casting a double outside the range is undefined behaviour.
    if (!(rounded >= -kBeyondInt64 && rounded < kBeyondInt64)) raiseStatus(kParamErr);
    return static_cast<std::int64_t>(rounded);
}

}  // namespace

OSStatus CKAVULCGetCustomPaperInfo::onOperation() {
    return runOperation([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        requireFiniteResolutions();
        // The input is retained so that the reference owns its string whether it comes from the
        // message or from the current settings used when the client gives none.
        cf::Ref<CFStringRef> paperSource = cf::retain(inputString(fields().paperSource));
        if (!paperSource) paperSource = dataManager.dataValueForKeyword(text(option_keywords::kQARN_PSrc));
        const bool isEnabled = isEnabledCustomPaperPaperSource(paperSource.get());
        // The feed source is always the current setting here, as this operation reads none from
        // the message.
        const auto feedSource = dataManager.dataValueForKeyword(text(option_keywords::kQARN_FdSo));
        answerCustomPaperInfo(paperSource.get(), feedSource.get(), isEnabled);
    });
}

void CKAVULCGetCustomPaperInfo::requireFiniteResolutions() const {
    // isfinite turns away NaN as well as both infinities.
    if (!std::isfinite(fields().horizontalResolution) || !std::isfinite(fields().verticalResolution)) {
        raiseStatus(kParamErr);
    }
}

void CKAVULCGetCustomPaperInfo::answerCustomPaperInfo(CFStringRef paperSource, CFStringRef feedSource,
                                                      bool isEnabled) {
    auto& out = fields();
    // These start values are the whole answer for a paper source without custom paper: two zero
    // rectangles, no width type and a null list.
    PMRect minimum{};
    PMRect maximum{};
    std::uint32_t type = kNoAvailableWidths;
    cf::Ref<CFArrayRef> widths;
    if (isEnabled) {
        type = availableWidthTypeFromPaperSource(paperSource, feedSource);
        minimum = device_units::pointsToDevice(standardizedMinimumRect(), out.horizontalResolution,
                                               out.verticalResolution);
        maximum = device_units::pointsToDevice(standardizedMaximumRect(), out.horizontalResolution,
                                               out.verticalResolution);
        // Only the horizontal resolution is passed, since the ranges are widths.
        if (type != kNoAvailableWidths) widths = availableWidths(out.horizontalResolution, type);
    }
    // What the field held is the client's; it is overwritten, not released.
    out.isEnabledCustomPaper = isEnabled ? 1 : 0;
    out.minimumRect = minimum;
    out.maximumRect = maximum;
    out.availableWidths = nullptr;
    // The type decides, not the list: with a type other than 0, storeOutput and the flag follow
    // even where availableWidths found no manager and gave null.
    if (type == kNoAvailableWidths) return;
    storeOutput(out.availableWidths, widths.get());
    setOutputFlag();
}

bool CKAVULCGetCustomPaperInfo::isEnabledCustomPaperPaperSource(CFStringRef paperSource) const {
    // The answer becomes true only in the last statement of the block, so each earlier return, and
    // a status raised on the way, leaves it false.
    bool isEnabled = false;
    statusBoundary([&] {
        CKAVULCPPDFileType* ppd = system() ? system()->ppdFileType() : nullptr;
        bool isSupport = false;
        if (!ppd || ppd->isSupportCustomPaper(&isSupport) != kNoErr || !isSupport) return;
        cf::Ref<CFArrayRef> sources;
        // Asks which paper sources remain with the page size set to custom; the paper source must
        // be in that list to be enabled.
        if (requiredDataManager().dataSpecRangeForKey(text(option_keywords::kQARN_PSrc),
                                                      text(option_keywords::kPageSize),
                                                      text(option_keywords::kCustom), sources) != kNoErr) {
            return;
        }
        isEnabled = paperSource && isContainsItem(paperSource, sources.get());
    });
    return isEnabled;
}

std::uint32_t CKAVULCGetCustomPaperInfo::availableWidthTypeFromPaperSource(CFStringRef paperSource,
                                                                           CFStringRef feedSource) const {
    std::uint32_t type = kNoAvailableWidths;
    statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        const CKAVULCPaperSizeDataManager* paper = dataManager.paperSizeDataManager();
        const CKAVULCPaperSourceManager* sources = dataManager.paperSourceManager();
        if (!sources) return;
        const auto version = paper ? paper->customPaperPaperSourceInfoVersion() : nullptr;
        const bool isBorderless = sources->borderType(paperSource) == kBorderless;
        // The border type alone decides whether there are widths; the version only decides whether
        // cut paper gets a type of its own. A borderless source with cut paper gives type 2 under
        // version "3" or "4" and type 1 under another version.
        if (cf::equal(version.get(), kVersion3) || cf::equal(version.get(), kVersion4)) {
            if (!isBorderless) return;
            type = sources->paperType(paperSource, feedSource) == kLFPCutPaperType ? kLFPCutPaperAvailableWidths
                                                                                   : kAvailableWidths;
        } else {
            type = isBorderless ? kAvailableWidths : kNoAvailableWidths;
        }
    });
    return type;
}

PMRect CKAVULCGetCustomPaperInfo::standardizedMinimumRect() const {
    // The bounds come from the plug-in held by the system object, with null passed on where there
    // is no system; the same holds for the maximum.
    return CKAVULCPaperSizeDataManager::standardizedMinimumRect(system() ? system()->machinePluginType() : nullptr);
}

PMRect CKAVULCGetCustomPaperInfo::standardizedMaximumRect() const {
    return CKAVULCPaperSizeDataManager::standardizedMaximumRect(system() ? system()->machinePluginType() : nullptr);
}

cf::Ref<CFArrayRef> CKAVULCGetCustomPaperInfo::availableWidths(double resolution, std::uint32_t type) const {
    const CKAVULCPaperSizeDataManager* paper = requiredDataManager().paperSizeDataManager();
    const CKAVULCPPDAvailableWidthAttributeManager* manager = nullptr;
    if (paper && type == kAvailableWidths) manager = paper->availableWidthManager();
    if (paper && type == kLFPCutPaperAvailableWidths) {
        manager = paper->lfpCutPaperAvailableWidthManager();
        // Type 2 falls back to the ordinary ranges when its own manager is absent or has no
        // attributes. Type 1 has no fallback.
        if (!manager || cf::count(manager->ppdAvailableWidthAttributes()) == 0) manager = paper->availableWidthManager();
    }
    // No manager gives null, while a manager whose attributes are empty gives an empty array.
    if (!manager) return nullptr;
    auto ranges = cf::mutableArray();
    if (!ranges) return nullptr;
    for (CFTypeRef item : cf::items(manager->ppdAvailableWidthAttributes())) {
        const auto* attribute = cf::as<CKAVULCPPDAvailableWidthAttribute*>(item);
        if (!attribute) continue;
        auto range = cf::mutableDictionary();
        // Raising here, rather than skipping the range, fails the whole request;
        // answerCustomPaperInfo has not written a field yet at this point.
        if (!range) raiseStatus(kParamErr);
        CFDictionarySetValue(range.get(), text(kMinWidthKey),
                             cf::number(deviceWidth(attribute->minimumWidth(), resolution)).get());
        CFDictionarySetValue(range.get(), text(kMaxWidthKey),
                             cf::number(deviceWidth(attribute->maximumWidth(), resolution)).get());
        CFArrayAppendValue(ranges.get(), range.get());
    }
    return ranges;
}

OSStatus CKAVULCGetCustomPaperInfo::onReleaseDataOperation() {
    // CKAVULCGetCustomPaperInfoV2 inherits this release, so it has to suit both messages; it
    // reaches the list through the shared layout of fields().
    return releaseOutputs(fields().availableWidths);
}

std::uint32_t CKAVULCGetCustomPaperInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
