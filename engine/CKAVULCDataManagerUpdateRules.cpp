// CKAVULCDataManagerUpdateRules.cpp - the production rule ties of the update.
// The linked values, the paper and media ranges and the device members'
// rules are not built into the engine yet: each answers -50 and changes
// nothing.
#include "engine/CKAVULCDataManagerUpdateRules.hpp"

namespace {

class UnbuiltLinkRules final : public CKAVULCDataManagerLinkRules {
public:
    OSStatus setDataValueAndUpdateLinkedValue(CKAVULCDataManager&, CFStringRef, CFStringRef) override {
        return kParamErr;
    }
    OSStatus setDataValuesAndUpdateLinkedValue(CKAVULCDataManager&, CFDictionaryRef) override { return kParamErr; }
    OSStatus updateLinkedValue(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kParamErr; }
    OSStatus constrainedValueForKeyword(CKAVULCDataManager&, CFStringRef, cf::Ref<CFStringRef>&,
                                        cf::Ref<CFDictionaryRef>&) override {
        return kParamErr;
    }
};

class UnbuiltPaperRanges final : public CKAVULCDataManagerPaperRanges {
public:
    OSStatus updatePaperAndMediaDataRange(CKAVULCDataManager&, CKAVULCDataRange&, CFStringRef) override {
        return kParamErr;
    }
    OSStatus updateExtendItemDataRanges(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus updateExtendItemDataRange(CKAVULCDataManager&, CFStringRef) override { return kParamErr; }
    OSStatus updateDataValueForPrinterPreview(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus updateMatchSizeCustomPaper(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus updateMatchSizeBoxCustomPaper(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus appendOutputPaperInfoDataRange(CKAVULCDataManager&, cf::Ref<CFStringRef>&, CFStringRef) override {
        return kParamErr;
    }
    OSStatus replacedOutputPaperInfoDataValue(CKAVULCDataManager&, cf::Ref<CFStringRef>&, CFStringRef) override {
        return kParamErr;
    }
    OSStatus updatePaperSourceDataRangeForQARNOpener(CKAVULCDataManager&) override { return kParamErr; }
    OSStatus updatePaperSizeDataRangeForQARNOpener(CKAVULCDataManager&) override { return kParamErr; }
};

class UnbuiltDeviceRules final : public CKAVULCDataManagerDeviceRules {
public:
    OSStatus optimizedPaperSetting(CKAVULCDataManager&, cf::Ref<CFDictionaryRef>&) override { return kParamErr; }
    OSStatus coordinateDataValues(CKAVULCDataManager&, cf::Ref<CFDictionaryRef>&) override { return kParamErr; }
};

}  // namespace

CKAVULCDataManagerUpdateRules CKAVULCDataManagerUpdateRules::production() noexcept {
    static UnbuiltLinkRules linkRules;
    static UnbuiltPaperRanges paperRanges;
    static UnbuiltDeviceRules deviceRules;
    return {&linkRules, &paperRanges, &deviceRules};
}
