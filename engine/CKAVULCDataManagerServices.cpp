// CKAVULCDataManagerServices.cpp - the production ties of a data manager.
// Captions, the settling update and the device members are not built into
// the engine yet: each answers -50 and changes nothing.
#include "engine/CKAVULCDataManagerServices.hpp"

#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"

namespace {

class UnbuiltLocalization final : public CKAVULCDataManagerLocalization {
public:
    OSStatus makeLocalizeManager(CKAVULCDataManager&, cf::Ref<CKAVULCLocalizeManager*>&) override { return kParamErr; }
};

class UnbuiltUpdate final : public CKAVULCDataManagerUpdate {
public:
    OSStatus setDataValue(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kParamErr; }
    OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kParamErr; }
};

class UnbuiltDeviceMembers final : public CKAVULCDataManagerDeviceMembers {
public:
    OSStatus makePaperSettingsDecisioner(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSettingsDecisioner*>&) override {
        return kParamErr;
    }
    OSStatus makeRKFPreferenceManager(CKAVULCDataManager&, CKAVULCDataManagerSystemFace*,
                                      cf::Ref<CKAVULRKFPreferenceManager*>&) override {
        return kParamErr;
    }
    OSStatus makeUserMediaCoordinator(CKAVULCDataManager&, CFStringRef,
                                      cf::Ref<CKAVULCUserMediaCoordinator*>&) override {
        return kParamErr;
    }
    OSStatus makePrinterStatusDataManager(CKAVULCDataManager&, CFDictionaryRef,
                                          cf::Ref<CKAVULCPrinterStatusDataManager*>&) override {
        return kParamErr;
    }
};

}  // namespace

CKAVULCDataManagerServices CKAVULCDataManagerServices::production() noexcept {
    static UnbuiltLocalization localization;
    static UnbuiltUpdate update;
    static UnbuiltDeviceMembers deviceMembers;
    return {&CKAVULCDataManagerPaperSizeModel::shared(), &localization, &update, &deviceMembers};
}
