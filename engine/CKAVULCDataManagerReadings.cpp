// CKAVULCDataManagerReadings.cpp - the production readings. The paper ones
// come from the paper size data manager; the members made from printer
// reports are not part of the engine yet: those readings answer -50, so each
// computed keyword gives its fallback and none pretends to have read a printer.
#include "engine/CKAVULCDataManagerReadings.hpp"

#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"

namespace {

class UnbuiltDeviceReadings final : public CKAVULCDataManagerDeviceReadings {
public:
    OSStatus printRollSwitchValueString(const CKAVULCDataManager&, cf::Ref<CFStringRef>&) override { return kParamErr; }
    OSStatus printRollPaperWidth(const CKAVULCDataManager&, double&) override { return kParamErr; }
    OSStatus paperSizeAtCurrentFeedSource(const CKAVULCDataManager&, double&, double&, cf::Ref<CFStringRef>&) override {
        return kParamErr;
    }
    OSStatus statusReplyJudgmentInfoRollfunction(const CKAVULCDataManager&, std::int32_t&) override { return kParamErr; }
    OSStatus printerStatusDataInfo(const CKAVULCDataManager&, std::uint64_t, CFDictionaryRef,
                                   cf::Ref<CFDictionaryRef>&) override {
        return kParamErr;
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
