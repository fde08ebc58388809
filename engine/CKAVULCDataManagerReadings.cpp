// CKAVULCDataManagerReadings.cpp - the production readings. The paper ones
// come from the paper size data manager and the printer status ones from the
// printer status store; the other members made from printer reports are not
// part of the engine yet: those readings answer -50, so each computed
// keyword gives its fallback and none pretends to have read a printer.
#include "engine/CKAVULCDataManagerReadings.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"

namespace {

class UnbuiltDeviceReadings final : public CKAVULCDataManagerDeviceReadings {
public:
    OSStatus printRollSwitchValueString(const CKAVULCDataManager&, cf::Ref<CFStringRef>&) override { return kParamErr; }
    OSStatus printRollPaperWidth(const CKAVULCDataManager&, double&) override { return kParamErr; }
    OSStatus paperSizeAtCurrentFeedSource(const CKAVULCDataManager&, double&, double&, cf::Ref<CFStringRef>&) override {
        return kParamErr;
    }
    // The printer status store's answers; -50 without a store.
    OSStatus statusReplyJudgmentInfoRollfunction(const CKAVULCDataManager& dataManager,
                                                 std::int32_t& rollFunction) override {
        CKAVULCPrinterStatusDataManager* store = dataManager.printerStatusDataManager();
        if (!store) return kParamErr;
        rollFunction = store->getStatusReplyJudgmentInfoRollfunction();
        return kNoErr;
    }
    OSStatus printerStatusDataInfo(const CKAVULCDataManager& dataManager, std::uint64_t question,
                                   CFDictionaryRef parameter, cf::Ref<CFDictionaryRef>& answer) override {
        CKAVULCPrinterStatusDataManager* store = dataManager.printerStatusDataManager();
        if (!store) return kParamErr;
        return store->getPrinterStatusDataInfoForMassage(question, parameter, answer);
    }
};

}  // namespace

CKAVULCDataManagerPaperReadings& CKAVULCDataManagerPaperReadings::production() noexcept {
    return CKAVULCDataManagerPaperSizeModel::shared();
}

CKAVULCDataManagerDeviceReadings& CKAVULCDataManagerDeviceReadings::production() noexcept {
    static UnbuiltDeviceReadings readings;
    return readings;
}
