// CKAVULCDataManagerCommonInfo.cpp - loading the common information table
// and its typed accessors.
#include "engine/CKAVULCDataManagerCommonInfo.hpp"

#include "resources/CKAVULCDataManagerWrapperBundle.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

using table_value::text;

// Reads a property list out of the library's bundle into the root dictionary of the preference
// base and hands out typed entries of it. The list accessors go through arrayForKey, which looks
// its key up in the root that stands at the time of the call, so nothing is cached here and a
// later successful load shows at once. What an accessor answers is borrowed from that root: a
// caller that keeps it across another load has to retain it.
CF_DEFINE_TYPE_ID(CKAVULCDataManagerCommonInfo)

CKAVULCDataManagerCommonInfo::CKAVULCDataManagerCommonInfo() : CKAVULCPreference(typeID()) { initializeClass(); }

// This body runs before the base's destructor, so the base's root still exists while cleanUpClass
// runs.
CKAVULCDataManagerCommonInfo::~CKAVULCDataManagerCommonInfo() { cleanUpClass(); }

// The table is the base's root; nothing of its own to set up or drop.
void CKAVULCDataManagerCommonInfo::initializeClass() noexcept {}
void CKAVULCDataManagerCommonInfo::cleanUpClass() noexcept {}

// loadDataManagerCommonInfo - the table of the library's own bundle; a
// missing bundle or table gives no path, which the load answers with -50.
OSStatus CKAVULCDataManagerCommonInfo::loadDataManagerCommonInfo() {
    // The boundary turns a status raised inside into the returned OSStatus, so the early exit
    // below and the load's own result reach the caller the same way.
    return statusBoundary([&] {
        auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
        if (!bundle) raiseStatus(kParamErr);
        auto path = bundle->pathForResource(text(kDataManagerCommonInfoResourceName),
                                            text(kDataManagerCommonInfoResourceType));
        // path keeps the reference that get() only lends, so it has to outlive this call.
        return loadPreference(path.get());
    });
}

CFDictionaryRef CKAVULCDataManagerCommonInfo::dataManagerCommonInfo() const noexcept { return preferenceDictionary(); }

// The requested type does the filtering, so a null answer does not tell a missing key from a value
// of the wrong kind.
CFArrayRef CKAVULCDataManagerCommonInfo::arrayForKey(const char* key) const noexcept {
    return cf::get<CFArrayRef>(dataManagerCommonInfo(), text(key));
}

CFArrayRef CKAVULCDataManagerCommonInfo::defaultSettingOptions() const noexcept {
    return arrayForKey(kCommonInfoDefaultSettingOptionsKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::globalSettingOptions() const noexcept {
    return arrayForKey(kCommonInfoGlobalSettingOptionsKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::mediaSpecRangeOptions() const noexcept {
    return arrayForKey(kCommonInfoMediaSpecRangeOptionsKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::pageSizeSpecRangeOptions() const noexcept {
    return arrayForKey(kCommonInfoPageSizeSpecRangeOptionsKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::mediaSpecRangeFromConditionValueOptions() const noexcept {
    return arrayForKey(kCommonInfoMediaSpecRangeFromConditionValueOptionsKey);
}

// Only the list itself is checked to be an array; a reader has to check each entry before using
// the connective keys on it.
CFArrayRef CKAVULCDataManagerCommonInfo::connectiveMediaSpecRangeOptions() const noexcept {
    return arrayForKey(kCommonInfoConnectiveMediaSpecRangeOptionsKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::directDataRangeOptions() const noexcept {
    return arrayForKey(kCommonInfoDirectDataRangeOptionsKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::doubleValueRangeSupportOptions() const noexcept {
    return arrayForKey(kCommonInfoDoubleValueRangeSupportOptionsKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::systemDataCondition() const noexcept {
    return arrayForKey(kCommonInfoSystemDataConditionKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::forceConstrainedValueCondition() const noexcept {
    return arrayForKey(kCommonInfoForceConstrainedValueConditionKey);
}

CFArrayRef CKAVULCDataManagerCommonInfo::forceEnabledDataValue() const noexcept {
    return arrayForKey(kCommonInfoForceEnabledDataValueKey);
}

// systemDataConditionAtIndex - an index past the list answers none rather
// than reading outside it.
CFDictionaryRef CKAVULCDataManagerCommonInfo::systemDataConditionAtIndex(std::uint32_t index) const noexcept {
    // The unsigned index is converted to the signed CFIndex that arrays use. With three entries,
    // index 2 gives the last one and index 3 gives null.
    return cf::at<CFDictionaryRef>(systemDataCondition(), static_cast<CFIndex>(index));
}

// This entry is a dictionary keyed by option, so it cannot go through arrayForKey.
CFDictionaryRef CKAVULCDataManagerCommonInfo::conditionDataForceSetDataInfos() const noexcept {
    return cf::get<CFDictionaryRef>(dataManagerCommonInfo(), text(kCommonInfoConditionDataForceSetDataKey));
}

CFDictionaryRef CKAVULCDataManagerCommonInfo::conditionDataForceSetDataInfoForOption(CFStringRef option) const noexcept {
    CFDictionaryRef infos = conditionDataForceSetDataInfos();
    // Both are checked first so that the lookup gets a real dictionary and a real key.
    if (!infos || !option) return nullptr;
    return cf::get<CFDictionaryRef>(infos, option);
}

CFArrayRef CKAVULCDataManagerCommonInfo::updatePaperSourceExtraLinkedValueOptions() const noexcept {
    return arrayForKey(kCommonInfoUpdatePaperSourceExtraLinkedValueOptionsKey);
}
