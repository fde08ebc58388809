// CKAVULCDataManagerPrinterDecisions.cpp - the production tie to the
// deciding members. None of them is built into the library yet: no roll
// switch decision is made, a member that cannot exist answers -50, and a
// status gives no records.
#include "engine/CKAVULCDataManagerPrinterDecisions.hpp"

namespace {

class UnbuiltPrinterDecisions final : public CKAVULCDataManagerPrinterDecisions {
public:
    OSStatus makePrintRollSwitchDecisioner(CKAVULCDataManager&, cf::Ref<CKAVULCPrintRollSwitchDecisioner*>&) override {
        return kParamErr;
    }
    OSStatus setPrinterStatusDataInfo(CKAVULCDataManager&, CFDictionaryRef) override { return kParamErr; }
    OSStatus updatePrintSettingData(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus paperSettingDatas(CFDictionaryRef, cf::Ref<CFArrayRef>& records) override {
        records = cf::mutableArray();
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
