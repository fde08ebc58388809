// CKAVULCDataManagerPrinterDecisions.cpp - the production tie to the
// deciding members: the roll switch decision is made and driven here, and a
// status's records are its paper settings. The paper settings decision and
// the user media coordinator are not built into the library yet: a member
// that cannot exist answers -50.
#include "engine/CKAVULCDataManagerPrinterDecisions.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperDecisionFace.hpp"
#include "paper/CKAVULCPaperSettingData.hpp"
#include "paper/CKAVULCPrintRollSwitchDecisioner.hpp"

namespace {

class PrinterDecisions final : public CKAVULCDataManagerPrinterDecisions {
public:
    OSStatus makePrintRollSwitchDecisioner(CKAVULCDataManager& dataManager,
                                           cf::Ref<CKAVULCPrintRollSwitchDecisioner*>& decisioner) override {
        return statusBoundary([&] {
            auto made = cf::make<CKAVULCDataManagerFacedMember<CKAVULCPrintRollSwitchDecisioner>>(dataManager);
            raiseIfError(made->setupPrintRollSwitchDecisioner(made->face()));
            decisioner = std::move(made);
        });
    }
    OSStatus setPrinterStatusDataInfo(CKAVULCDataManager& dataManager, CFDictionaryRef printerStatus) override {
        CKAVULCPrintRollSwitchDecisioner* decisioner = dataManager.printRollSwitchDecisioner();
        return decisioner ? decisioner->setPrinterStatusDataInfo(printerStatus) : kParamErr;
    }
    OSStatus updatePrintSettingData(CKAVULCDataManager& dataManager) override {
        CKAVULCPrintRollSwitchDecisioner* decisioner = dataManager.printRollSwitchDecisioner();
        return decisioner ? decisioner->updatePrintSettingData() : kParamErr;
    }
    OSStatus paperSettingDatas(CFDictionaryRef printerStatus, cf::Ref<CFArrayRef>& records) override {
        records = CKAVULCPaperSettingData::paperSettingDatasWithPrinterStatusDataInfo(printerStatus);
        return kNoErr;
    }
    OSStatus setDecisionerPaperSettingData(CKAVULCDataManager&, CFArrayRef) override { return kParamErr; }
    OSStatus setCoordinatorPaperSettingData(CKAVULCDataManager&, CFArrayRef) override { return kParamErr; }
    OSStatus updateUserMediaDataRange(CKAVULCDataManager&, CKAVULCDataRange&) override { return kParamErr; }
};

}  // namespace

CKAVULCDataManagerPrinterDecisions& CKAVULCDataManagerPrinterDecisions::production() noexcept {
    static PrinterDecisions decisions;
    return decisions;
}
