// CKAVULCGetMachineAttributeDevice.cpp - the keys of message 3000 answered by
// the driver preference, the maker's I/O framework, the supported-printer
// list and the model's printer information, command data and convert table.
#include "handlers/CKAVULCGetMachineAttribute.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCCommandData.hpp"
#include "resources/CKAVULCCommandDataParameter.hpp"
#include "resources/CKAVULCConvertTable.hpp"
#include "resources/CKAVULCConvertTableParameter.hpp"
#include "resources/CKAVULCDriverPreference.hpp"
#include "resources/CKAVULCKTLSupportFramework.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "resources/CKAVULCPrinterInfoParameter.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/CKAVULCSupportPrintersList.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <optional>
#include <utility>

using table_value::text;
namespace key = machine_attribute;

namespace {

// The unit states the driver preference gives when it cannot say.
constexpr std::int32_t kUnitPresent = 1;
// Answered when the PPD offers the HDD option as installable and its current value is "0"; the
// driver preference path below never substitutes it.
constexpr std::int32_t kHDDOptionNotInstalled = 0;

// One answer of the driver preference as the value, source 3; no driver
// preference is -50.
template <class Result>
OSStatus preferenceAnswer(const CKAVULCDriverPreference* preference,
                          OSStatus (CKAVULCDriverPreference::*question)(cf::Ref<Result>&) const,
                          CKAVULCGetMachineAttribute::Value& value, CKAVULCGetMachineAttribute::Source& source) {
    // The question is a member call through this pointer, so a missing preference has to be turned
    // away before it is asked.
    if (!preference) return kParamErr;
    // The answer lands in a local first, so a failing question leaves the caller's value and
    // source as they were, as the header promises for each rule. A question that succeeds with an
    // empty answer still counts as success and yields no value with source 3.
    cf::Ref<Result> answer;
    const OSStatus status = (preference->*question)(answer);
    if (status != kNoErr) return status;
    value = std::move(answer);
    source = key::kDriverPreference;
    return kNoErr;
}

}  // namespace

// ---- the installable options of the PPD --------------------------------------

// The merged option list never carries installable options, so the question
// goes to the PPD's own option manager.
bool CKAVULCGetMachineAttribute::isInstallableOption(const char* keyword) {
    // Without a PPD or its option manager the answer is false, which sends the ink set and HDD
    // rules on to their fallback instead of failing them.
    CKAVULCPPDFileType* ppd = system()->ppdFileType();
    CKAVULCPPDOptionManager* options = ppd ? ppd->ppdOptionManager() : nullptr;
    return options && isContainsItem(text(keyword), options->installableOptions());
}

// Reads the option's present setting through the data manager. A missing manager and a value that
// is not a string both come back as none, so callers may treat a non-null result as a string
// without checking its type again.
cf::Ref<CFStringRef> CKAVULCGetMachineAttribute::currentValue(const char* keyword) {
    CKAVULCDataManager* manager = dataManager();
    cf::Ref<CFStringRef> value = manager ? manager->dataValueForKeyword(text(keyword)) : nullptr;
    return cf::is<CFStringRef>(value.get()) ? value : nullptr;
}

// ---- the driver preference ---------------------------------------------------

OSStatus CKAVULCGetMachineAttribute::autoCutterFromDriverPreference(Value& value, Source& source) {
    // There is no PPD step for this key: the status of the preference, or -50 without one, is the
    // status of the rule.
    return preferenceAnswer(system()->driverPreference(), &CKAVULCDriverPreference::autoCutter, value, source);
}

// Tries the PPD's installable option first and the driver preference second. The source tells the
// two apart: 1 for the option, 3 for the preference.
OSStatus CKAVULCGetMachineAttribute::currentInkSetFromDriverPreference(Value& value, Source& source) {
    if (isInstallableOption(option_keywords::kQARN_PrnInSet)) {
        if (cf::Ref<CFStringRef> inkSet = currentValue(option_keywords::kQARN_PrnInSet)) {
            // The option's value is text while this key answers a number: "2" becomes 2 with
            // source 1. Text that does not start with a number becomes 0, because
            // CFStringGetIntValue reports no error.
            value = cf::number(static_cast<std::int32_t>(CFStringGetIntValue(inkSet.get())));
            source = key::kPPDFile;
            return kNoErr;
        }
    }
    // Also reached when the option is installable but has no current string value, not just when
    // the PPD lacks it.
    return preferenceAnswer(system()->driverPreference(), &CKAVULCDriverPreference::currentInkSet, value, source);
}

// Settles the state in a fixed order: a unit the PPD declares built in, then a printer without the
// two-sided option, then the driver preference, and last a unit taken as present. Apart from a
// missing PPD, which is -50, each path succeeds, so a client must look at the value and source
// rather than the status.
OSStatus CKAVULCGetMachineAttribute::doubleSideUnitStateFromDriverPreference(Value& value, Source& source) {
    CKAVULCPPDFileType* ppd = system()->ppdFileType();
    if (!ppd) return kParamErr;
    cf::Ref<CFStringRef> builtIn = ppd->valueStringForKeyword(text(attribute_names::kQARNBuiltInDoubleSideUnit));
    // A built-in unit needs no question to the device, so this test comes before the preference
    // and its answer of 1 carries the PPD as source.
    if (cf::equal(builtIn.get(), key::kEnabledChoice)) {
        value = cf::number(kUnitPresent);
        source = key::kPPDFile;
        return kNoErr;
    }
    // This asks the data manager's option manager, not the PPD's own as isInstallableOption does,
    // because two-sided printing is an ordinary option rather than an installable one.
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPPDOptionManager* options = manager ? manager->ppdOptionManager() : nullptr;
    if (!options || !options->ppdOptionForKeyword(text(option_keywords::kQARN_DSPr))) {
        // No two-sided printing at all: no value, and the PPD says so.
        value = nullptr;
        source = key::kPPDFile;
        return kNoErr;
    }
    // A missing preference and a failing one are treated alike: both drop to the present state
    // below instead of passing an error on.
    CKAVULCDriverPreference* preference = system()->driverPreference();
    cf::Ref<CFTypeRef> state;
    if (preference && preference->doubleSideUnitState(state) == kNoErr) {
        value = std::move(state);
        source = key::kDriverPreference;
        return kNoErr;
    }
    // The substitute state is labelled with source 1, so source 3 here means the preference really
    // answered.
    value = cf::number(kUnitPresent);
    source = key::kPPDFile;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::autoFeedConditionFromDriverPreference(Value& value, Source& source) {
    return preferenceAnswer(system()->driverPreference(), &CKAVULCDriverPreference::autoFeedCondition, value, source);
}

// An installable HDD option in the PPD settles the matter without asking the driver preference;
// the preference speaks just for printers whose PPD has no such option.
OSStatus CKAVULCGetMachineAttribute::hddOptionUnitStateFromDriverPreference(Value& value, Source& source) {
    if (isInstallableOption(option_keywords::kQARN_UseHDDOp)) {
        const bool notInstalled = cf::equal(currentValue(option_keywords::kQARN_UseHDDOp).get(), "0");
        // A current value of "0" answers the number 0 with source 1. Another value, say "1",
        // answers success with no value and source 0, so the two cases differ in both value and
        // source.
        value = notInstalled ? cf::number(kHDDOptionNotInstalled) : nullptr;
        source = notInstalled ? key::kPPDFile : key::kMachineInfo;
        return kNoErr;
    }
    cf::Ref<CFTypeRef> state;
    if (CKAVULCDriverPreference* preference = system()->driverPreference()) {
        // Its status does not matter: no value reads as a present unit.
        (void)preference->HDDOptionUnitState(state);
    }
    // The source stays 3 even when the present state stands in for a missing answer, unlike the
    // double-side rule, which reports 1 for its substitute.
    value = state ? std::move(state) : cf::number(kUnitPresent);
    source = key::kDriverPreference;
    return kNoErr;
}

// Looks at the same installable option as the current ink set rule but hands its string over
// unconverted: "2" stays the string "2" here and is the number 2 there.
OSStatus CKAVULCGetMachineAttribute::defaultInkSetFromPPDFile(Value& value, Source& source) {
    if (isInstallableOption(option_keywords::kQARN_PrnInSet)) {
        if (cf::Ref<CFStringRef> inkSet = currentValue(option_keywords::kQARN_PrnInSet)) {
            value = std::move(inkSet);
            source = key::kPPDFile;
            return kNoErr;
        }
    }
    CKAVULCMachinePluginType* plugin = system()->machinePluginType();
    CKAVULCPPDFileType* ppd = system()->ppdFileType();
    // The PPD's default ink set counts just for machines whose plug-in says the ink set is chosen
    // by hand. For the others the key has no answer and the rule gives -50.
    if (!plugin || !plugin->isManualInkSet() || !ppd) return kParamErr;
    cf::Ref<CFStringRef> inkSet;
    const OSStatus status = ppd->defaultInkSet(&inkSet);
    if (status != kNoErr) return status;
    value = std::move(inkSet);
    source = key::kPPDFile;
    return kNoErr;
}

// ---- the I/O framework and the supported-printer list ------------------------

OSStatus CKAVULCGetMachineAttribute::portNameFromKTLSupport(Value& value, Source& source) {
    // The printer identifier of the system serves as the queue name in the framework's lookup, so
    // both it and the framework are required before the call.
    CKAVULCKTLSupportFramework* framework = system()->kTLSupportFramework();
    CFStringRef queue = system()->printerID();
    if (!framework || !queue) return kParamErr;
    cf::Ref<CFStringRef> portName;
    const OSStatus status = framework->portNameFromQName(queue, portName);
    if (status != kNoErr) return status;
    value = std::move(portName);
    source = key::kKTLSupport;
    return kNoErr;
}

// Works in two steps: the supported-printer list supplies the I/O attribute, and the framework
// turns that and the queue name into an address. A failure in either step is returned with its own
// status.
OSStatus CKAVULCGetMachineAttribute::printerAddressFromKTLSupport(Value& value, Source& source) {
    CKAVULCKTLSupportFramework* framework = system()->kTLSupportFramework();
    CFStringRef queue = system()->printerID();
    if (!framework || !queue) return kParamErr;
    // The intermediate attribute and its source stay in locals; writing them to the caller's
    // arguments would leave a half answer behind if the address lookup then failed.
    Value ioAttribute;
    Source ignored = key::kSupportPrintersList;
    OSStatus status = xIOAttributeFromSupportPrinterList(ioAttribute, ignored);
    if (status != kNoErr) return status;
    // The list rule may succeed without an attribute, for instance when there is no list, so its
    // status alone does not prove there is something to pass on.
    if (!ioAttribute) return kParamErr;
    cf::Ref<CFDataRef> address;
    status = framework->printerAddressFromQName(queue, ioAttribute.get(), address);
    if (status != kNoErr) return status;
    value = std::move(address);
    source = key::kKTLSupport;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::xIOAttributeFromSupportPrinterList(Value& value, Source& source) {
    CKAVULCSupportPrintersList* list = system()->supportPrintersList();
    CFTypeRef attribute = nullptr;
    // No list is not an error here: the rule then succeeds with no value and source 2. Just a
    // failure of the list itself is passed on.
    if (list) {
        const OSStatus status = list->xIOAttribute(attribute);
        if (status != kNoErr) return status;
    }
    // The list hands out a bare reference, so it is retained before the owning value takes it.
    value = cf::retain(attribute);
    source = key::kSupportPrintersList;
    return kNoErr;
}

// ---- the model's tables ------------------------------------------------------

OSStatus CKAVULCGetMachineAttribute::cdClipPrintAttributeFromMachineInfo(Value& value, Source& source) {
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPrinterInfo* printerInfo = manager ? manager->printerInfo() : nullptr;
    cf::Ref<CKAVULCPrinterInfoParameter*> entry =
        printerInfo ? printerInfo->printerInfoDataSettingForKey(text(printer_info_key::kGestaltInfo)) : nullptr;
    // A missing manager, printer information, entry or attribute all collapse into the one null
    // tested next, and all answer -50.
    cf::Ref<CFTypeRef> attribute = entry ? entry->cdClipPrintAttribute() : nullptr;
    if (!attribute) return kParamErr;
    value = std::move(attribute);
    source = key::kMachineInfo;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::baseResolutionFromMachineInfo(Value& value, Source& source) {
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPrinterInfo* printerInfo = manager ? manager->printerInfo() : nullptr;
    if (!printerInfo) return kParamErr;
    cf::Ref<CKAVULCPrinterInfoParameter*> entry = printerInfo->printerInfoDataSettingForKey(text(printer_info_key::kDriverInfo));
    // A model without the entry still gets an answer, the default resolution; -50 is kept for
    // having no printer information at all.
    value = cf::number(entry ? entry->baseResolution() : CKAVULCPrinterInfoParameter::kDefaultBaseResolution);
    source = key::kMachineInfo;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::saveRollPaperTypeFromMachineInfo(Value& value, Source& source) {
    CKAVULCDataManager* manager = dataManager();
    CKAVULCPrinterInfo* printerInfo = manager ? manager->printerInfo() : nullptr;
    if (!printerInfo) return kParamErr;
    // As with the base resolution, a missing entry is not a failure: the type is then 0.
    cf::Ref<CKAVULCPrinterInfoParameter*> entry = printerInfo->printerInfoDataSettingForKey(text(printer_info_key::kDriverInfo));
    // The platform has no unsigned number type; every table value fits the signed one.
    const auto type = static_cast<std::int64_t>(entry ? entry->saveRollPaperType() : 0);
    value = cf::number(type);
    source = key::kMachineInfo;
    return kNoErr;
}

// Shared by the media, paper size and TQX media rules, which differ just in the key they pass. A
// missing table, entry or dictionary is -50 for each of them.
OSStatus CKAVULCGetMachineAttribute::commandDataEntry(const char* commandKey, Value& value, Source& source) {
    CKAVULCDataManager* manager = dataManager();
    CKAVULCCommandData* commandData = manager ? manager->commandData() : nullptr;
    cf::Ref<CKAVULCCommandDataParameter*> entry =
        commandData ? commandData->commandDataSettingForKey(text(commandKey)) : nullptr;
    CFDictionaryRef info = entry ? entry->commandDataInfo() : nullptr;
    if (!info) return kParamErr;
    // The dictionary is a bare reference obtained from the entry, and the entry's own reference is
    // released on return, so the value needs a retain of its own.
    value = cf::retain(info);
    source = key::kMachineInfo;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::mediaCommandDataFromMachineInfo(Value& value, Source& source) {
    return commandDataEntry(command_data_key::kMedia, value, source);
}

OSStatus CKAVULCGetMachineAttribute::paperSizeCommandDataFromMachineInfo(Value& value, Source& source) {
    return commandDataEntry(command_data_key::kPaperSize, value, source);
}

OSStatus CKAVULCGetMachineAttribute::tqxMediaCommandDataFromMachineInfo(Value& value, Source& source) {
    return commandDataEntry(command_data_key::kTQXMediaID, value, source);
}

// "MatchingParam" sits inside "ConvertParam", beside "SetParam", as the
// table's file format has it.
OSStatus CKAVULCGetMachineAttribute::customMediaIDDataFromMachineInfo(Value& value, Source& source) {
    namespace table = convert_table_key;
    // Builds a dictionary from media identifier to the custom identifier the printer uses, reading
    // it out of the printing mode entry of the convert table. Items that lack either half are
    // passed over, so one incomplete item does not spoil the rest.
    CKAVULCDataManager* manager = dataManager();
    CKAVULCConvertTable* convertTable = manager ? manager->convertTable() : nullptr;
    if (!convertTable) return kParamErr;
    cf::Ref<CKAVULCConvertTableParameter*> entry = convertTable->convertTableSettingForKey(text(table::kPrintingMode));
    CFArrayRef items = entry ? entry->convertTable() : nullptr;
    if (!items) return kParamErr;

    auto customMediaIDs = cf::mutableDictionary();
    for (CFTypeRef item : cf::items(items)) {
        // The lookups are chained without a test at each level; an item of another shape shows up
        // as a missing custom identifier and is skipped by the check below.
        CFDictionaryRef convertParam = cf::get<CFDictionaryRef>(cf::as<CFDictionaryRef>(item), table::kConvertParam);
        CFDictionaryRef setParam = cf::get<CFDictionaryRef>(convertParam, table::kSetParam);
        CFDictionaryRef matchingParam = cf::get<CFDictionaryRef>(convertParam, table::kMatchingParam);
        // A printer reports its custom media as a number or as a string, and
        // the local media conversion compares either kind as it stands.
        CFTypeRef customMediaID = cf::get<CFTypeRef>(setParam, table::kCustomMediaID);
        if (!cf::is<CFNumberRef>(customMediaID) && !cf::is<CFStringRef>(customMediaID)) continue;
        CFNumberRef mediaID = cf::get<CFNumberRef>(matchingParam, table::kMediaID);
        if (!mediaID) continue;
        const std::optional<std::int64_t> media = table_value::integerValue(mediaID);
        // The keys are strings while the table holds numbers, so a media identifier of 7 is stored
        // under "7". One that does not convert to an integer has no key and is skipped.
        cf::Ref<CFStringRef> mediaKey = media ? UNSString::stringWithSInt64(*media) : nullptr;
        if (!mediaKey) continue;
        // The first item of a media identifier wins.
        if (!CFDictionaryContainsKey(customMediaIDs.get(), mediaKey.get())) {
            // The custom identifier goes in unconverted, keeping its type. With items 7 to 101 and
            // later 7 to 102, "7" keeps 101.
            CFDictionarySetValue(customMediaIDs.get(), mediaKey.get(), customMediaID);
        }
    }
    // An empty dictionary is not handed out: a table in which no item qualified answers -50, the
    // same as no table.
    if (cf::count(customMediaIDs.get()) == 0) return kParamErr;
    value = std::move(customMediaIDs);
    source = key::kMachineInfo;
    return kNoErr;
}
