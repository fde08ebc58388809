// CKAVULCDataManagerUpdateRules.cpp - the production rule ties of the update.
// The linked values and the paper and media ranges are the data manager's
// own; the device members' rules are not built into the engine yet: each
// answers -50 and changes nothing (the update asks them only when those
// members exist).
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

// The filters of the single paper and media keywords in their fixed order;
// each does nothing for another keyword.
class EnginePaperRanges final : public CKAVULCDataManagerPaperRanges {
public:
    OSStatus updatePaperAndMediaDataRange(CKAVULCDataManager& dataManager, CKAVULCDataRange& range,
                                          CFStringRef keyword) override {
        using Filter = OSStatus (CKAVULCDataManager::*)(CKAVULCDataRange*, CFStringRef);
        static constexpr Filter kFilters[] = {
            &CKAVULCDataManager::updatePaperSourceDataRange,     &CKAVULCDataManager::updateBorderlessPrintingDataRange,
            &CKAVULCDataManager::updateOutputPaperInfoDataRange, &CKAVULCDataManager::updateRollFitSideDataRange,
            &CKAVULCDataManager::updateExpandPurposeDataRange,   &CKAVULCDataManager::updateFeedSourceDataRange,
            &CKAVULCDataManager::updateUserMediaDataRange,       &CKAVULCDataManager::updateOutputSizeSettingDataRange,
        };
        for (Filter filter : kFilters) {
            if (OSStatus status = (dataManager.*filter)(&range, keyword); status != kNoErr) return status;
        }
        return kNoErr;
    }
    OSStatus updateExtendItemDataRanges(CKAVULCDataManager& dataManager) override {
        return dataManager.updateExtendItemDataRanges();
    }
    OSStatus updateDataValueForPrinterPreview(CKAVULCDataManager& dataManager) override {
        return dataManager.updateDataValueForPrinterPreview();
    }
    OSStatus updateMatchSizeCustomPaper(CKAVULCDataManager& dataManager) override {
        return dataManager.updateMatchSizeCustomPaper();
    }
    OSStatus updateMatchSizeBoxCustomPaper(CKAVULCDataManager& dataManager) override {
        return dataManager.updateMatchSizeBoxCustomPaper();
    }
    OSStatus appendOutputPaperInfoDataRange(CKAVULCDataManager& dataManager, cf::Ref<CFStringRef>& choice,
                                            CFStringRef keyword) override {
        return dataManager.appendOutputPaperInfoDataRange(choice, keyword);
    }
    OSStatus replacedOutputPaperInfoDataValue(CKAVULCDataManager& dataManager, cf::Ref<CFStringRef>& choice,
                                              CFStringRef keyword) override {
        return dataManager.replacedOutputPaperInfoDataValue(choice, keyword);
    }
    OSStatus updatePaperSourceDataRangeForQARNOpener(CKAVULCDataManager& dataManager) override {
        return dataManager.updatePaperSourceDataRangeForQARNOpener();
    }
    OSStatus updatePaperSizeDataRangeForQARNOpener(CKAVULCDataManager& dataManager) override {
        return dataManager.updatePaperSizeDataRangeForQARNOpener();
    }
};

class UnbuiltDeviceRules final : public CKAVULCDataManagerDeviceRules {
public:
    OSStatus optimizedPaperSetting(CKAVULCDataManager&, cf::Ref<CFDictionaryRef>&) override { return kParamErr; }
    OSStatus coordinateDataValues(CKAVULCDataManager&, cf::Ref<CFDictionaryRef>&) override { return kParamErr; }
};

}  // namespace

CKAVULCDataManagerUpdateRules CKAVULCDataManagerUpdateRules::production() noexcept {
    static EngineLinkRules linkRules;
    static EnginePaperRanges paperRanges;
    static UnbuiltDeviceRules deviceRules;
    return {&linkRules, &paperRanges, &deviceRules};
}
