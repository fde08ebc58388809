// CKAVULCDataManagerServices.cpp - the production ties of a data manager:
// the paper model, the captions, the data manager's own settling update,
// and the paper settings decision, disc-publisher preferences, user media
// coordinator and printer status store, each made and set up here.
#include "engine/CKAVULCDataManagerServices.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperDecisionFace.hpp"
#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"
#include "resources/CKAVULRKFPreferenceManager.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"

namespace {

// Connects the data manager's abstract ties to real objects. Each making method builds a new
// member, sets it up with the calling data manager and moves it into the caller's reference only
// after every step succeeded, so a failure leaves that reference as it was. The update tie makes
// nothing and calls straight back into the data manager. None of the three classes has fields,
// which is why one static object of each can serve every data manager.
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

// The data manager's methods called here have to do the work themselves: one that went back
// through mServices.update with the same arguments would never end.
class EngineUpdate final : public CKAVULCDataManagerUpdate {
public:
    // setupSystemMesurementUnit comes here through mServices.update, so a replaced tie can take
    // the place of the data manager's own setter.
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

class DeviceMembers final : public CKAVULCDataManagerDeviceMembers {
public:
    OSStatus makePaperSettingsDecisioner(CKAVULCDataManager& dataManager,
                                         cf::Ref<CKAVULCPaperSettingsDecisioner*>& decisioner) override {
        return statusBoundary([&] {
            // The made object supplies the face its own set-up needs, so it must exist before
            // setupPaperSettingsDecisioner runs. It is then stored as a plain decisioner.
            auto made = cf::make<CKAVULCDataManagerFacedMember<CKAVULCPaperSettingsDecisioner>>(dataManager);
            raiseIfError(made->setupPaperSettingsDecisioner(made->face()));
            decisioner = std::move(made);
        });
    }
    // Kept only when both steps succeed.
    OSStatus makeRKFPreferenceManager(CKAVULCDataManager& dataManager, CKAVULCDataManagerSystemFace* system,
                                      cf::Ref<CKAVULRKFPreferenceManager*>& manager) override {
        auto made = cf::make<CKAVULRKFPreferenceManager>();
        if (!made) return kParamErr;
        // The first failing step decides the status: when the data manager is refused, system is
        // not looked at.
        OSStatus status = made->setupDataWithDataManager(&dataManager);
        if (status == kNoErr) status = made->setupKolbrinCommonInfo(system);
        if (status == kNoErr) manager = std::move(made);
        return status;
    }
    OSStatus makeUserMediaCoordinator(CKAVULCDataManager& dataManager, CFStringRef userDefinedLocalizeKeyword,
                                      cf::Ref<CKAVULCUserMediaCoordinator*>& coordinator) override {
        return statusBoundary([&] {
            auto made = cf::make<CKAVULCDataManagerFacedMember<CKAVULCUserMediaCoordinator>>(dataManager);
            // Checked before the set-up, so a coordinator without these infos ends in kParamErr
            // and never receives the face.
            if (!made->addedAttributeInfos()) raiseStatus(kParamErr);
            raiseIfError(made->setupUserMediaCoordinator(made->face(), userDefinedLocalizeKeyword));
            coordinator = std::move(made);
        });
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
    // Function statics are built once, on the first call, and last until the program ends, so the
    // raw pointers stay valid in every copy of the returned struct. The braces name four ties;
    // printerDecisions takes its default member initializer.
    static Localization localization;
    static EngineUpdate update;
    static DeviceMembers deviceMembers;
    return {&CKAVULCDataManagerPaperSizeModel::shared(), &localization, &update, &deviceMembers};
}
