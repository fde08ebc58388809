// CKAVULCDataManagerServices.cpp - the production ties of a data manager.
// The paper model, the captions, the settling update and the printer status
// store are live; the other device members are not built into the engine
// yet: each answers -50 and changes nothing.
#include "engine/CKAVULCDataManagerServices.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"

namespace {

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

class EngineUpdate final : public CKAVULCDataManagerUpdate {
public:
    OSStatus setDataValue(CKAVULCDataManager& dataManager, CFStringRef choice, CFStringRef keyword) override {
        return dataManager.setDataValue(choice, keyword);
    }
    OSStatus initializeDataValuesAndDataRanges(CKAVULCDataManager& dataManager) override {
        return dataManager.initializeDataValuesAndDataRanges();
    }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager& dataManager) override {
        return dataManager.updateDataValuesAndDataRanges();
    }
    OSStatus updateDataValuesAndDataRanges(CKAVULCDataManager& dataManager, CFStringRef choice,
                                           CFStringRef keyword) override {
        return dataManager.updateDataValuesAndDataRanges(choice, keyword);
    }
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
    // A new store for every full status.
    OSStatus makePrinterStatusDataManager(CKAVULCDataManager& dataManager, CFDictionaryRef printerStatus,
                                          cf::Ref<CKAVULCPrinterStatusDataManager*>& store) override {
        auto made = cf::make<CKAVULCPrinterStatusDataManager>();
        const OSStatus status = made->setupPrinterStatusReplyDatas(&dataManager, printerStatus);
        if (status == kNoErr) store = std::move(made);
        return status;
    }
};

}  // namespace

CKAVULCDataManagerServices CKAVULCDataManagerServices::production() noexcept {
    static Localization localization;
    static EngineUpdate update;
    static UnbuiltDeviceMembers deviceMembers;
    return {&CKAVULCDataManagerPaperSizeModel::shared(), &localization, &update, &deviceMembers};
}
