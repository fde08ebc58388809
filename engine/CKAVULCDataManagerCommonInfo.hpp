// CKAVULCDataManagerCommonInfo.hpp - the driver-wide common information
// table of the library's own bundle: the option lists that the setting
// engine, the global setting, the paper logic and the handlers treat in a
// special way, and the system data condition entries.
//
// Every accessor answers the stored object itself (not transferred), or
// none when nothing is loaded, the key is missing or its value is of
// another kind; after a successful load nothing here fails.
#pragma once

#include "resources/CKAVULCPreference.hpp"

#include <cstdint>

constexpr char kDataManagerCommonInfoResourceName[] = "DataManagerCommonInfo";
constexpr char kDataManagerCommonInfoResourceType[] = "plist";

// The table's keys.
constexpr char kCommonInfoDefaultSettingOptionsKey[] = "DefaultSettingOptions";
constexpr char kCommonInfoGlobalSettingOptionsKey[] = "GlobalSettingOptions";
constexpr char kCommonInfoMediaSpecRangeOptionsKey[] = "MediaSpecRangeOptions";
constexpr char kCommonInfoPageSizeSpecRangeOptionsKey[] = "PageSizeSpecRangeOptions";
constexpr char kCommonInfoMediaSpecRangeFromConditionValueOptionsKey[] = "MediaSpecRangeFromConditionValueOptions";
constexpr char kCommonInfoConnectiveMediaSpecRangeOptionsKey[] = "ConnectiveMediaSpecRangeOptions";
constexpr char kCommonInfoDirectDataRangeOptionsKey[] = "DirectDataRangeOptions";
constexpr char kCommonInfoDoubleValueRangeSupportOptionsKey[] = "DoubleValueRangeSupportOptions";
constexpr char kCommonInfoSystemDataConditionKey[] = "SystemDataCondition";
constexpr char kCommonInfoForceConstrainedValueConditionKey[] = "ForceConstrainedValueCondition";
constexpr char kCommonInfoForceEnabledDataValueKey[] = "ForceEnabledDataValue";
constexpr char kCommonInfoConditionDataForceSetDataKey[] = "ConditionDataForceSetData";
constexpr char kCommonInfoUpdatePaperSourceExtraLinkedValueOptionsKey[] = "UpdatePaperSourceExtraLinkedValueOptions";

// The keys of one "ConnectiveMediaSpecRangeOptions" entry.
constexpr char kCommonInfoConnectiveOptionKey[] = "OptionKey";
constexpr char kCommonInfoConnectiveMainKey[] = "MainKey";
constexpr char kCommonInfoConnectiveConnectiveKey[] = "ConnectiveKey";

class CKAVULCDataManagerCommonInfo : public CKAVULCPreference {
public:
    static CFTypeID typeID();

    CKAVULCDataManagerCommonInfo();
    ~CKAVULCDataManagerCommonInfo() override;

    // ---- PreferenceMethod
    // -50 when the bundle wrapper cannot be made; else the load's status
    // (a missing table among them), the previous root kept on a failure.
    OSStatus loadDataManagerCommonInfo();
    CFDictionaryRef dataManagerCommonInfo() const noexcept;
    CFArrayRef defaultSettingOptions() const noexcept;
    CFArrayRef globalSettingOptions() const noexcept;
    CFArrayRef mediaSpecRangeOptions() const noexcept;
    CFArrayRef pageSizeSpecRangeOptions() const noexcept;
    CFArrayRef mediaSpecRangeFromConditionValueOptions() const noexcept;
    CFArrayRef connectiveMediaSpecRangeOptions() const noexcept;
    CFArrayRef directDataRangeOptions() const noexcept;
    CFArrayRef doubleValueRangeSupportOptions() const noexcept;
    CFArrayRef systemDataCondition() const noexcept;
    CFArrayRef forceConstrainedValueCondition() const noexcept;
    CFArrayRef forceEnabledDataValue() const noexcept;
    // None also for an index past the list or an entry that is no dictionary.
    CFDictionaryRef systemDataConditionAtIndex(std::uint32_t index) const noexcept;
    CFDictionaryRef conditionDataForceSetDataInfos() const noexcept;
    CFDictionaryRef conditionDataForceSetDataInfoForOption(CFStringRef option) const noexcept;
    CFArrayRef updatePaperSourceExtraLinkedValueOptions() const noexcept;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    CFArrayRef arrayForKey(const char* key) const noexcept;
};
