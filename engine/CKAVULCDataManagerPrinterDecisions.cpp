// CKAVULCDataManagerPrinterDecisions.cpp - the production tie to the
// deciding members. None of them is built into the library yet: no roll
// switch decision is made and a member that cannot exist answers -50. A
// status's records are its paper settings.
#include "engine/CKAVULCDataManagerPrinterDecisions.hpp"

#include "paper/CKAVULCPaperSettingData.hpp"

namespace {

class UnbuiltPrinterDecisions final : public CKAVULCDataManagerPrinterDecisions {
public:
    OSStatus makePrintRollSwitchDecisioner(CKAVULCDataManager&, cf::Ref<CKAVULCPrintRollSwitchDecisioner*>&) override {
        return kParamErr;
    }
    OSStatus setPrinterStatusDataInfo(CKAVULCDataManager&, CFDictionaryRef) override { return kParamErr; }
    OSStatus updatePrintSettingData(CKAVULCDataManager&) override { return kParamErr; }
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
    static UnbuiltPrinterDecisions decisions;
    return decisions;
}
