// CKAVULCDataManager.hpp - the setting engine's central object for one print
// queue in one client context: it owns every source the engine reads (the
// queue's PPD, the model's machine plug-in, the merged option list, the
// driver's tables and preference files, the paper objects) and the three
// stores the engine works on (current values, previous values, ranges).
// Its operations are spread over files by concern:
//   CKAVULCDataManager.cpp                   construction, clean-up, the full set-up
//   CKAVULCDataManagerCopy.cpp               a copy of another context's data manager
//   CKAVULCDataManagerSetup*.cpp             one member's set-up each group
//   CKAVULCDataManagerDefaultChoice.cpp      the default choice rules
//   CKAVULCDataManagerAccessors.cpp          values, defaults, ranges, conditions
//   CKAVULCDataManagerComputedValues.cpp     computed keywords of the PPD, preference, paper
//   CKAVULCDataManagerPaperSourceValues.cpp  computed keywords of the paper source
//   CKAVULCDataManagerPaperGeometry.cpp      page rotation and the cut interval
//   CKAVULCDataManagerMediaUtilities.cpp     media groups, measurement unit, media ids
//   CKAVULCDataManagerOutputCustomPapers.cpp the output paper's custom choices
//   CKAVULCDataManagerCustomPaperList.cpp    the printing system's custom papers
//   CKAVULCDataManagerLocalizeSource.cpp     what the localisation manager reads
//   CKAVULCDataManagerPaperRanges.cpp        the range filters that follow the paper
//   CKAVULCDataManagerPaperValues.cpp        values derived from the paper, output paper fix-ups
//   CKAVULCDataManagerPrinterDecisions*.cpp  printer status for the deciding members
//   CKAVULCDataManagerLinkValue.cpp          linked values and their nesting bound
//   CKAVULCDataManagerPreset.cpp             presets and constrained values
//   CKAVULCDataManagerSpecRange.cpp          what-if ranges and constraint conditions
//   CKAVULCDataManagerUpdate.cpp             set-value, batch, the update loop and its passes
//   CKAVULCDataManagerGlobalSetting.cpp      global settings, installable options, previous values
//   CKAVULCDataManagerConditionValues.cpp    the values derived once the update has settled
//   CKAVULCDataManagerRangeComputation.cpp   the selectable lists of every pass and of the interface
#pragma once

#include "engine/CKAVULCDataManagerReadings.hpp"
#include "engine/CKAVULCDataManagerServices.hpp"
#include "engine/CKAVULCDataManagerUpdateRules.hpp"
#include "engine/CKAVULCUpdatePassState.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "paper/CKAVULCPrinterMediaConverter.hpp"
#include "resources/CKAVULCDriverPreference.hpp"
#include "resources/CKAVULCLocalizeDataSource.hpp"
#include "resources/CKAVULRKFPreferenceDataSource.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <PrintCore/PrintCore.h>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCAttributeAnalyzeManager;
class CKAVULCCommandData;
class CKAVULCCommandSpec;
class CKAVULCConnectiveMediaSpecInfoManager;
class CKAVULCConvertTable;
class CKAVULCDataKeywordManager;
class CKAVULCDataManagerCommonInfo;
class CKAVULCDataManagerSystemFace;
class CKAVULCDataManagerWrapperBundle;
class CKAVULCDataRange;
class CKAVULCDataRangeManager;
class CKAVULCDataValueManager;
class CKAVULCDriverPreference;
class CKAVULCGlobalSetting;
class CKAVULCLocalizeManager;
class CKAVULCMachinePluginType;
class CKAVULCOriginalPaperSource;
class CKAVULCPaperSettingsDecisioner;
class CKAVULCPaperSizeDataManager;
class CKAVULCPaperSourceManager;
class CKAVULCPPDChangedLog;
class CKAVULCPPDChangedLogManager;
class CKAVULCPPDConditionValueAttribute;
class CKAVULCPPDConstrainedValueAttribute;
class CKAVULCPPDConstrainedValueAttributeManager;
class CKAVULCPPDExtendItemInfoAttributeManager;
class CKAVULCPPDLinkValueAttributeManager;
class CKAVULCPPDLinkValueWithPreviousConditionAttributeManager;
class CKAVULCPPDMultiUIConstraintAttribute;
class CKAVULCPPDMultiUIConstraintAttributeManager;
class CKAVULCPPDUIConstraint;
class CKAVULCPPDUIConstraintManager;
class CKAVULCPPDConstraintLogManager;
class CKAVULCPPDExtendItemInfoAttributeManager;
class CKAVULCPPDMultiUIConstraintAttributeManager;
class CKAVULCPPDUICurrentValueFixAttributeManager;
class CKAVULCPPDUIConstraintManager;
class CKAVULCPPDConditionValueAttributeManager;
class CKAVULCPPDFileType;
class CKAVULCPPDOptionManager;
class CKAVULCPPDPresetAttribute;
class CKAVULCPPDPresetAttributeManager;
class CKAVULCPrintRollSwitchDecisioner;
class CKAVULCPrinterInfo;
class CKAVULCPrinterStatusDataManager;
class CKAVULCSupportPrintersList;
class CKAVULCSystemDataConditionManager;
class CKAVULCUserMediaCoordinator;
class CKAVULRKFPreferenceManager;

namespace data_manager {
// The suffixes of the print dialog extension's plug-in name that give its
// versions.
constexpr char kPDEPluginSuffix01[] = "Plugin01";
constexpr char kPDEPluginSuffix02[] = "Plugin02";
constexpr char kPDEPluginSuffix12[] = "Plugin12";
// The printing framework's bundle and its paper-list function.
constexpr char kPrintCoreBundleIdentifier[] = "com.apple.print.framework.PrintCore";
constexpr char kPMPrinterCreatePaperInfoListForMenu[] = "PMPrinterCreatePaperInfoListForMenu";
// AppKit versions from which the driver preference reads the PPD and the
// paper-list function is looked up.
constexpr double kDriverPreferencePPDAppKitVersion = 1038.0;
constexpr double kPaperInfoListAppKitVersion = 1138.0;
// The measurement units and the choices of "QARN_OSMsmUnt".
constexpr char kCentimeters[] = "Centimeters";
constexpr char kInches[] = "Inches";
constexpr char kMeasurementUnitCentimetersChoice[] = "0";
constexpr char kMeasurementUnitInchesChoice[] = "1";
// The media default that makes the media choice automatic by default.
constexpr long long kAutoMediaDefaultMedia = 202;
// The bound on nested link steps and preset applications: the rule items of
// both sources plus the floor, never above the ceiling. Settling rule data
// nests at most once per item; cyclic data reaches the bound and fails. The
// ceiling's nesting fits a 512 KB thread stack in a release build.
constexpr std::uint32_t kLinkNestingFloor = 256;
constexpr std::uint32_t kLinkNestingCeiling = 2048;
// The bound on update runs started inside an update. Settling data nests a
// few runs (the user media coordinator writes through the client's setter,
// whose update comes back to the coordinator); rule data that keeps pulling
// a value back nests without end. The bound's nesting fits the stack of a
// sanitizer build.
constexpr std::uint32_t kUpdateNestingLimit = 64;
// The passes that apply something one update run may take. A run that
// comes back to a state it has passed through ends long before, so the
// ceiling only ends a cycle of more than about 20,000 passes, or a walk
// longer than itself. Settling data takes about one pass per choice it
// walks through (1,000 choices, 1,001 passes), and no real PPD has more
// than 802 choices: the ceiling is 80 times that. On the largest real PPD
// (126 options, 7,007 constraints) a pass takes 0.4 to 0.5 ms, so the
// ceiling allows about 30 s.
constexpr std::int64_t kUpdatePassCeiling = 1 << 16;
// The two keys of a constraint condition.
constexpr char kConstraintConditionKeywordsKey[] = "keywords";
constexpr char kConstraintConditionChoicesKey[] = "choices";
}  // namespace data_manager

// What the update loop counts, for the tests and the benchmarks; no client
// sees it.
struct CKAVULCDataManagerUpdateCounters {
    // The passes of the update run that ended last.
    std::int64_t lastRunPasses = 0;
    // Update runs started, nested runs included.
    std::int64_t runsStarted = 0;
    // One keyword's selectable list rebuilt by the pipeline.
    std::int64_t rangeRebuilds = 0;
    // Rule conditions tested on the current values.
    std::int64_t conditionTests = 0;
    // The deepest nesting of update runs reached (1: no run inside a run).
    std::int64_t deepestUpdateNesting = 0;
    // Update runs ended because a pass came back to an earlier state.
    std::int64_t cyclesFound = 0;
};

// The printing framework's paper-list function.
using CKAVULCPMPrinterCreatePaperInfoListForMenuProc = OSStatus (*)(PMPrinter printer, PMPageFormat pageFormat,
                                                                    CFArrayRef* paperList);

// The data manager is the paper size table's way back to the printer
// information, the driver preference's view of the queue's PPD and the
// localisation manager's source: each holds it as a raw pointer, and each is
// a member the data manager releases. The printer status store, its
// converter and the printer media converter read it the same way.
class CKAVULCDataManager : public cf::Object,
                           public CKAVULCPaperSizeTableDataManager,
                           public CKAVULCDriverPreferenceAttributeSource,
                           public CKAVULCLocalizeDataSource,
                           public CKAVULRKFPreferenceDataSource,
                           public CKAVULCPaperSettingsDecisionerDataManager,
                           public CKAVULCPrinterStatusStoreDataManager,
                           public CKAVULCPrinterMediaConverterDataManager {
public:
    static CFTypeID typeID();

    CKAVULCDataManager();
    ~CKAVULCDataManager() override;

    // ---- construction and the full set-up -------------------------------

    // A new data manager set up on the PPD for the system object; none when
    // the set-up fails (status, when given, receives its status).
    static cf::Ref<CKAVULCDataManager*> initWithPPDFileType(CKAVULCPPDFileType* ppdFileType,
                                                             CKAVULCDataManagerSystemFace* system,
                                                             OSStatus* status = nullptr);
    // The 32 set-up steps in order; -50 without a PPD or a system object.
    // A failed set-up leaves an object that no caller may use.
    OSStatus setPPDFileType(CKAVULCPPDFileType* ppdFileType, CKAVULCDataManagerSystemFace* system);

    // The ties to the paper model, captions, the update and the device
    // members; the production ties unless a test sets its own. Not owned.
    const CKAVULCDataManagerServices& services() const noexcept { return mServices; }
    void setServices(const CKAVULCDataManagerServices& services) noexcept { mServices = services; }

    // ---- a copy of another data manager -------------------------------------

    // A new data manager filled from the source for the system object, with
    // the source's ties and readings; none when the copy fails (status, when
    // given, receives its status).
    static cf::Ref<CKAVULCDataManager*> initWithDataManager(CKAVULCDataManager* dataManager,
                                                             CKAVULCDataManagerSystemFace* system,
                                                             OSStatus* status = nullptr);
    // Takes over what the source has read that does not depend on the
    // context (and, when the ink set numbers agree, its plug-in, merged
    // options and paper tables), builds the rest anew and computes the first
    // values and ranges. -50 without a source or a system object.
    OSStatus setDataManager(CKAVULCDataManager* dataManager, CKAVULCDataManagerSystemFace* system);

    // ---- set-up of each member -------------------------------------------
    // Each member-building operation makes a new object and lets the member
    // hold it only when all its calls succeed.

    OSStatus setupPDEVersion();
    OSStatus setupDataManagerCommonInfo();
    OSStatus setupConnectiveMediaSpecInfoManager();
    OSStatus setupDriverPreference();
    OSStatus setupPMPrinterCreatePaperInfoListForMenu();
    OSStatus setupDataManagerWrapperBundle();
    OSStatus setupPaperSourceManager();
    OSStatus setupMachinePluginType();
    OSStatus setupSystemDataConditionManager(CKAVULCDataManagerSystemFace* system);
    OSStatus setupMachinePluginTypeAddition();
    // The merge of the PPD's and the plug-in's options.
    OSStatus setupPPDOptionManager();
    OSStatus setupSupportPrintersList();
    OSStatus setupGlobalSetting();
    OSStatus setupDataRangeManager();
    OSStatus setupDataValueManager(CKAVULCDataManagerSystemFace* system);
    OSStatus setupPreviousDataValueManager(CKAVULCDataManagerSystemFace* system);
    OSStatus setupPrinterInfo();
    OSStatus setupConvertTable();
    OSStatus setupCommandData();
    OSStatus setupCommandSpec();
    OSStatus setupPaperSizeDataManager();
    OSStatus setupLocalizeManager();
    OSStatus setupPresetDataKeywordManager();
    OSStatus setupPaperSettingsDecisioner();
    OSStatus setupRKFPreferenceManager(CKAVULCDataManagerSystemFace* system);
    OSStatus setupPaperSizeTable();
    OSStatus setupOriginalPaperSource();
    OSStatus setupSystemMesurementUnit();
    // Used after the set-up.
    OSStatus setupUserMediaCoordinator();
    // A failure keeps the previous store.
    OSStatus setupPrinterStatusDataManager(CFDictionaryRef printerStatus);

    // ---- storing a value ---------------------------------------------------

    // Stores the choice in the current-value store without linked values.
    OSStatus setDataValueToDataManager(CFStringRef choice, CFStringRef keyword);

    // ---- setting values and the update loop --------------------------------

    // A client's choice: ignored with 0 when the keyword's range offers it
    // neither as a selectable choice nor as any value.
    OSStatus setDataValue(CFStringRef choice, CFStringRef keyword);
    // A client's batch, one update per accepted entry, in PPD option order.
    OSStatus setDataValues(CFDictionaryRef values);
    // The update without a new choice.
    OSStatus initializeDataValuesAndDataRanges();
    OSStatus setDataValuesInternal(CFDictionaryRef values);
    OSStatus setDataValueInternal(CFStringRef choice, CFStringRef keyword);
    // Stores a re-resolved value: extend-item keywords without links.
    OSStatus updateDataValue(CFStringRef choice, CFStringRef keyword);
    // The update the print dialog extension's version selects.
    OSStatus runUpdate(CFStringRef choice, CFStringRef keyword);
    // Keyword-directed: lays the paper out before every pass.
    OSStatus updateDataValuesAndDataRanges(CFStringRef choice, CFStringRef keyword);
    OSStatus updateDataValuesAndDataRanges();
    // One re-resolution pass; count, when given, receives the values applied.
    OSStatus updateDataValues(std::int32_t* count);
    OSStatus updateOptimizePaperSettings();
    // The passes that apply something one update run may take before it
    // fails with -50 (the pass that applies nothing and ends the run is
    // always taken); kUpdatePassCeiling unless set.
    std::int64_t updatePassCeiling() const noexcept { return mUpdatePassCeiling; }
    void setUpdatePassCeiling(std::int64_t ceiling) noexcept { mUpdatePassCeiling = ceiling; }
    // What a pass reads that a pass can change.
    CKAVULCUpdatePassStateSources updatePassStateSources() const;
    const CKAVULCDataManagerUpdateCounters& updateCounters() const noexcept { return mUpdateCounters; }
    void resetUpdateCounters() noexcept { mUpdateCounters = {}; }
    // The rule ties the update calls; the production ties unless a test sets
    // its own. Not owned.
    const CKAVULCDataManagerUpdateRules& updateRules() const noexcept { return mUpdateRules; }
    void setUpdateRules(const CKAVULCDataManagerUpdateRules& rules) noexcept { mUpdateRules = rules; }

    // ---- global settings, installable options and previous values ----------

    // 0 without reading anything when there are neither global nor
    // installable options.
    OSStatus loadGlobalSetting();
    OSStatus saveGlobalSetting();
    OSStatus applyDataValuesFromGlobalData();
    OSStatus applyDataValuesFromGlobalSetting();
    OSStatus applyDataValuesFromInstallableOption();
    OSStatus updatePreviousDataValueManager();
    // Remembers the choice for "InputSlot" and "Duplex"; always 0.
    OSStatus updatePreviousPPDOptionValue(CFStringRef choice, CFStringRef keyword);
    OSStatus updateOriginalPaperSourceData();
    OSStatus resetPresetDataKeywordManager();

    // ---- condition values --------------------------------------------------

    // The page keywords from the page size, then the condition values of the
    // plug-in and the PPD (the PPD's last), then the extend items.
    OSStatus updateConditionDataValues();
    OSStatus updateConditionDataValuesFromAttributeManager(CKAVULCPPDConditionValueAttributeManager* manager);
    OSStatus updateExtendItemConditionDataValues();
    OSStatus updateExtendItemConditionDataValueForKey(CFStringRef keyword,
                                                      CKAVULCPPDExtendItemInfoAttributeManager* manager);

    // ---- range computation -------------------------------------------------

    // The pipeline for every keyword of the current values, in their order.
    OSStatus updateDataRanges();
    // The pipeline of one keyword on the range handed in (stored or a copy).
    OSStatus updateDataRange(CKAVULCDataRange& range, CFStringRef keyword);
    OSStatus updateDataRange(CFStringRef keyword);
    OSStatus updateDataRange(CKAVULCDataRange& range, CFStringRef keyword, CKAVULCSystemDataConditionManager* manager);
    OSStatus updateDataRange(CKAVULCDataRange& range, CFStringRef keyword, CKAVULCPPDUIConstraintManager* manager);
    OSStatus updateDataRange(CKAVULCDataRange& range, CFStringRef keyword,
                             CKAVULCPPDMultiUIConstraintAttributeManager* manager);
    // The user-interface stage, once after an update.
    OSStatus updateUICurrenValueFixedDataRanges();
    OSStatus updateUIDisableRangeFromSystemDataConditionManager(CKAVULCSystemDataConditionManager* manager);
    OSStatus updateUICurrenValueFixedDataRangesFromAttributeManager(
        CKAVULCPPDUICurrentValueFixAttributeManager* manager);
    OSStatus updateUICurrenValueFixedDataRangeForKeyword(CFStringRef keyword);

    // ---- default choice rules ----------------------------------------------

    // The five default rules in order, on the merged options being built.
    OSStatus updateDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager);
    OSStatus updateMediaDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager);
    OSStatus updateAutoCutDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager);
    OSStatus updateNotificationDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager);
    OSStatus updatePauseDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager);
    OSStatus updateHDDOptionDefaultChoice(CKAVULCPPDOptionManager* ppdOptionManager);
    // The media ink selector of the driver preference.
    OSStatus updateMediaInkSetNumberDefault();
    // The paper configuration preset, the PPD's first, else the plug-in's.
    OSStatus updatePaperConfigDefault();
    OSStatus updatePaperConfigDefault(CKAVULCPPDOptionManager* ppdOptionManager, CFStringRef presetKeyword,
                                      CKAVULCPPDPresetAttributeManager* presetManager, bool& isFound);

    // ---- accessors and computed keywords -----------------------------------

    // Members; none while absent.
    CKAVULCDataValueManager* dataValueManager() const noexcept { return mDataValueManagerP.get(); }
    CKAVULCDataValueManager* previousDataValueManager() const noexcept { return mPreviousDataValueManagerP.get(); }
    CKAVULCDataRangeManager* dataRangeManager() const noexcept { return mDataRangeManagerP.get(); }
    CKAVULCPPDFileType* ppdFileType() const noexcept override { return mPPDFileTypeP.get(); }
    CKAVULCSystemDataConditionManager* systemDataConditionManager() const noexcept {
        return mSystemDataConditionManagerP.get();
    }
    CKAVULCConnectiveMediaSpecInfoManager* connectiveMediaSpecInfoManager() const noexcept {
        return mConnectiveMediaSpecInfoManagerP.get();
    }
    CKAVULCMachinePluginType* machinePluginType() const noexcept { return mMachinePluginTypeP.get(); }
    CKAVULCSupportPrintersList* supportPrintersList() const noexcept { return mSupportPrintersListP.get(); }
    CKAVULCConvertTable* convertTable() const noexcept override { return mConvertTableP.get(); }
    CKAVULCCommandData* commandData() const noexcept override { return mCommandDataP.get(); }
    CKAVULCCommandSpec* commandSpec() const noexcept override { return mCommandSpecP.get(); }
    CKAVULCGlobalSetting* globalSetting() const noexcept { return mGlobalSettingP.get(); }
    CKAVULCDriverPreference* driverPreference() const noexcept { return mDriverPreferenceP.get(); }
    CKAVULCPrinterInfo* printerInfo() const noexcept override { return mPrinterInfoP.get(); }
    // The PPD's value string of the keyword, for the driver preference.
    cf::Ref<CFStringRef> valueStringForKeyword(CFStringRef keyword) const override;
    CKAVULCPaperSizeDataManager* paperSizeDataManager() const noexcept override {
        return mPaperSizeDataManagerP.get();
    }
    CKAVULCPaperSizeTable* paperSizeTable() const noexcept { return mPaperSizeTableP.get(); }
    CKAVULCPPDOptionManager* ppdOptionManager() const noexcept { return mPPDOptionManagerP.get(); }
    CKAVULCDataManagerWrapperBundle* dataManagerWrapperBundle() const noexcept {
        return mDataManagerWrapperBundleP.get();
    }
    CKAVULCLocalizeManager* localizeManager() const noexcept { return mLocalizeManagerP.get(); }
    CKAVULCDataManagerCommonInfo* dataManagerCommonInfo() const noexcept { return mDataManagerCommonInfoP.get(); }
    CKAVULCDataKeywordManager* presetDataKeywordManager() const noexcept { return mPresetDataKeywordManagerP.get(); }
    CKAVULCPaperSourceManager* paperSourceManager() const noexcept { return mPaperSourceManagerP.get(); }
    CKAVULCAttributeAnalyzeManager* attributeAnalyzeManager() const noexcept {
        return mAttributeAnalyzeManagerP.get();
    }
    CKAVULCOriginalPaperSource* originalPaperSource() const noexcept { return mOriginalPaperSourceP.get(); }
    CKAVULCUserMediaCoordinator* userMediaCoordinator() const noexcept { return mUserMediaCoordinator.get(); }
    CKAVULCPaperSettingsDecisioner* paperSettingsDecisioner() const noexcept {
        return mPaperSettingsDecisionerP.get();
    }
    CKAVULCPrintRollSwitchDecisioner* printRollSwitchDecisioner() const noexcept {
        return mPrintRollSwitchDecisionerP.get();
    }
    CKAVULCPrinterStatusDataManager* printerStatusDataManager() const noexcept {
        return mPrinterStatusDataManagerP.get();
    }
    CKAVULRKFPreferenceManager* rkfPreferenceManager() const noexcept { return mRKFPreferenceManagerP.get(); }
    CFStringRef inkSet() const noexcept { return mInkSetP.get(); }
    CFStringRef measurementUnit() const noexcept { return mMeasurementUnitP.get(); }
    CFStringRef printerID() const noexcept { return mPrinterIDP.get(); }
    CFStringRef inputSlotValue() const noexcept { return mInputSlotValueP.get(); }
    CFStringRef duplexValue() const noexcept { return mDuplexValueP.get(); }
    std::int32_t clientInfo() const noexcept { return mClientInfo; }
    std::int32_t pdeVersion() const noexcept { return mPDEVersion; }
    OSStatus setClientInfo(std::int32_t clientInfo);
    CKAVULCPMPrinterCreatePaperInfoListForMenuProc pmPrinterCreatePaperInfoListForMenu() const noexcept {
        return mPMPrinterCreatePaperInfoListForMenuP;
    }
    bool isUpdateOutputPaperSizeOnSetPaperSize() const noexcept { return mIsUpdateOutputPaperSizeOnSetPaperSize; }
    bool isUpdatedZoomPercentage() const noexcept { return mIsUpdatedZoomPercentage; }
    // The data manager keeps no change or constraint log: always none.
    CKAVULCPPDChangedLogManager* ppdChangedLogManager() const noexcept { return nullptr; }
    CKAVULCPPDConstraintLogManager* ppdConstraintLogManager() const noexcept { return nullptr; }
    CKAVULCPPDChangedLog* ppdChangedLogItem() const noexcept { return nullptr; }

    // Values and defaults of a keyword; none when unknown. A stored "@@"
    // reads as "" ("QARN_LbCI": the cut interval); a keyword the store does
    // not hold may be computed.
    cf::Ref<CFStringRef> dataValueForKeyword(CFStringRef keyword) const override;
    cf::Ref<CFStringRef> defaultValueForKeyword(CFStringRef keyword) const;
    cf::Ref<CFStringRef> markedValueForKeyword(CFStringRef keyword) const;
    // A new dictionary of every option's default, the global setting's
    // choices over it; -50 and the out untouched on a failure.
    OSStatus defaultDataDictionary(cf::Ref<CFMutableDictionaryRef>& defaultDatas) const;
    // Ranges of a keyword; none when it has no range. The all and the
    // selectable list of an any-value range are the plug-in's bounds under
    // keyword + "_MinMax" when it has them.
    CKAVULCDataRange* nsDataRangeForKeyword(CFStringRef keyword) const;
    CFArrayRef deviceAllDataRangeForKeyword(CFStringRef keyword) const;
    cf::Ref<CFArrayRef> allDataRangeForKeyword(CFStringRef keyword) const override;
    cf::Ref<CFArrayRef> dataRangeForKeyword(CFStringRef keyword) const;
    // Conditions on the current values (computed keywords take part); an
    // empty choice matches anything.
    bool isContainedConditionValues(CFArrayRef values, CFArrayRef keys) const;
    bool isContainedConditionValue(CFStringRef value, CFStringRef key) const;
    // Whether every keyword's range may take its choice now.
    bool isEnabledCondition(CFDictionaryRef condition) const;
    // Computed keywords; each answers its fallback on a failure inside.
    bool isRotationAngle() const;
    cf::Ref<CFStringRef> rotationAngle() const;
    // Never "0"; a marked ink set found in the PPD is kept.
    cf::Ref<CFStringRef> inkSetNumber() const;
    cf::Ref<CFStringRef> doubleSideUnitState() const;
    // None when the paper model cannot classify the current paper.
    cf::Ref<CFStringRef> paperSizeType() const;
    cf::Ref<CFStringRef> utilityInfo() const;
    cf::Ref<CFStringRef> rollPaperSource() const;
    cf::Ref<CFStringRef> currentPaperInfoDataValue() const;
    cf::Ref<CFStringRef> currentPrintRollSwitchValue() const;
    cf::Ref<CFStringRef> currentFeedSourceMatchSize() const;
    cf::Ref<CFStringRef> previousRollPaperSource() const;
    cf::Ref<CFStringRef> cutInterval() const;
    cf::Ref<CFStringRef> printerStatusJudgmentInfoRollfunction() const;
    // Printer status and driver. Without a printer status the answer is
    // none and the status 0.
    OSStatus printerStatusDataInfoForMassage(std::uint64_t question, CFDictionaryRef infoParam,
                                             cf::Ref<CFDictionaryRef>& infoData) const;
    bool isSupportPrinterStatusApply() const;
    bool isKolbrinDriver() const;

    // What the computed keywords read of the paper model and of the members
    // made from printer reports; the production readings unless a test sets
    // its own.
    // Not owned: a test that installs its own keeps them alive.
    CKAVULCDataManagerPaperReadings& paperReadings() const noexcept { return *mPaperReadingsP; }
    CKAVULCDataManagerDeviceReadings& deviceReadings() const noexcept { return *mDeviceReadingsP; }
    void setReadings(CKAVULCDataManagerPaperReadings& paper, CKAVULCDataManagerDeviceReadings& device) noexcept {
        mPaperReadingsP = &paper;
        mDeviceReadingsP = &device;
    }

    // ---- media utilities -----------------------------------------------------

    // The machine plug-in's media-group rule ("QARN_MdGropID"), or none.
    CKAVULCPPDConditionValueAttribute* mediaGroupIDConditionValueAttribute() const;
    cf::Ref<CFStringRef> baseMediaWithCurrentSetting() const;
    cf::Ref<CFStringRef> baseMediaOfGroupWithCurrentSetting() const;
    // Each out is written only when passed; none when the media has no
    // group or the group no other media.
    OSStatus groupedMediaWithMedia(CFStringRef media, cf::Ref<CFStringRef>* mediaGroup,
                                   cf::Ref<CFArrayRef>* groupedMediaArray) const override;
    // "Centimeters" or "Inches", by the locale's metric flag.
    static cf::Ref<CFStringRef> getAppleMeasurementUnits();
    // The driver media of a printer-reported media identifier; the out is
    // always written (all bits set and -50 when nothing matches).
    OSStatus getMediaIDFromMIMediaID(std::uint16_t miMediaID, std::uint32_t& mediaID) const override;
    OSStatus getMediaIDFromMediaTQXID(std::uint32_t tqxMediaID, std::uint32_t& mediaID) const override;

    // ---- output custom papers ----------------------------------------------

    OSStatus setupOutputCustomPapers(CKAVULCPPDOptionManager* ppdOptionManager);
    OSStatus setupOutputCustomPapersDataRangeManager(CKAVULCDataRangeManager* dataRangeManager);
    OSStatus setupOutputPaperDataValue(CFStringRef outputPaper);
    OSStatus setupOutputPaperDataValueWithBeforeOutputPaper(CFStringRef beforeOutputPaper, CFStringRef paperName,
                                                            CFStringRef paperSize);

    // ---- custom paper list of the printing system --------------------------

    // Left untouched for print dialog extension versions other than 2 and 12.
    OSStatus customPaperInfoDictionary(cf::Ref<CFMutableDictionaryRef>& customPaperInfo);
    OSStatus addCustomPaperInfoDictionaryFromPMPaperInfoMenuItems(CFArrayRef menuItems,
                                                                  CFMutableDictionaryRef customPaperInfo);
    OSStatus customPaperInfoFromPMPaperInfoMenuItem(CFTypeRef menuItem, cf::Ref<CFMutableDictionaryRef>& customPaperInfo);

    // ---- paper and media ranges ----------------------------------------------
    // Each filter rebuilds the range of its own keyword and does nothing
    // (0) for any other; the first failing edit or value change ends it.

    OSStatus updatePaperSourceDataRange(CKAVULCDataRange* range, CFStringRef keyword);
    OSStatus updateBorderlessPrintingDataRange(CKAVULCDataRange* range, CFStringRef keyword);
    OSStatus updateOutputPaperInfoDataRange(CKAVULCDataRange* range, CFStringRef keyword);
    OSStatus updateRollFitSideDataRange(CKAVULCDataRange* range, CFStringRef keyword);
    OSStatus updateExpandPurposeDataRange(CKAVULCDataRange* range, CFStringRef keyword);
    // Moves a current "0" to "16" with linked values.
    OSStatus updateFeedSourceDataRange(CKAVULCDataRange* range, CFStringRef keyword);
    OSStatus updateUserMediaDataRange(CKAVULCDataRange* range, CFStringRef keyword);
    // Moves a current "41" off with linked values.
    OSStatus updateOutputSizeSettingDataRange(CKAVULCDataRange* range, CFStringRef keyword);
    // Every stored keyword with extend items: the PPD's when it knows the
    // keyword, else the plug-in's.
    OSStatus updateExtendItemDataRanges();
    OSStatus updateExtendItemDataRangeForKey(CFStringRef keyword, CKAVULCPPDExtendItemInfoAttributeManager* manager);
    // The opener's and the converter's resets after an update.
    OSStatus updatePaperSourceDataRangeForQARNOpener();
    // -50 for a driver paper name of the current source without a size code.
    OSStatus updatePaperSizeDataRangeForQARNOpener();

    // ---- paper-derived values ------------------------------------------------
    // Written with the store's raw setter; a keyword the store does not
    // hold is skipped.

    OSStatus updateDataValueForPrinterPreview();
    OSStatus updateRotationAngle();
    OSStatus updateOutputPaperAspectRatio();
    OSStatus updateMatchWidth();
    OSStatus updateMatchSizeCustomPaper();
    OSStatus updateMatchSizeBoxCustomPaper();
    // Rescales "QARN_ESizePer" after a paper change; papers in points.
    OSStatus updateZoomPercentageWithBeforePaper(const PMRect& beforePaper, const PMRect& afterPaper);
    // An incoming output-paper choice: replaced by the all list's match or
    // the current paper's name; for the converter added to the range.
    OSStatus replacedOutputPaperInfoDataValue(cf::Ref<CFStringRef>& choice, CFStringRef keyword);
    OSStatus appendOutputPaperInfoDataRange(const cf::Ref<CFStringRef>& choice, CFStringRef keyword);
    // A printer status for the roll switch decision (-50 when none can be
    // made) and for the paper settings, each followed by an update.
    OSStatus setDicisionPrinterPreviewPrinterStatus(CFDictionaryRef printerStatus);
    OSStatus setOptimizePaperSettingsPrinterStatus(CFDictionaryRef printerStatus);

    // ---- linked values -----------------------------------------------------
    // Every operation ends at the first failing store, lookup or nested step
    // and keeps what was stored before it; -50 past the nesting bound.

    // Stores the choice, then propagates it even when it did not change.
    OSStatus setDataValueAndUpdateLinkedValue(CFStringRef choice, CFStringRef keyword);
    // Every pair in the dictionary's order; empty choices apply their
    // presets afterwards, in that order.
    OSStatus setDataValuesAndUpdateLinkedValue(CFDictionaryRef values);
    // The propagation of a pair already stored: page-size coupling, link
    // values of the PPD and the plug-in, links with previous condition,
    // roll-paper presets, colour circle, extend items, the client kind.
    OSStatus updateLinkedValue(CFStringRef choice, CFStringRef keyword);
    OSStatus updateLinkedValue(CFStringRef choice, CFStringRef keyword, CKAVULCPPDLinkValueAttributeManager* manager);
    OSStatus updateLinkValueWithPreviousConditionValue(CFStringRef choice, CFStringRef keyword);
    OSStatus updateLinkValueWithPreviousConditionValue(
        CFStringRef choice, CFStringRef keyword, CKAVULCPPDLinkValueWithPreviousConditionAttributeManager* manager);
    // The choice is not read: the roll-paper state decides.
    OSStatus updatePaperSourceExtraLinkedValue(CFStringRef choice, CFStringRef keyword);
    OSStatus updateTYKOColorCircleLinkedValue(CFStringRef choice, CFStringRef keyword);
    // The PPD's extend items when it knows the keyword, else the plug-in's.
    OSStatus updateExtendItemLinkedValue(CFStringRef choice, CFStringRef keyword);
    OSStatus updateExtendItemLinkedValue(CFStringRef choice, CFStringRef keyword,
                                         CKAVULCPPDExtendItemInfoAttributeManager* manager);
    // Stores the context's real client kind under "QARNClientInfo".
    OSStatus updateClientInfoDataValue();
    // The current bound on nested link steps and preset applications.
    std::uint32_t linkNestingLimit() const;

    // ---- presets and constrained values ------------------------------------

    // The matching variant of the PPD's preset, else of the plug-in's; a
    // preset without a keyword order or without a matching variant changes
    // nothing (0). -50 when a keyword of the order has no value.
    OSStatus setQARNPresetAdjustCurrentSetting(CFStringRef presetKeyword);
    OSStatus setQARNPresetAdjustCurrentSetting(CFStringRef presetKeyword, CKAVULCPPDPresetAttributeManager* manager,
                                               bool& isFound);
    // The pairs in order, as many as the shorter list has; an empty choice
    // applies the preset its keyword names at that place.
    OSStatus setPresetDataValues(CFArrayRef choices, CFArrayRef keywords);
    // Every non-empty choice in the dictionary's order, then the presets of
    // the empty ones.
    OSStatus setPresetDataValues(CFDictionaryRef values);
    // The keyword order of the PPD, else of the plug-in, else none; always 0.
    OSStatus presetKeywordOrderKeywords(CFStringRef presetKeyword, cf::Ref<CFArrayRef>& keywords) const;
    // The values of the variant that `condition` (keyword to choice; none
    // acts as empty) selects, from the PPD, else the plug-in; none when
    // neither has it. Each source builds the spec from its own order.
    OSStatus presetDataValues(CFStringRef presetKeyword, CFDictionaryRef condition,
                              cf::Ref<CFDictionaryRef>& values) const;
    // The first rule of the keyword whose condition holds now; none on any
    // failure.
    CKAVULCPPDConstrainedValueAttribute* constrainedValueAttributeForKeyword(
        CFStringRef keyword, CKAVULCPPDConstrainedValueAttributeManager* manager) const;
    CKAVULCPPDConstrainedValueAttribute* constrainedValueAttributeForKeyword(CFStringRef keyword) const;
    // The holding rule's choice; for "QARN_PSrc" without one the default
    // paper source unless it is empty; else none.
    cf::Ref<CFStringRef> constrainedValueForKeyword(CFStringRef keyword) const;
    cf::Ref<CFDictionaryRef> constrainedLinkValuesForKeyword(CFStringRef keyword) const;

    // ---- what-if ranges and constraint conditions --------------------------
    // Neither reads nor changes the current values and ranges.

    // The choices of key, in its all list's order, that the constraints
    // leave while option has the given choice; -50 for a key that is no
    // option. The out is set only on success.
    OSStatus dataSpecRangeForKey(CFStringRef key, CFStringRef option, CFStringRef optionChoice,
                                 cf::Ref<CFArrayRef>& dataSpecRange) const;
    OSStatus updateDataSpecRange(CKAVULCDataRange& range, CFStringRef key, CFStringRef option, CFStringRef optionChoice,
                                 const CKAVULCPPDUIConstraintManager* manager) const;
    OSStatus updateDataSpecRange(CKAVULCDataRange& range, CFStringRef key, CFStringRef option, CFStringRef optionChoice,
                                 const CKAVULCPPDMultiUIConstraintAttributeManager* manager) const;
    bool isContainedDataSpecRangeConditionValue(CFStringRef choice, CFStringRef keyword, CFStringRef option,
                                                CFStringRef optionChoice) const;
    // The rule's first pair is the condition, and it has no other pair or
    // its client-info pair matches the client kind.
    bool isContainedDataSpecRangeConditionValues(CFArrayRef choices, CFArrayRef keywords, CFStringRef option,
                                                 CFStringRef optionChoice) const;
    // The first "QARNClientInfo" pair names the client kind; false without one.
    bool isMatchedClientInfoCondition(CFArrayRef choices, CFArrayRef keywords) const;
    // The conditions ("keywords", "choices") of the constraints that forbid
    // the choice of key and name containsKey with containsChoice: the PPD's
    // own, then the PPD's and the plug-in's multi-option constraints; -50
    // for a key that is no option.
    OSStatus constraintConditionsForKey(CFStringRef key, CFStringRef choice, CFStringRef containsKey,
                                        CFStringRef containsChoice, cf::Ref<CFArrayRef>& conditions) const;
    OSStatus updateConstraintConditions(CFMutableArrayRef conditions, CFStringRef key, CFStringRef choice,
                                        CFStringRef containsKey, CFStringRef containsChoice,
                                        const CKAVULCPPDUIConstraintManager* manager) const;
    OSStatus updateConstraintConditions(CFMutableArrayRef conditions, CFStringRef key, CFStringRef choice,
                                        CFStringRef containsKey, CFStringRef containsChoice,
                                        const CKAVULCPPDMultiUIConstraintAttributeManager* manager) const;
    bool isContainsConstraintCondition(CFStringRef containsKey, CFStringRef containsChoice,
                                       const CKAVULCPPDUIConstraint* constraint) const;
    bool isContainsConstraintCondition(CFStringRef containsKey, CFStringRef containsChoice,
                                       const CKAVULCPPDMultiUIConstraintAttribute* constraint) const;

    // ---- what the printer status store and the converters read ------------

    cf::Ref<CFStringRef> machinePluginValueString(CFStringRef keyword) const override;
    bool hasDataRange(CFStringRef keyword) const override;
    bool isAvailableDataValue(CFStringRef keyword, CFStringRef value) const override;
    std::int32_t paperSourcePaperType(CFStringRef paperSource) const override;
    std::int32_t paperSourcePaperType(CFStringRef paperSource, CFStringRef feedSource) const override;
    cf::Ref<CFStringRef> ppdChoiceCode(CFStringRef keyword, CFStringRef choice) const override;
    const CKAVULCDriverDataFromPrinterStatusConverterDataManager* driverDataConverterDataManager()
        const noexcept override {
        return this;
    }

    // ---- what the localisation manager reads --------------------------------

    CKAVULCLocalizeRuleManagers localizeRuleManagers(CKAVULCLocalizeOrigin origin) const override;
    OSStatus localizeDeviceID(cf::Ref<CFStringRef>& deviceID) const override;
    OSStatus localizeOptionText(CFStringRef keyword, CFStringRef choice, bool& isOptionFound,
                                cf::Ref<CFStringRef>& text) const override;
    cf::Ref<CFDictionaryRef> localizeCurrentValues() const override;
    cf::Ref<CFArrayRef> localizeAllChoices(CFStringRef keyword) const override;
    OSStatus localizeWhatIfRange(CFStringRef key, CFStringRef option, CFStringRef choice,
                                 cf::Ref<CFArrayRef>& range) const override;
    OSStatus localizePageSizeCode(CFStringRef paperName, cf::Ref<CFStringRef>& pageSize) const override;
    cf::Ref<CFStringRef> localizeUtilityInfo() const override;
    cf::Ref<CFStringRef> localizeInternalKeyword(CFStringRef keyword) const override;
    bool localizeHoldsPlaceholderMark(CFStringRef string) const override;

    // ---- the disc-publisher preference manager's source ------------------

    OSStatus rkfModelName(cf::Ref<CFStringRef>& modelName) const override;
    cf::Ref<CFArrayRef> rkfMergedOptionKeywords() const override;
    OSStatus rkfUpdateDefaultChoice(CFStringRef keyword, CFStringRef choice) override;
    cf::Ref<CFStringRef> rkfChoiceLabel(CFStringRef keyword, CFStringRef choice) const override;
    cf::Ref<CFStringRef> rkfCurrentValue(CFStringRef keyword) const override;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    // ---- the raising forms of the linked values and presets; the public
    // operations are their boundaries.
    void setAndPropagate(CFStringRef choice, CFStringRef keyword);
    void propagate(CFStringRef choice, CFStringRef keyword);
    void propagatePageSize(CFStringRef choice);
    void propagateLinkValues(CFStringRef choice, CFStringRef keyword, CKAVULCPPDLinkValueAttributeManager* manager);
    void propagateLinksWithPreviousCondition(CFStringRef choice, CFStringRef keyword,
                                             CKAVULCPPDLinkValueWithPreviousConditionAttributeManager* manager);
    void propagatePaperSourceExtra(CFStringRef keyword);
    void propagateColorCircle(CFStringRef choice, CFStringRef keyword);
    void propagateExtendItem(CFStringRef choice, CFStringRef keyword, CKAVULCPPDExtendItemInfoAttributeManager* manager);
    // The link-to items of a rule or rule line, in order.
    template <class Rule>
    void applyLinkToItems(const Rule& rule);
    void setDataValuesWithPropagation(CFDictionaryRef values);
    void applyPreset(CFStringRef presetKeyword);
    // The manager's variant of the preset for the current values of its
    // keyword order; none without an order or a matching variant, -50 raised
    // for a keyword of the order without a value.
    cf::Ref<CKAVULCPPDPresetAttribute*> presetVariantForCurrentValues(CFStringRef presetKeyword,
                                                                      CKAVULCPPDPresetAttributeManager* manager) const;
    bool applyPresetFrom(CFStringRef presetKeyword, CKAVULCPPDPresetAttributeManager* manager);
    void storePresetValues(CFArrayRef choices, CFArrayRef keywords);
    void storePresetValue(CFStringRef choice, CFStringRef keyword);
    void storePresetDictionary(CFDictionaryRef values);
    // The choices a what-if range loses, gathered so that the range is
    // narrowed in one pass.
    struct SpecRangeRemovals;
    template <class Manager>
    OSStatus narrowSpecRange(CKAVULCDataRange& range, CFStringRef key, CFStringRef option, CFStringRef optionChoice,
                             const Manager* manager) const;
    void collectSpecRangeRemovals(SpecRangeRemovals& removals, CFStringRef key, CFStringRef option,
                                  CFStringRef optionChoice, const CKAVULCPPDUIConstraintManager* manager) const;
    void collectSpecRangeRemovals(SpecRangeRemovals& removals, CFStringRef key, CFStringRef option,
                                  CFStringRef optionChoice,
                                  const CKAVULCPPDMultiUIConstraintAttributeManager* manager) const;
    // The ink set number as the range set-up takes it; 0 when it is no
    // decimal number.
    std::int32_t inkSetNumberValue() const;

    // One level of link or preset nesting for as long as it lives; raises
    // -50 past the bound.
    class LinkNestingScope {
    public:
        explicit LinkNestingScope(CKAVULCDataManager& dataManager);
        ~LinkNestingScope() { --mDataManager.mLinkNestingDepth; }
        LinkNestingScope(const LinkNestingScope&) = delete;
        LinkNestingScope& operator=(const LinkNestingScope&) = delete;

    private:
        CKAVULCDataManager& mDataManager;
    };
    // One update run under way for as long as it lives; raises -50 past the
    // bound on nested runs.
    class UpdateNestingScope {
    public:
        explicit UpdateNestingScope(CKAVULCDataManager& dataManager);
        ~UpdateNestingScope() { --mDataManager.mUpdateNestingDepth; }
        UpdateNestingScope(const UpdateNestingScope&) = delete;
        UpdateNestingScope& operator=(const UpdateNestingScope&) = delete;

    private:
        CKAVULCDataManager& mDataManager;
    };
    // A global or installable option's choice, written when a fresh copy of
    // its range, recomputed now, admits it.
    OSStatus applyStoredChoice(CFStringRef keyword, CFStringRef choice);
    // One update run: passes until one applies nothing; -50 once a pass
    // comes back to an earlier state of the run or past the ceiling.
    template <class Pass>
    OSStatus runPasses(Pass&& pass);

    // ---- what the set-up steps read of the PPD; each raises -50 when the
    // data manager has no PPD.
    CKAVULCPPDFileType& requiredPPDFileType() const;
    // The PPD's value of the attribute, or none.
    cf::Ref<CFStringRef> ppdValueString(const char* keyword) const;
    // The PPD's "QARNDriverBasePath"; -50 when it has none.
    cf::Ref<CFStringRef> requiredDriverBasePath() const;
    // The PPD's "QARNMachineBundleName", or none.
    cf::Ref<CFStringRef> machineBundleName() const;

    cf::Ref<CKAVULCDataValueManager*> mDataValueManagerP;
    cf::Ref<CKAVULCDataValueManager*> mPreviousDataValueManagerP;
    cf::Ref<CKAVULCDataRangeManager*> mDataRangeManagerP;
    cf::Ref<CKAVULCPPDFileType*> mPPDFileTypeP;
    cf::Ref<CKAVULCMachinePluginType*> mMachinePluginTypeP;
    cf::Ref<CKAVULCSupportPrintersList*> mSupportPrintersListP;
    cf::Ref<CKAVULCConvertTable*> mConvertTableP;
    cf::Ref<CKAVULCCommandData*> mCommandDataP;
    cf::Ref<CKAVULCCommandSpec*> mCommandSpecP;
    // Present exactly for client kinds 1 and 2.
    cf::Ref<CKAVULCGlobalSetting*> mGlobalSettingP;
    cf::Ref<CKAVULCSystemDataConditionManager*> mSystemDataConditionManagerP;
    cf::Ref<CKAVULCConnectiveMediaSpecInfoManager*> mConnectiveMediaSpecInfoManagerP;
    // May stay absent.
    cf::Ref<CKAVULCDriverPreference*> mDriverPreferenceP;
    cf::Ref<CKAVULCPrinterInfo*> mPrinterInfoP;
    cf::Ref<CKAVULCPaperSizeDataManager*> mPaperSizeDataManagerP;
    // May stay absent; points back at the data manager that holds it.
    cf::Ref<CKAVULCPaperSizeTable*> mPaperSizeTableP;
    // May stay absent.
    cf::Ref<CKAVULCOriginalPaperSource*> mOriginalPaperSourceP;
    cf::Ref<CKAVULCPPDOptionManager*> mPPDOptionManagerP;
    cf::Ref<CKAVULCDataManagerWrapperBundle*> mDataManagerWrapperBundleP;
    cf::Ref<CKAVULCLocalizeManager*> mLocalizeManagerP;
    cf::Ref<CKAVULCDataManagerCommonInfo*> mDataManagerCommonInfoP;
    cf::Ref<CKAVULCDataKeywordManager*> mPresetDataKeywordManagerP;
    cf::Ref<CKAVULCPaperSourceManager*> mPaperSourceManagerP;
    // The context's cache, shared with the system object.
    cf::Ref<CKAVULCAttributeAnalyzeManager*> mAttributeAnalyzeManagerP;
    cf::Ref<CKAVULCPrintRollSwitchDecisioner*> mPrintRollSwitchDecisionerP;
    // Present exactly when the current values hold "QARN_IsMedAut".
    cf::Ref<CKAVULCPaperSettingsDecisioner*> mPaperSettingsDecisionerP;
    // Only when the option "QARN_UserMedi" exists.
    cf::Ref<CKAVULCUserMediaCoordinator*> mUserMediaCoordinator;
    cf::Ref<CKAVULCPrinterStatusDataManager*> mPrinterStatusDataManagerP;
    // Also set by the first inkSetNumber that finds a marked ink set.
    mutable cf::Ref<CFStringRef> mInkSetP;
    cf::Ref<CFStringRef> mInputSlotValueP;
    cf::Ref<CFStringRef> mDuplexValueP;
    std::int32_t mClientInfo;
    std::int32_t mPDEVersion;
    bool mIsUpdateOutputPaperSizeOnSetPaperSize;
    bool mIsUpdatedZoomPercentage;
    cf::Ref<CFStringRef> mPrinterIDP;
    CKAVULCPMPrinterCreatePaperInfoListForMenuProc mPMPrinterCreatePaperInfoListForMenuP;
    // Disc-publisher drivers only.
    cf::Ref<CKAVULRKFPreferenceManager*> mRKFPreferenceManagerP;
    cf::Ref<CFStringRef> mMeasurementUnitP;

    // The link steps and preset applications under way, and the bound of
    // the outermost one.
    std::uint32_t mLinkNestingDepth = 0;
    std::uint32_t mLinkNestingLimit = 0;
    // The update runs under way.
    std::uint32_t mUpdateNestingDepth = 0;
    std::int64_t mUpdatePassCeiling = data_manager::kUpdatePassCeiling;

    CKAVULCDataManagerServices mServices;
    CKAVULCDataManagerUpdateRules mUpdateRules = CKAVULCDataManagerUpdateRules::production();
    mutable CKAVULCDataManagerUpdateCounters mUpdateCounters;
    CKAVULCDataManagerPaperReadings* mPaperReadingsP = &CKAVULCDataManagerPaperReadings::production();
    CKAVULCDataManagerDeviceReadings* mDeviceReadingsP = &CKAVULCDataManagerDeviceReadings::production();
};
