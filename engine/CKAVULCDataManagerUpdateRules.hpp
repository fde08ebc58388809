// CKAVULCDataManagerUpdateRules.hpp - the steps of the update loop that a
// test replaces: the linked values and constrained values, the filters of
// the single paper and media keywords, and the opener's paper source reset.
// The production ties are the data manager's own rules; every other step
// the loop calls on the data manager directly.
//
// The data manager holds each tie as a raw pointer it does not own; the
// production ties are static objects, and a test that installs its own keeps
// it alive while the data manager uses it.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULCDataManager;
class CKAVULCDataRange;

// Linked values and constrained values.
class CKAVULCDataManagerLinkRules {
public:
    // Stores the choice and applies its linked values. A store without links
    // shows which keywords the loop stores
    // (UpdateEngine.ABatchAppliesInPPDOptionOrderAndOnlyOptionsAndAcceptedEntries,
    // OpenerStartTest.TheJobsSettingsAndPaperAreApplied).
    virtual OSStatus setDataValueAndUpdateLinkedValue(CKAVULCDataManager& dataManager, CFStringRef choice,
                                                      CFStringRef keyword) = 0;
    // The linked values of a choice that is not stored; recorded in
    // UpdateEngine.ADefaultSettingOptionTriggersItsLinksAndIsNotStored.
    virtual OSStatus updateLinkedValue(CKAVULCDataManager& dataManager, CFStringRef choice, CFStringRef keyword) = 0;
    // The keyword's constrained value and the extra values that come with
    // it; both none when there is none. A test's own constrained values make
    // its cases reachable (UpdateResolution.AConstrainedValueIsTakenWhenSelectableOrWhenTheRangeIsEmpty,
    // UpdatePassLimit.RulesThatNeverSettleFailOnceAPassRepeatsAndTheNextOperationWorks).
    virtual OSStatus constrainedValueForKeyword(CKAVULCDataManager& dataManager, CFStringRef keyword,
                                                cf::Ref<CFStringRef>& value,
                                                cf::Ref<CFDictionaryRef>& linkValues) = 0;

protected:
    ~CKAVULCDataManagerLinkRules() = default;
};

// The paper and media ranges.
class CKAVULCDataManagerPaperRanges {
public:
    // The filters of the single paper and media keywords on one keyword's
    // range, in their fixed order; each leaves other keywords alone. Without
    // them a test option's range is its own
    // (UpdateEngine.ThePaperSourceOffersTheCodeOfThePageSizesDriverName).
    virtual OSStatus updatePaperAndMediaDataRange(CKAVULCDataManager& dataManager, CKAVULCDataRange& range,
                                                  CFStringRef keyword) = 0;
    // The opener's and the converter's paper source reset after an update.
    // Without it the range stays narrowed, so that a batch entry outside it
    // is reachable
    // (UpdateEngine.ABatchEntryOutsideTheRangeIsAppliedOnlyWhenTheForcedEnableListNamesIt).
    virtual OSStatus updatePaperSourceDataRangeForQARNOpener(CKAVULCDataManager& dataManager) = 0;

protected:
    ~CKAVULCDataManagerPaperRanges() = default;
};

// The rule ties one data manager's update uses; every pointer is set.
struct CKAVULCDataManagerUpdateRules {
    CKAVULCDataManagerLinkRules* linkRules;
    CKAVULCDataManagerPaperRanges* paperRanges;

    // The ties of the product.
    static CKAVULCDataManagerUpdateRules production() noexcept;
};
