// CKAVULCDataValueManager.hpp - the current choice of every keyword of one
// queue (always a string), plus the pseudo keywords that describe the
// context. The current-value store is bound to the device's global setting
// and the range store, and copies new values of global options into the
// former; the previous-value store has neither binding.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCDataRange;
class CKAVULCDataRangeManager;
class CKAVULCGlobalSetting;
class CKAVULCPPDOptionManager;
class CKAVULCSystemDataConditionManager;

class CKAVULCDataValueManager : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCDataValueManager();
    ~CKAVULCDataValueManager() override;
    // A seeded store; none on a failure.
    static cf::Ref<CKAVULCDataValueManager*> initWithPPDOptionManager(
        CKAVULCPPDOptionManager* optionManager, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
        CKAVULCGlobalSetting* globalSetting, CKAVULCDataRangeManager* dataRangeManager, CFStringRef printerID);

    // DataValueManagerMethod
    // Seeds one value per option (in the option manager's order), then the
    // pseudo keywords, and binds the global setting and the range store
    // (each may be none). A failure keeps the earlier values and bindings.
    OSStatus setupDataValues(CKAVULCPPDOptionManager* optionManager,
                             const CKAVULCSystemDataConditionManager* systemConditionDataManager,
                             CKAVULCGlobalSetting* globalSetting, CKAVULCDataRangeManager* dataRangeManager,
                             CFStringRef printerID);
    // Adds "QARNSharedClient", "QARNClientInfo" and, when the system names
    // one, "QARNSystemLanguage". The converter (kind 3) asks no printer.
    static OSStatus setupAdditionalDataValues(CFMutableDictionaryRef dataValues, std::int32_t clientInfo,
                                              CFStringRef printerID);
    // "1", "2" or "3" for the client kinds, "0" for any other.
    static cf::Ref<CFStringRef> clientInfoDataValueForClientInfo(std::int32_t clientInfo);

    // Stores a choice for a keyword already stored (others: 0, nothing
    // stored) and copies it into the global setting when the keyword is a
    // global option whose range offers at least two choices. A choice of
    // none answers -50 and stores nothing.
    OSStatus setDataValue(CFStringRef choice, CFStringRef keyword);
    // Stores the choice when the range may offer it and it is selectable or
    // nothing is; never copies into the global setting. Always 0.
    OSStatus applyDataValueForKeyword(CFStringRef keyword, CFStringRef choice, const CKAVULCDataRange* dataRange);

    // AccessorMethod
    CFStringRef dataValueForKeyword(CFStringRef keyword) const;
    // The store's own dictionary, not a copy.
    CFDictionaryRef allDatas() const noexcept { return mDataDictionaryP.get(); }
    CKAVULCGlobalSetting* globalSetting() const noexcept { return mGlobalSettingP.get(); }
    CKAVULCDataRangeManager* dataRangeManager() const noexcept { return mDataRangeManagerP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableDictionaryRef> mDataDictionaryP;
    cf::Ref<CKAVULCGlobalSetting*> mGlobalSettingP;
    cf::Ref<CKAVULCDataRangeManager*> mDataRangeManagerP;
};
