// CKAVULCDataManagerUpdateRules.cpp - the production rule ties of the update:
// the data manager's own linked values, constrained values and paper ranges.
#include "engine/CKAVULCDataManagerUpdateRules.hpp"

#include "engine/CKAVULCDataManager.hpp"

namespace {

// Lets the update reach its replaceable rules through two small interfaces whose implementations
// here pass the work back to the data manager given in the call. The link class covers linked and
// constrained values, the paper class the range filters and the paper source reset. Neither class
// has fields, so one static object of each serves whichever data manager calls it. production()
// hands out pointers to that pair.
class EngineLinkRules final : public CKAVULCDataManagerLinkRules {
public:
    OSStatus setDataValueAndUpdateLinkedValue(CKAVULCDataManager& dataManager, CFStringRef choice,
                                              CFStringRef keyword) override {
        return dataManager.setDataValueAndUpdateLinkedValue(choice, keyword);
    }
    OSStatus updateLinkedValue(CKAVULCDataManager& dataManager, CFStringRef choice, CFStringRef keyword) override {
        return dataManager.updateLinkedValue(choice, keyword);
    }
    OSStatus constrainedValueForKeyword(CKAVULCDataManager& dataManager, CFStringRef keyword,
                                        cf::Ref<CFStringRef>& value, cf::Ref<CFDictionaryRef>& linkValues) override {
        return statusBoundary([&] {
            value = dataManager.constrainedValueForKeyword(keyword);
            // Without a constrained value the link values are set to null too, so a dictionary
            // left in the caller's variable from an earlier keyword can't be taken for this one's.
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
            // The first failing filter ends the run and its status is returned; what earlier
            // filters did to the range stays.
            if (OSStatus status = (dataManager.*filter)(&range, keyword); status != kNoErr) return status;
        }
        return kNoErr;
    }
    OSStatus updatePaperSourceDataRangeForQARNOpener(CKAVULCDataManager& dataManager) override {
        return dataManager.updatePaperSourceDataRangeForQARNOpener();
    }
};

}  // namespace

CKAVULCDataManagerUpdateRules CKAVULCDataManagerUpdateRules::production() noexcept {
    // Function-level statics are built on the first call and last until the program ends, so the
    // raw pointers returned here stay valid without an owner.
    static EngineLinkRules linkRules;
    static EnginePaperRanges paperRanges;
    return {&linkRules, &paperRanges};
}
