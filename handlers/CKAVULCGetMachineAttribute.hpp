// CKAVULCGetMachineAttribute.hpp - handler of message 3000: one named machine
// attribute with the source it came from. Thirty-two keys have a rule of
// their own, tried in a fixed order; any other key is an attribute of the
// PPD, else of the machine plug-in.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

#include <cstdint>

class CKAVULCAttributeDataType;

// The keys of the message's vocabulary, spelled as clients send them.
namespace machine_attribute {
constexpr char kAutoCutter[] = "AutoCutter";
constexpr char kInkSetNumCur[] = "InkSetNumCur";
constexpr char kDoubleSideUnitState[] = "DoubleSideUnitState";
constexpr char kAutoFeedCondition[] = "AutoFeedCondition";
constexpr char kHDDOptionUnitState[] = "HDDOptionUnitState";
constexpr char kPortName[] = "PortName";
constexpr char kPrinterAddress[] = "PrinterAddress";
constexpr char kQARNAddressType[] = "QARNAddressType";
constexpr char kPrinterIOAttribute[] = "PrinterIOAttribute";
constexpr char kQARNCDDVDPrintableSources[] = "QARNCDDVDPrintableSources";
constexpr char kQARNSummaryInfo[] = "QARNSummaryInfo";
constexpr char kQARNPaneInfo[] = "QARNPaneInfo";
constexpr char kApplicationColorMatchingSupport[] = "ApplicationColorMatchingSupport";
constexpr char kQARNCustomPaperPrintableSources[] = "QARNCustomPaperPrintableSources";
constexpr char kModelName[] = "ModelName";
constexpr char kDeviceID[] = "DeviceID";
constexpr char kQARNPPDCurrentLanguage[] = "QARNPPDCurrentLanguage";
constexpr char kAPDialogExtension[] = "APDialogExtension";
constexpr char kQARNLineDrawingMediaGrouping[] = "QARNLineDrawingMediaGrouping";
constexpr char kQARNDefInkset[] = "QARNDefInkset";
constexpr char kQARNDriverSystem[] = "QARNDriverSystem";
constexpr char kQARNPICPluginDataMakeDynamically[] = "QARNPICPluginDataMakeDynamically";
constexpr char kQARNPICPresetList[] = "QARNPICPresetList";
constexpr char kQARNPICNonSupportMedias[] = "QARNPICNonSupportMedias";
constexpr char kQARNCDClipPrintAttribute[] = "QARNCDClipPrintAttribute";
constexpr char kBaseResolution[] = "BaseResolution";
constexpr char kMediaCommandData[] = "MediaCommandData";
constexpr char kPaperSizeCommandData[] = "PaperSizeCommandData";
constexpr char kCustomMediaIDData[] = "CustomMediaIDData";
constexpr char kTQXMediaCommandData[] = "TQXMediaCommandData";
constexpr char kCupsFilter[] = "CupsFilter";
constexpr char kSaveRollPaperType[] = "saveRollPaperType";

// Where a value came from.
enum Source : std::int64_t {
    kMachineInfo = 0,
    kPPDFile = 1,
    kSupportPrintersList = 2,
    kDriverPreference = 3,
    kKTLSupport = 4,
};

// The keys of a pane's dictionary.
constexpr char kPaneIdentifier[] = "PaneIdentifier";
constexpr char kNibName[] = "NibName";
constexpr char kTitle[] = "Title";
// The choice of "QARN_DSPr" or "QARN_FDwn" that keeps the double-side pane
// and the removal value that removes a pane.
constexpr char kEnabledChoice[] = "1";

// The plug-in's value that makes "QARNLineDrawingMediaGrouping" true.
constexpr char kTrueValue[] = "True";
}  // namespace machine_attribute

class CKAVULCGetMachineAttribute : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetMachineAttributeMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // MachineAttributeMethod: each answers a status and, on success, the
    // value (none allowed) and its source. A failing rule leaves both alone.
    using Value = cf::Ref<CFTypeRef>;
    using Source = std::int64_t;
    OSStatus autoCutterFromDriverPreference(Value& value, Source& source);
    OSStatus currentInkSetFromDriverPreference(Value& value, Source& source);
    OSStatus doubleSideUnitStateFromDriverPreference(Value& value, Source& source);
    OSStatus autoFeedConditionFromDriverPreference(Value& value, Source& source);
    OSStatus hddOptionUnitStateFromDriverPreference(Value& value, Source& source);
    OSStatus portNameFromKTLSupport(Value& value, Source& source);
    OSStatus printerAddressFromKTLSupport(Value& value, Source& source);
    OSStatus xIOAttributeFromSupportPrinterList(Value& value, Source& source);
    OSStatus cdDVDPrintableSourcesFromMachineInfo(Value& value, Source& source);
    OSStatus summaryInfoFromMachineInfo(Value& value, Source& source);
    OSStatus paneInfoFromMachinePluginType(Value& value, Source& source);
    OSStatus customPaperSourcesFromMachineInfo(Value& value, Source& source);
    OSStatus applicationColorMatchingSupportFromMachineInfo(Value& value, Source& source);
    OSStatus cupsRasterFilterName(Value& value, Source& source);
    OSStatus lineDrawingMediaGrouping(Value& value, Source& source);
    OSStatus modelNameFromPPDFile(Value& value, Source& source);
    OSStatus deviceIDFromPPDFile(Value& value, Source& source);
    OSStatus defaultInkSetFromPPDFile(Value& value, Source& source);
    OSStatus addressTypeFromPPDFile(Value& value, Source& source);
    OSStatus ppdCurrentLanguage(Value& value, Source& source);
    OSStatus pdeVersionFromPPDFile(Value& value, Source& source);
    OSStatus picPluginDataMakeDynamicallyFromMachineInfo(Value& value, Source& source);
    OSStatus picPresetListFromMachineInfo(Value& value, Source& source);
    OSStatus picNonSupportMediasFromMachineInfo(Value& value, Source& source);
    OSStatus cdClipPrintAttributeFromMachineInfo(Value& value, Source& source);
    OSStatus baseResolutionFromMachineInfo(Value& value, Source& source);
    OSStatus saveRollPaperTypeFromMachineInfo(Value& value, Source& source);
    OSStatus mediaCommandDataFromMachineInfo(Value& value, Source& source);
    OSStatus tqxMediaCommandDataFromMachineInfo(Value& value, Source& source);
    OSStatus paperSizeCommandDataFromMachineInfo(Value& value, Source& source);
    OSStatus customMediaIDDataFromMachineInfo(Value& value, Source& source);
    OSStatus attributeFromMachineInfoForKey(CFStringRef key, Value& value, Source& source);
    OSStatus driverSystemFromPPDFile(Value& value, Source& source);

    // MachineAttributeSubMethod: every attribute of the name, the plug-in's
    // then the PPD's; none when neither has one, or when both do and two
    // share a spec.
    cf::Ref<CFArrayRef> ppdAndMachineAttributesForKeyword(CFStringRef keyword);

private:
    // The rule of the key (the fallback for a key of no rule).
    OSStatus runKeyRule(CFStringRef key, Value& value, Source& source);
    // The pieces of the plug-in attribute's value; asterisks dropped when
    // `keywords` is set.
    OSStatus attributeList(const char* attributeName, bool keywords, Value& value, Source& source);
    // The installable-option questions asked of the PPD: whether the option
    // is one of the PPD's installable options, and its current value.
    bool isInstallableOption(const char* keyword);
    cf::Ref<CFStringRef> currentValue(const char* keyword);
    // The command data entry of the key as the value, source 0.
    OSStatus commandDataEntry(const char* key, Value& value, Source& source);
    // A new dictionary of one pane attribute, or none when it has no spec.
    cf::Ref<CFDictionaryRef> paneEntry(CFTypeRef attribute);
    bool keepsDoubleSidePane();
};
