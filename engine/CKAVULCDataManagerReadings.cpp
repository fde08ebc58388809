// CKAVULCDataManagerReadings.cpp - the production readings. The paper ones
// come from the paper size data manager, the roll readings from the roll
// switch decision, the reported paper size from the paper settings decision
// and the printer status ones from the printer status store. Without its
// member a reading answers -50, so each computed keyword gives its fallback
// and none pretends to have read a printer.
#include "engine/CKAVULCDataManagerReadings.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCPrintRollSwitchDecisioner.hpp"
#include "resources/CKAVULCPrinterStatusDataManager.hpp"

namespace {

class DeviceReadings final : public CKAVULCDataManagerDeviceReadings {
public:
    // Without a roll switch decision the readings fail, so that their
    // callers take their fallbacks.
    OSStatus printRollSwitchValueString(const CKAVULCDataManager& dataManager, cf::Ref<CFStringRef>& value) override {
        CKAVULCPrintRollSwitchDecisioner* decisioner = dataManager.printRollSwitchDecisioner();
        if (!decisioner) return kParamErr;
        value = decisioner->printRollSwitchValueString();
        return kNoErr;
    }
    OSStatus printRollPaperWidth(const CKAVULCDataManager& dataManager, double& width) override {
        CKAVULCPrintRollSwitchDecisioner* decisioner = dataManager.printRollSwitchDecisioner();
        if (!decisioner) return kParamErr;
        width = decisioner->printRollPaperWidth();
        return kNoErr;
    }
    OSStatus paperSizeAtCurrentFeedSource(const CKAVULCDataManager& dataManager, double& userDefinedWidth,
                                          double& userDefinedHeight, cf::Ref<CFStringRef>& sizeCode) override {
        CKAVULCPaperSettingsDecisioner* decisioner = dataManager.paperSettingsDecisioner();
        if (!decisioner) return kParamErr;
        sizeCode = decisioner->paperSizeAtCurrentFeedSouceWithUserDefinedWidth(userDefinedWidth, userDefinedHeight);
        return kNoErr;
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
    static DeviceReadings readings;
    return readings;
}
