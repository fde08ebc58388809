// CKAVULCDataManagerMediaUtilities.cpp - the data manager's media questions:
// the media group of a media and the other media of that group, the base
// media of the current settings, the driver media that a printer-reported
// media identifier stands for, and the locale's measurement unit.
#include "engine/CKAVULCDataManager.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCCommandData.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"

#include <Support/Settings.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>

using table_value::text;

namespace {

// A command data table of media identifiers: the driver media it may
// answer (both ends included) and whether it knows hidden entries.
struct MediaIDTable {
    const char* key;
    std::int64_t first;
    std::int64_t last;
    bool hasHiddenEntries;
};
constexpr MediaIDTable kMediaTable{command_data_key::kMedia, 0, 1899, true};
constexpr MediaIDTable kTQXMediaTable{command_data_key::kTQXMediaID, 1900, 2047, false};

// The answer of a translation that finds nothing.
constexpr std::uint32_t kNoMediaID = 0xFFFFFFFFu;

// The media choice that a rule line ties to its group: the line's choice
// for "QARN_Medi" among its conditions, none when it names no media.
CFStringRef mediaOfLine(const CKAVULCValueConditionInfo* line) {
    if (!line) return nullptr;
    CFArrayRef options = line->conditionOptions();
    CFArrayRef choices = line->conditionChoices();
    const CFIndex n = std::min(cf::count(options), cf::count(choices));
    for (CFIndex i = 0; i < n; ++i) {
        if (cf::equal(cf::at<CFStringRef>(options, i), text(option_keywords::kQARN_Medi)))
            return cf::at<CFStringRef>(choices, i);
    }
    return nullptr;
}

// The printer's identifier in one table entry for the current size code,
// falling back to the entry for every size; 0 when neither holds one.
std::int64_t printerMediaIDOfEntry(CFDictionaryRef entry, CFStringRef sizeCode) {
    CFTypeRef value = sizeCode ? cf::get<CFTypeRef>(entry, sizeCode) : nullptr;
    if (!value) value = cf::get<CFTypeRef>(entry, command_data_key::kAnyPaperSize);
    return table_value::integerValue(value).value_or(0);
}

// Whether the "Media" table hides the entry from the translation.
bool isHiddenMediaEntry(CFDictionaryRef entry) {
    CFTypeRef display = cf::get<CFTypeRef>(entry, command_data_key::kUTDisplayInfo);
    if (!display) return false;
    if (auto flag = cf::as<CFBooleanRef>(display)) return !CFBooleanGetValue(flag);
    return table_value::integerValue(display) == std::optional<std::int64_t>(0);
}

// The driver media of a printer media identifier in one command data
// table: entries in the table's own order, the first match wins; only the
// "Media" table knows hidden entries. The out argument is always written.
OSStatus mediaIDFromPrinterMediaID(const CKAVULCDataManager& dataManager, const MediaIDTable& table,
                                   std::uint32_t printerMediaID, std::uint32_t& mediaID) {
    std::uint32_t found = kNoMediaID;
    const OSStatus status = statusBoundary([&] {
        CKAVULCCommandData* data = dataManager.commandData();
        auto section = data ? data->commandDataSettingForKey(text(table.key)) : nullptr;
        CFDictionaryRef entries = section ? section->commandDataInfo() : nullptr;
        if (!entries) raiseStatus(kParamErr);
        auto sizeCode = dataManager.dataValueForKeyword(text(option_keywords::kQARN_Size));
        for (auto [key, value] : cf::entries(entries)) {
            auto driverID = table_value::integerValue(cf::as<CFStringRef>(key));
            auto entry = cf::as<CFDictionaryRef>(value);
            if (!driverID || !entry || *driverID < table.first || *driverID > table.last) continue;
            if (table.hasHiddenEntries && isHiddenMediaEntry(entry)) continue;
            if (printerMediaIDOfEntry(entry, sizeCode.get()) == std::int64_t(printerMediaID)) {
                found = std::uint32_t(*driverID);
                return;
            }
        }
        raiseStatus(kParamErr);
    });
    mediaID = status == kNoErr ? found : kNoMediaID;
    return status;
}

}  // namespace

// mediaGroupIDConditionValueAttribute - the machine plug-in's condition
// value rule for "QARN_MdGropID", first in evaluation order; the PPD's
// rules are not asked.
CKAVULCPPDConditionValueAttribute* CKAVULCDataManager::mediaGroupIDConditionValueAttribute() const {
    CKAVULCPPDConditionValueAttribute* found = nullptr;
    statusBoundary([&] {
        CKAVULCMachinePluginType* plugin = machinePluginType();
        if (!plugin) return;
        auto* manager = dynamic_cast<CKAVULCPPDConditionValueAttributeManager*>(
            plugin->ppdConditionValueAttributeManager());
        if (!manager) return;
        auto sorted = manager->sortedPPDConditionValueAttributes(static_cast<const CKAVULCPPDOptionOrder*>(ppdOptionManager()));
        for (CFTypeRef item : cf::items(sorted.get())) {
            auto* attribute = cf::as<CKAVULCPPDConditionValueAttribute*>(item);
            if (attribute && cf::equal(attribute->keyword(), text(option_keywords::kQARN_MdGropID))) {
                found = attribute;
                return;
            }
        }
    });
    return found;
}

// baseMediaWithCurrentSetting - the group's base media while a media group
// is set, else the media itself.
cf::Ref<CFStringRef> CKAVULCDataManager::baseMediaWithCurrentSetting() const {
    if (dataValueForKeyword(text(option_keywords::kQARN_MdGropID))) return baseMediaOfGroupWithCurrentSetting();
    return dataValueForKeyword(text(option_keywords::kQARN_Medi));
}

// baseMediaOfGroupWithCurrentSetting - the result of the first media-group
// line whose conditions hold in the current values.
cf::Ref<CFStringRef> CKAVULCDataManager::baseMediaOfGroupWithCurrentSetting() const {
    cf::Ref<CFStringRef> base;
    statusBoundary([&] {
        CKAVULCPPDConditionValueAttribute* rule = mediaGroupIDConditionValueAttribute();
        if (!rule) return;
        for (CFTypeRef item : cf::items(rule->valueConditionInfos())) {
            auto* line = cf::as<CKAVULCValueConditionInfo*>(item);
            if (line && isContainedConditionValues(line->conditionChoices(), line->conditionOptions())) {
                base = cf::retain(line->choice());
                return;
            }
        }
    });
    return base;
}

// groupedMediaWithMedia:mediaGroup:groupedMediaArray: - the group of the
// media (the first line naming it decides) and every other media that a
// line of the same group names, as often as lines name it.
OSStatus CKAVULCDataManager::groupedMediaWithMedia(CFStringRef media, cf::Ref<CFStringRef>* mediaGroup,
                                                   cf::Ref<CFArrayRef>* groupedMediaArray) const {
    cf::Ref<CFStringRef> group;
    cf::Ref<CFArrayRef> grouped;
    const OSStatus status = statusBoundary([&] {
        CKAVULCPPDConditionValueAttribute* rule = mediaGroupIDConditionValueAttribute();
        CFArrayRef lines = rule ? rule->valueConditionInfos() : nullptr;
        for (CFTypeRef item : cf::items(lines)) {
            auto* line = cf::as<CKAVULCValueConditionInfo*>(item);
            if (cf::equal(mediaOfLine(line), media)) {
                group = cf::retain(line->choice());
                break;
            }
        }
        // A line without a result names no group.
        if (cf::view(group.get()).empty()) {
            group = nullptr;
            return;
        }
        auto list = cf::mutableArray();
        if (!list) raiseStatus(kParamErr);
        for (CFTypeRef item : cf::items(lines)) {
            auto* line = cf::as<CKAVULCValueConditionInfo*>(item);
            if (!line || !cf::equal(line->choice(), group.get())) continue;
            CFStringRef other = mediaOfLine(line);
            if (other && !cf::equal(other, media)) CFArrayAppendValue(list.get(), other);
        }
        if (cf::count(list.get()) > 0) grouped = std::move(list);
    });
    if (status != kNoErr) {
        group = nullptr;
        grouped = nullptr;
    }
    if (mediaGroup) *mediaGroup = std::move(group);
    if (groupedMediaArray) *groupedMediaArray = std::move(grouped);
    return status;
}

// getAppleMeasurementUnits - the unit the user's locale measures in.
cf::Ref<CFStringRef> CKAVULCDataManager::getAppleMeasurementUnits() {
    bool metric = true;
    statusBoundary([&] { metric = settings::usesMetricSystem(); });
    return cf::string(metric ? data_manager::kCentimeters : data_manager::kInches);
}

OSStatus CKAVULCDataManager::getMediaIDFromMIMediaID(std::uint16_t printerMediaID, std::uint32_t& mediaID) const {
    return mediaIDFromPrinterMediaID(*this, kMediaTable, printerMediaID, mediaID);
}

OSStatus CKAVULCDataManager::getMediaIDFromMediaTQXID(std::uint32_t printerMediaID, std::uint32_t& mediaID) const {
    return mediaIDFromPrinterMediaID(*this, kTQXMediaTable, printerMediaID, mediaID);
}

