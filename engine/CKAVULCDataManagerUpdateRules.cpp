// CKAVULCDataManagerUpdateRules.cpp - the production rule ties of the update.
// The linked values and the paper and media ranges are the data manager's
// own; the device rules ask the paper settings decision and the user media
// coordinator, and answer -50 without them.
#include "engine/CKAVULCDataManagerUpdateRules.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"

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

class DeviceRules final : public CKAVULCDataManagerDeviceRules {
public:
    // A decision that fails leaves nothing to write.
    OSStatus optimizedPaperSetting(CKAVULCDataManager& dataManager, cf::Ref<CFDictionaryRef>& values) override {
        CKAVULCPaperSettingsDecisioner* decisioner = dataManager.paperSettingsDecisioner();
        if (!decisioner) return kParamErr;
        values = decisioner->getOptimizedPaperSetting();
        return kNoErr;
    }
    OSStatus coordinateDataValues(CKAVULCDataManager& dataManager, cf::Ref<CFDictionaryRef>& values) override {
        CKAVULCUserMediaCoordinator* coordinator = dataManager.userMediaCoordinator();
        return coordinator ? coordinator->setDataValues(values) : kParamErr;
    }
};

}  // namespace

CKAVULCDataManagerUpdateRules CKAVULCDataManagerUpdateRules::production() noexcept {
    static EngineLinkRules linkRules;
    static EnginePaperRanges paperRanges;
    static DeviceRules deviceRules;
    return {&linkRules, &paperRanges, &deviceRules};
}
