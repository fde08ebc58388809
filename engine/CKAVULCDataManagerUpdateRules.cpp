// CKAVULCDataManagerUpdateRules.cpp - the production rule ties of the update.
// The linked values are the data manager's own; the paper and media ranges
// and the device members' rules are not built into the engine yet: each
// answers -50 and changes nothing.
#include "engine/CKAVULCDataManagerUpdateRules.hpp"

#include "engine/CKAVULCDataManager.hpp"

namespace {

class EngineLinkRules final : public CKAVULCDataManagerLinkRules {
public:
    OSStatus setDataValueAndUpdateLinkedValue(CKAVULCDataManager& dataManager, CFStringRef choice,
                                              CFStringRef keyword) override {
        return dataManager.setDataValueAndUpdateLinkedValue(choice, keyword);
    }
    OSStatus setDataValuesAndUpdateLinkedValue(CKAVULCDataManager& dataManager, CFDictionaryRef values) override {
        return dataManager.setDataValuesAndUpdateLinkedValue(values);
    }
    OSStatus updateLinkedValue(CKAVULCDataManager& dataManager, CFStringRef choice, CFStringRef keyword) override {
        return dataManager.updateLinkedValue(choice, keyword);
    }
    OSStatus constrainedValueForKeyword(CKAVULCDataManager& dataManager, CFStringRef keyword,
                                        cf::Ref<CFStringRef>& value, cf::Ref<CFDictionaryRef>& linkValues) override {
        return statusBoundary([&] {
            value = dataManager.constrainedValueForKeyword(keyword);
            linkValues = value ? dataManager.constrainedLinkValuesForKeyword(keyword) : nullptr;
        });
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
    static EngineLinkRules linkRules;
    static UnbuiltPaperRanges paperRanges;
    static UnbuiltDeviceRules deviceRules;
    return {&linkRules, &paperRanges, &deviceRules};
}
