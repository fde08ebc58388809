// CKAVULCGetMachineAttribute.cpp - handler of message 3000: the key table,
// the frame, and the keys answered from the PPD, the machine plug-in and the
// setting engine. The pane list and the device and model-table keys live in
// CKAVULCGetMachineAttributePanes.cpp and CKAVULCGetMachineAttributeDevice.cpp.
#include "handlers/CKAVULCGetMachineAttribute.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "handlers/CKAVULCGetAvailableOptions.hpp"
#include "interface/CKAVULCDataManagerSystem.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCBoolean.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"

#include <array>
#include <utility>

using table_value::text;
namespace key = machine_attribute;

namespace {

using Rule = OSStatus (CKAVULCGetMachineAttribute::*)(CKAVULCGetMachineAttribute::Value&,
                                                      CKAVULCGetMachineAttribute::Source&);

// The keys in the order they are tried; the first equal key's rule runs.
constexpr std::array<std::pair<const char*, Rule>, 32> kKeyRules = {{
    {key::kAutoCutter, &CKAVULCGetMachineAttribute::autoCutterFromDriverPreference},
    {key::kInkSetNumCur, &CKAVULCGetMachineAttribute::currentInkSetFromDriverPreference},
    {key::kDoubleSideUnitState, &CKAVULCGetMachineAttribute::doubleSideUnitStateFromDriverPreference},
    {key::kAutoFeedCondition, &CKAVULCGetMachineAttribute::autoFeedConditionFromDriverPreference},
    {key::kHDDOptionUnitState, &CKAVULCGetMachineAttribute::hddOptionUnitStateFromDriverPreference},
    {key::kPortName, &CKAVULCGetMachineAttribute::portNameFromKTLSupport},
    {key::kPrinterAddress, &CKAVULCGetMachineAttribute::printerAddressFromKTLSupport},
    {key::kQARNAddressType, &CKAVULCGetMachineAttribute::addressTypeFromPPDFile},
    {key::kPrinterIOAttribute, &CKAVULCGetMachineAttribute::xIOAttributeFromSupportPrinterList},
    {key::kQARNCDDVDPrintableSources, &CKAVULCGetMachineAttribute::cdDVDPrintableSourcesFromMachineInfo},
    {key::kQARNSummaryInfo, &CKAVULCGetMachineAttribute::summaryInfoFromMachineInfo},
    {key::kQARNPaneInfo, &CKAVULCGetMachineAttribute::paneInfoFromMachinePluginType},
    {key::kApplicationColorMatchingSupport,
     &CKAVULCGetMachineAttribute::applicationColorMatchingSupportFromMachineInfo},
    {key::kQARNCustomPaperPrintableSources, &CKAVULCGetMachineAttribute::customPaperSourcesFromMachineInfo},
    {key::kModelName, &CKAVULCGetMachineAttribute::modelNameFromPPDFile},
    {key::kDeviceID, &CKAVULCGetMachineAttribute::deviceIDFromPPDFile},
    {key::kQARNPPDCurrentLanguage, &CKAVULCGetMachineAttribute::ppdCurrentLanguage},
    {key::kAPDialogExtension, &CKAVULCGetMachineAttribute::pdeVersionFromPPDFile},
    {key::kQARNLineDrawingMediaGrouping, &CKAVULCGetMachineAttribute::lineDrawingMediaGrouping},
    {key::kQARNDefInkset, &CKAVULCGetMachineAttribute::defaultInkSetFromPPDFile},
    {key::kQARNDriverSystem, &CKAVULCGetMachineAttribute::driverSystemFromPPDFile},
    {key::kQARNPICPluginDataMakeDynamically,
     &CKAVULCGetMachineAttribute::picPluginDataMakeDynamicallyFromMachineInfo},
    {key::kQARNPICPresetList, &CKAVULCGetMachineAttribute::picPresetListFromMachineInfo},
    {key::kQARNPICNonSupportMedias, &CKAVULCGetMachineAttribute::picNonSupportMediasFromMachineInfo},
    {key::kQARNCDClipPrintAttribute, &CKAVULCGetMachineAttribute::cdClipPrintAttributeFromMachineInfo},
    {key::kBaseResolution, &CKAVULCGetMachineAttribute::baseResolutionFromMachineInfo},
    {key::kMediaCommandData, &CKAVULCGetMachineAttribute::mediaCommandDataFromMachineInfo},
    {key::kPaperSizeCommandData, &CKAVULCGetMachineAttribute::paperSizeCommandDataFromMachineInfo},
    {key::kCustomMediaIDData, &CKAVULCGetMachineAttribute::customMediaIDDataFromMachineInfo},
    {key::kTQXMediaCommandData, &CKAVULCGetMachineAttribute::tqxMediaCommandDataFromMachineInfo},
    {key::kCupsFilter, &CKAVULCGetMachineAttribute::cupsRasterFilterName},
    {key::kSaveRollPaperType, &CKAVULCGetMachineAttribute::saveRollPaperTypeFromMachineInfo},
}};

// The boxed boolean, which the client receives as the platform's constant.
CKAVULCGetMachineAttribute::Value booleanValue(bool value) {
    // The boxed object's reference is retained because the returned Value releases what it holds.
    return cf::retain(CKAVULCBoolean::booleanWithBool(value).cf());
}

// The text of a print dialog extension version; anything unknown is "0".
const char* pdeVersionText(std::int32_t version) {
    // Only listed versions have a text of their own: 12 gives "12", while 3 falls to the default
    // and gives "0".
    switch (version) {
        case 12: return "12";
        case 2: return "2";
        case 1: return "1";
        default: return "0";
    }
}

}  // namespace

// Lets runKeyRule find the value and where it came from, then writes both to the message. Nothing
// is written when the rule fails, since raiseIfError leaves the operation first.
OSStatus CKAVULCGetMachineAttribute::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetMachineAttributeMessage>();
        CFStringRef key = inputString(fields.key);
        Value value;
        // This is only a starting value; the rules defined here set the source themselves whenever
        // they succeed.
        Source source = key::kMachineInfo;
        raiseIfError(runKeyRule(key, value, source));
        // The value can be null although the rule succeeded, for instance when the PPD has no
        // language. Such a message still reports its source and sets the output flag.
        storeOutput(fields.value, value.get());
        fields.source = source;
        setOutputFlag();
    });
}

// Only the value is an object to give up; the source is a plain field of the message.
OSStatus CKAVULCGetMachineAttribute::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetMachineAttributeMessage>().value);
}

std::uint32_t CKAVULCGetMachineAttribute::dataStructureSize() const { return messageStructureSize(kMessage); }

// Compares the key with the table from top to bottom and calls the matching member function on
// this handler. A matching rule's status is final: if it fails, the general lookup is not tried as
// a second chance.
OSStatus CKAVULCGetMachineAttribute::runKeyRule(CFStringRef key, Value& value, Source& source) {
    if (key) {
        for (const auto& [name, rule] : kKeyRules)
            if (cf::equal(key, name)) return (this->*rule)(value, source);
    }
    // Keys outside the table are looked up by their own name in the PPD and the plug-in. A null
    // key also comes here and is refused there.
    return attributeFromMachineInfoForKey(key, value, source);
}

// ---- the fallback and the PPD's facts --------------------------------------

OSStatus CKAVULCGetMachineAttribute::attributeFromMachineInfoForKey(CFStringRef key, Value& value, Source& source) {
    // A null key must be stopped before it reaches the lookups.
    if (!key) return kParamErr;
    // The PPD has precedence: if both files define the key, the PPD's text is returned and the
    // plug-in is not asked. The source tells the client which of the two answered.
    if (CKAVULCPPDFileType* ppd = system()->ppdFileType()) {
        if (cf::Ref<CFStringRef> found = ppd->valueStringForKeyword(key)) {
            value = std::move(found);
            source = key::kPPDFile;
            return kNoErr;
        }
    }
    // This is reached when there is no PPD or when the PPD lacks the key.
    if (CKAVULCMachinePluginType* plugin = system()->machinePluginType()) {
        if (cf::Ref<CFStringRef> found = plugin->valueStringForKeyword(key)) {
            value = std::move(found);
            source = key::kMachineInfo;
            return kNoErr;
        }
    }
    // Value and source are untouched on this path, so a caller may fill in its own default, as
    // driverSystemFromPPDFile does.
    return kParamErr;
}

// Uses the general lookup under the attribute's name, so the answer can also come from the
// plug-in, with the source set accordingly. This rule cannot fail, because a missing attribute has
// a default.
OSStatus CKAVULCGetMachineAttribute::driverSystemFromPPDFile(Value& value, Source& source) {
    if (attributeFromMachineInfoForKey(text(attribute_names::kQARNDriverSystem), value, source) == kNoErr) {
        return kNoErr;
    }
    // Neither file has the attribute, so the value is "1" and the PPD is reported as its source.
    value = cf::string("1");
    source = key::kPPDFile;
    return kNoErr;
}

// One PPD question answering a string at its address.
#define CKAVULC_PPD_STRING_RULE(RULE, QUESTION)                                     \
    OSStatus CKAVULCGetMachineAttribute::RULE(Value& value, Source& source) {       \
        CKAVULCPPDFileType* ppd = system()->ppdFileType();                          \
        if (!ppd) return kParamErr;                                                 \
        cf::Ref<CFStringRef> answer;                                                \
        const OSStatus status = ppd->QUESTION(&answer);                             \
        if (status != kNoErr) return status;                                        \
        value = std::move(answer);                                                  \
        source = key::kPPDFile;                                                     \
        return kNoErr;                                                              \
    }
// The three rules differ only in the question they ask. Without a PPD each fails with kParamErr; a
// failing question passes its own status on and leaves value and source as they were.
CKAVULC_PPD_STRING_RULE(modelNameFromPPDFile, modelName)
CKAVULC_PPD_STRING_RULE(deviceIDFromPPDFile, deviceID)
CKAVULC_PPD_STRING_RULE(addressTypeFromPPDFile, addressType)
#undef CKAVULC_PPD_STRING_RULE

OSStatus CKAVULCGetMachineAttribute::ppdCurrentLanguage(Value& value, Source& source) {
    // Unlike the three rules above, a missing PPD is not an error here: the value is then null and
    // the status 0.
    CKAVULCPPDFileType* ppd = system()->ppdFileType();
    // The language is the PPD's own reference and needs a retain before the Value may hold it.
    value = cf::retain(ppd ? ppd->language() : nullptr);
    source = key::kPPDFile;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::pdeVersionFromPPDFile(Value& value, Source& source) {
    CKAVULCDataManager* manager = dataManager();
    // Without a data manager the version counts as 0, so the client gets the text "0" and not an
    // error.
    value = cf::string(pdeVersionText(manager ? manager->pdeVersion() : 0));
    source = key::kPPDFile;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::cupsRasterFilterName(Value& value, Source& source) {
    CKAVULCPPDFileType* ppd = system()->ppdFileType();
    // A missing PPD or a PPD without the filter attribute gives a null value with status 0. The
    // general lookup would have gone on to the plug-in and failed if that had no entry either;
    // this rule reads the PPD alone.
    value = ppd ? ppd->valueStringForKeyword(text(attribute_names::kCupsFilter)) : nullptr;
    source = key::kPPDFile;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::applicationColorMatchingSupportFromMachineInfo(Value& value, Source& source) {
    CKAVULCPPDFileType* ppd = system()->ppdFileType();
    // Having the attribute in the PPD is what counts; its text is not looked at. No PPD means
    // false, not an error.
    const bool supported = ppd && ppd->valueStringForKeyword(text(attribute_names::kAPCustomColorMatchingProfile));
    value = booleanValue(supported);
    source = key::kPPDFile;
    return kNoErr;
}

// ---- the machine plug-in's facts -------------------------------------------

OSStatus CKAVULCGetMachineAttribute::lineDrawingMediaGrouping(Value& value, Source& source) {
    CKAVULCMachinePluginType* plugin = system()->machinePluginType();
    // Only the plug-in is asked, so an entry of this name in the PPD has no effect.
    cf::Ref<CFStringRef> grouping =
        plugin ? plugin->valueStringForKeyword(text(attribute_names::kQARNLineDrawingMediaGrouping)) : nullptr;
    // The text itself decides: an attribute that is there but reads anything other than kTrueValue
    // gives false.
    value = booleanValue(cf::equal(grouping.get(), key::kTrueValue));
    source = key::kMachineInfo;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::picPluginDataMakeDynamicallyFromMachineInfo(Value& value, Source& source) {
    CKAVULCMachinePluginType* plugin = system()->machinePluginType();
    // Here the mere presence of the preset list is the answer. It is the attribute that
    // picPresetListFromMachineInfo splits, so true means that the attribute lookup there finds
    // something.
    const bool hasPresetList = plugin && plugin->attributeForKeyword(text(attribute_names::kQARNPICPresetList));
    value = booleanValue(hasPresetList);
    source = key::kMachineInfo;
    return kNoErr;
}

// Serves the rules whose answer is an array: finds a plug-in attribute by name and has the
// attribute split its own text. The keywords flag picks which of the attribute's two parsers does
// this. A missing plug-in or attribute fails with kParamErr.
OSStatus CKAVULCGetMachineAttribute::attributeList(const char* attributeName, bool keywords, Value& value,
                                                   Source& source) {
    CKAVULCMachinePluginType* plugin = system()->machinePluginType();
    // The reference must be held until the parsing is done, because the string read below is a
    // plain pointer obtained from the attribute.
    cf::Ref<CKAVULCPPDAttribute*> attribute = plugin ? plugin->attributeForKeyword(text(attributeName)) : nullptr;
    if (!attribute) return kParamErr;
    CFStringRef string = attribute->valueString();
    // CFStringGetLength must not be called with null, so an attribute without text gets the empty
    // range. Otherwise the range covers the full text: one of 12 UTF-16 units gives location 0 and
    // length 12.
    const CFRange whole = CFRangeMake(0, string ? CFStringGetLength(string) : 0);
    cf::Ref<CFMutableArrayRef> pieces;
    const OSStatus status = keywords ? attribute->keywordsFromString(string, whole, &pieces)
                                     : attribute->valuesFromString(string, whole, &pieces);
    // The parser's status is passed on, and value and source are not changed.
    if (status != kNoErr) return status;
    value = std::move(pieces);
    source = key::kMachineInfo;
    return kNoErr;
}

OSStatus CKAVULCGetMachineAttribute::cdDVDPrintableSourcesFromMachineInfo(Value& value, Source& source) {
    // False selects valuesFromString, as for the two picture lists below.
    return attributeList(attribute_names::kQARNCDDVDPrintableSources, false, value, source);
}

OSStatus CKAVULCGetMachineAttribute::summaryInfoFromMachineInfo(Value& value, Source& source) {
    // This is the one list here that is split with keywordsFromString; with false the text would
    // go through the other parser.
    return attributeList(available_options::kSettingsSummaryAttribute, true, value, source);
}

OSStatus CKAVULCGetMachineAttribute::picPresetListFromMachineInfo(Value& value, Source& source) {
    return attributeList(attribute_names::kQARNPICPresetList, false, value, source);
}

OSStatus CKAVULCGetMachineAttribute::picNonSupportMediasFromMachineInfo(Value& value, Source& source) {
    return attributeList(attribute_names::kQARNPICNonSupportMedias, false, value, source);
}

// ---- the setting engine's what-if range ------------------------------------

OSStatus CKAVULCGetMachineAttribute::customPaperSourcesFromMachineInfo(Value& value, Source& source) {
    // Asks the setting engine which choices of the source option go with a page size of Custom.
    // Page size and Custom are passed as arguments, so this code changes no setting itself.
    CKAVULCDataManager* manager = dataManager();
    cf::Ref<CFArrayRef> sources;
    if (manager) {
        const OSStatus status = manager->dataSpecRangeForKey(
            text(option_keywords::kQARN_PSrc), text(option_keywords::kPageSize), text(option_keywords::kCustom),
            sources);
        // A failing engine ends the rule before value and source are set.
        if (status != kNoErr) return status;
    }
    // Without a data manager the array was never filled, so the value is null and the status 0.
    value = std::move(sources);
    source = key::kMachineInfo;
    return kNoErr;
}
