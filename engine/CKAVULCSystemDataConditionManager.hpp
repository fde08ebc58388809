// CKAVULCSystemDataConditionManager.hpp - the system data conditions that
// hold for one data manager: the common information table's entries whose
// tests (AppKit version, client kind, market, help category, options
// present or absent, driver system) all pass for the queue's PPD and the
// machine plug-in, filed by operation and option, filtered once.
#pragma once

#include "Support/Status.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>

#include <cstdint>

class CKAVULCDataManagerCommonInfo;
class CKAVULCMachinePluginType;
class CKAVULCPPDFileType;

// The PPD attribute the filter compares with an entry's "PDECategory" (the
// "Market" one is attribute_names::kQARNMarket).
constexpr char kQARNHelpCategory[] = "QARNHelpCategory";

// What an entry asks of the setting engine, by its "Operation".
enum CKAVULCSystemDataConditionOperation : std::int32_t {
    kSystemDataConditionRemoveAllDataRange = 1,
    kSystemDataConditionDataDisableRange = 2,
    kSystemDataConditionUIDisableRange = 3,
    kSystemDataConditionUnsupportOption = 4,
    kSystemDataConditionPPDDescription = 5,
    kSystemDataConditionPresetDataOption = 6,
    kSystemDataConditionOSProvidedOption = 7,
};

// How an entry's "AppKitVersionNumber" bounds the system's version.
enum CKAVULCAppKitVersionCondition : std::int32_t {
    kAppKitVersionNoTest = 0,
    kAppKitVersionLess = 1,
    kAppKitVersionLessOrEqual = 2,
    kAppKitVersionGreaterOrEqual = 3,
    kAppKitVersionGreater = 4,
};

class CKAVULCSystemDataConditionManager : public cf::Object {
public:
    static CFTypeID typeID();

    CKAVULCSystemDataConditionManager();
    ~CKAVULCSystemDataConditionManager() override;

    // Loads a table of its own and filters it; on a failure the manager
    // keeps what it held. The plug-in source may be none.
    OSStatus setPPDFileType(CKAVULCPPDFileType* ppdFileType, CKAVULCMachinePluginType* machinePluginType,
                            std::int32_t clientInfo);
    // The filter: operation key to option to the kept items of both, in
    // the order of the list. -50 for a kept entry without "Option".
    OSStatus conditionsWithDataManagerCommonInfo(const CKAVULCDataManagerCommonInfo* commonInfo,
                                                 CKAVULCPPDFileType* ppdFileType,
                                                 CKAVULCMachinePluginType* machinePluginType,
                                                 std::int32_t clientInfo,
                                                 cf::Ref<CFMutableDictionaryRef>* conditions) const;

    // ---- look-ups: none when nothing is kept (or on any failure inside).
    // Options are walked in the order of their first entry in the list.
    // Every kept item of the operation.
    cf::Ref<CFArrayRef> systemDataConditionsForOperation(std::int32_t operation) const;
    // The "Choice" of each kept item of the operation and option; none also
    // when one of those items has no "Choice".
    cf::Ref<CFArrayRef> systemDataConditionValuesForOperation(std::int32_t operation, CFTypeRef option) const;
    // The "Option" of each kept item of the operation, once per item.
    cf::Ref<CFArrayRef> systemDataConditionOptionsForOperation(std::int32_t operation) const;

    // True when every keyword is an option of the PPD or else of the
    // plug-in; false for an empty list or anything that is no list of strings.
    static bool isAvailableOptions(CFTypeRef options, CKAVULCPPDFileType* ppdFileType,
                                   CKAVULCMachinePluginType* machinePluginType) noexcept;
    // True when no keyword is an option of either; false as above.
    static bool isUnavailableOptions(CFTypeRef options, CKAVULCPPDFileType* ppdFileType,
                                     CKAVULCMachinePluginType* machinePluginType) noexcept;
    // "1" to "7" for the operations, "0" for any other number.
    static cf::Ref<CFStringRef> operationKeyForOperation(std::int32_t operation);

    // ---- AccessorMethod
    std::int32_t clientInfo() const noexcept { return mClientInfo; }
    CFDictionaryRef dataConditions() const noexcept { return mDataConditionsP.get(); }
    cf::Ref<CFArrayRef> removeAllDataRangeSystemDataConditions() const;
    cf::Ref<CFArrayRef> dataDisableRangeSystemDataConditions() const;
    cf::Ref<CFArrayRef> uiDisableRangeSystemDataConditions() const;
    cf::Ref<CFArrayRef> unsupportOptionSystemDataConditionOptions() const;
    cf::Ref<CFArrayRef> osProvidedOptionSystemDataConditionOptions() const;
    cf::Ref<CFArrayRef> removeAllDataRangeSystemDataConditionValues(CFTypeRef option) const;
    cf::Ref<CFArrayRef> dataDisableRangeSystemDataConditionValues(CFTypeRef option) const;
    cf::Ref<CFArrayRef> uiDisableRangeSystemDataConditionValues(CFTypeRef option) const;
    // Attribute lines for the machine plug-in's run-time additions.
    cf::Ref<CFArrayRef> systemDataConditionPPDDescriptions() const;
    cf::Ref<CFArrayRef> systemDataConditionPresetDataOptions() const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    // The option groups of one operation, or none.
    CFDictionaryRef groupForOperation(std::int32_t operation) const;

    std::int32_t mClientInfo;
    cf::Ref<CFMutableDictionaryRef> mDataConditionsP;
};
