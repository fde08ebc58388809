// CKAVULCDataManagerReadings.cpp - the production readings. The paper size
// data manager and the members made from printer reports are not part of
// the engine yet: every reading answers -50, so each computed keyword gives
// its fallback and none pretends to have read a paper or a printer.
#include "engine/CKAVULCDataManagerReadings.hpp"

namespace {

class UnbuiltPaperReadings final : public CKAVULCDataManagerPaperReadings {
public:
    OSStatus availablePaperSizeType(const CKAVULCDataManager&, std::uint64_t&) override { return kParamErr; }
    OSStatus paperSize(const CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeStandardization*>&) override { return kParamErr; }
    OSStatus outputPaperSize(const CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeStandardization*>&) override {
        return kParamErr;
    }
    OSStatus virtualPaperRectFromBorderlessRetainPaper(const CKAVULCDataManager&,
                                                       cf::Ref<CKAVULCPaperSizeStandardization*>&) override {
        return kParamErr;
    }
    OSStatus isVerticallyLongPaper(const CKAVULCDataManager&, bool&) override { return kParamErr; }
    OSStatus isVerticallyLongOutputPaper(const CKAVULCDataManager&, bool&) override { return kParamErr; }
    OSStatus paperKind(const CKAVULCDataManager&, const PMRect&, CFStringRef, std::int32_t&) override { return kParamErr; }
    OSStatus osPaperNameFromQARNPaperName(const CKAVULCDataManager&, CFStringRef, cf::Ref<CFStringRef>&) override {
        return kParamErr;
    }
    OSStatus qarnPaperNameFromOSPaperName(const CKAVULCDataManager&, CFStringRef, cf::Ref<CFStringRef>&) override {
        return kParamErr;
    }
    OSStatus defaultPaperSource(const CKAVULCDataManager&, cf::Ref<CFStringRef>&) override { return kParamErr; }
    OSStatus ppdPageSizePaper(const CKAVULCDataManager&, CFStringRef, cf::Ref<CKAVULCPaperSizeStandardization*>&) override {
        return kParamErr;
    }
};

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
    static UnbuiltPaperReadings readings;
    return readings;
}

CKAVULCDataManagerDeviceReadings& CKAVULCDataManagerDeviceReadings::production() noexcept {
    static UnbuiltDeviceReadings readings;
    return readings;
}
