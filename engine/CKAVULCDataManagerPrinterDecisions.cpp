// CKAVULCDataManagerPrinterDecisions.cpp - the production tie to the
// deciding members: the roll switch decision is made and driven here, a
// status's records are its paper settings, and the paper settings decision
// and the user media coordinator take them. A member the data manager does
// not hold answers -50.
#include "engine/CKAVULCDataManagerPrinterDecisions.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperDecisionFace.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "paper/CKAVULCPaperSettingData.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"
#include "paper/CKAVULCPrintRollSwitchDecisioner.hpp"

namespace {

// Has no members of its own: each call works on the data manager or status it is handed. That is
// what lets one shared object serve several data managers.
class PrinterDecisions final : public CKAVULCDataManagerPrinterDecisions {
public:
    OSStatus makePrintRollSwitchDecisioner(CKAVULCDataManager& dataManager,
                                           cf::Ref<CKAVULCPrintRollSwitchDecisioner*>& decisioner) override {
        return statusBoundary([&] {
            // The decision is made together with its face over the data manager, and setup
            // receives that face. The caller's reference is assigned last, so a failed setup
            // leaves it unchanged and releases the half-made object.
            auto made = cf::make<CKAVULCDataManagerFacedMember<CKAVULCPrintRollSwitchDecisioner>>(dataManager);
            raiseIfError(made->setupPrintRollSwitchDecisioner(made->face()));
            decisioner = std::move(made);
        });
    }
    OSStatus setPrinterStatusDataInfo(CKAVULCDataManager& dataManager, CFDictionaryRef printerStatus) override {
        // Looks the member up in the data manager, so a decision from
        // makePrintRollSwitchDecisioner has to be held there before a status can reach it.
        CKAVULCPrintRollSwitchDecisioner* decisioner = dataManager.printRollSwitchDecisioner();
        return decisioner ? decisioner->setPrinterStatusDataInfo(printerStatus) : kParamErr;
    }
    OSStatus updatePrintSettingData(CKAVULCDataManager& dataManager) override {
        CKAVULCPrintRollSwitchDecisioner* decisioner = dataManager.printRollSwitchDecisioner();
        // updateDataValueForPrinterPreview checks for the member before calling, so there a
        // missing decision skips this step and does not fail the update.
        return decisioner ? decisioner->updatePrintSettingData() : kParamErr;
    }
    OSStatus paperSettingDatas(CFDictionaryRef printerStatus, cf::Ref<CFArrayRef>& records) override {
        // Replaces whatever records held and reports success whatever the conversion yields, so
        // the status says nothing about whether there are records.
        records = CKAVULCPaperSettingData::paperSettingDatasWithPrinterStatusDataInfo(printerStatus);
        return kNoErr;
    }
    OSStatus setDecisionerPaperSettingData(CKAVULCDataManager& dataManager, CFArrayRef records) override {
        CKAVULCPaperSettingsDecisioner* decisioner = dataManager.paperSettingsDecisioner();
        return decisioner ? decisioner->setPaperSettingData(records) : kParamErr;
    }
    OSStatus setCoordinatorPaperSettingData(CKAVULCDataManager& dataManager, CFArrayRef records) override {
        CKAVULCUserMediaCoordinator* coordinator = dataManager.userMediaCoordinator();
        return coordinator ? coordinator->setPaperSettingData(records) : kParamErr;
    }
    OSStatus updateUserMediaDataRange(CKAVULCDataManager& dataManager, CKAVULCDataRange& range) override {
        CKAVULCUserMediaCoordinator* coordinator = dataManager.userMediaCoordinator();
        // Taking the range by reference means the coordinator is always given an actual range to
        // change in place.
        return coordinator ? coordinator->updateUserMediaDataRange(&range) : kParamErr;
    }
};

}  // namespace

CKAVULCDataManagerPrinterDecisions& CKAVULCDataManagerPrinterDecisions::production() noexcept {
    // Built on the first call, with initialisation that is safe across threads, and kept until the
    // program ends. Callers receive a reference and must not delete it.
    static PrinterDecisions decisions;
    return decisions;
}
