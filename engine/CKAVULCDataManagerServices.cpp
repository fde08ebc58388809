// CKAVULCDataManagerServices.cpp - the production ties of a data manager.
// Captions come from a localisation manager bound to the data manager. The
// paper model, the settling update and the device members are not built
// into the engine yet: each answers -50 and changes nothing.
#include "engine/CKAVULCDataManagerServices.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"

namespace {

class UnbuiltPaperModel final : public CKAVULCDataManagerPaperModel {
public:
    OSStatus makePaperSizeDataManager(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeDataManager*>&) override {
        return kParamErr;
    }
    OSStatus setupOutputCustomPapers(CKAVULCDataManager&, CKAVULCPPDOptionManager*) override { return kParamErr; }
};

class Localization final : public CKAVULCDataManagerLocalization {
public:
    OSStatus makeLocalizeManager(CKAVULCDataManager& dataManager,
                                 cf::Ref<CKAVULCLocalizeManager*>& localizeManager) override {
        auto made = cf::make<CKAVULCLocalizeManager>();
        if (!made) return kParamErr;
        const OSStatus status = made->setupDataWithDataManager(&dataManager);
        if (status == kNoErr) localizeManager = std::move(made);
        return status;
    }
};

class UnbuiltUpdate final : public CKAVULCDataManagerUpdate {
public:
    OSStatus setDataValue(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kParamErr; }
    OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager&) override { return kParamErr; }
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
    static UnbuiltPaperModel paperModel;
    static Localization localization;
    static UnbuiltUpdate update;
    static UnbuiltDeviceMembers deviceMembers;
    return {&paperModel, &localization, &update, &deviceMembers};
}
