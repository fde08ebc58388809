// CKAVULCDataManagerUpdateRules.hpp - what the update loop asks of the rule
// kinds that live outside it: the linked values, presets and constrained
// values; the paper and media range filters, the paper-derived values and the
// opener's resets; and the two device members whose classes come later (the
// paper settings decisioner and the user media coordinator). Each is a small
// abstract class; the production side of a tie whose work is not built yet
// answers -50 and changes nothing, so an update that needs it fails rather
// than pretending success.
//
// The data manager holds each tie as a raw pointer it does not own; the
// production ties are static objects, and a test that installs its own keeps
// it alive while the data manager uses it.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULCDataManager;
class CKAVULCDataRange;

// Linked values, presets and constrained values.
class CKAVULCDataManagerLinkRules {
public:
    // Stores the choice and applies its linked values.
    virtual OSStatus setDataValueAndUpdateLinkedValue(CKAVULCDataManager& dataManager, CFStringRef choice,
                                                      CFStringRef keyword) = 0;
    // Every pair of the dictionary, stored with its linked values.
    virtual OSStatus setDataValuesAndUpdateLinkedValue(CKAVULCDataManager& dataManager, CFDictionaryRef values) = 0;
    // The linked values of a choice that is not stored.
    virtual OSStatus updateLinkedValue(CKAVULCDataManager& dataManager, CFStringRef choice, CFStringRef keyword) = 0;
    // The keyword's constrained value and the extra values that come with
    // it; both none when there is none.
    virtual OSStatus constrainedValueForKeyword(CKAVULCDataManager& dataManager, CFStringRef keyword,
                                                cf::Ref<CFStringRef>& value,
                                                cf::Ref<CFDictionaryRef>& linkValues) = 0;

protected:
    ~CKAVULCDataManagerLinkRules() = default;
};

// The paper and media ranges and the values derived from the paper.
class CKAVULCDataManagerPaperRanges {
public:
    // The filters of the single paper and media keywords on one keyword's
    // range, in their fixed order; each leaves other keywords alone.
    virtual OSStatus updatePaperAndMediaDataRange(CKAVULCDataManager& dataManager, CKAVULCDataRange& range,
                                                  CFStringRef keyword) = 0;
    virtual OSStatus updateExtendItemDataRanges(CKAVULCDataManager& dataManager) = 0;
    // The extend-item filter of one keyword on its stored range.
    virtual OSStatus updateExtendItemDataRange(CKAVULCDataManager& dataManager, CFStringRef keyword) = 0;
    virtual OSStatus updateDataValueForPrinterPreview(CKAVULCDataManager& dataManager) = 0;
    // The custom-size match values, before a full update.
    virtual OSStatus updateMatchSizeCustomPaper(CKAVULCDataManager& dataManager) = 0;
    virtual OSStatus updateMatchSizeBoxCustomPaper(CKAVULCDataManager& dataManager) = 0;
    // The output paper's fix-up of a handed choice: the converter's may add
    // it to the range, every other kind's may replace the choice.
    virtual OSStatus appendOutputPaperInfoDataRange(CKAVULCDataManager& dataManager, cf::Ref<CFStringRef>& choice,
                                                    CFStringRef keyword) = 0;
    virtual OSStatus replacedOutputPaperInfoDataValue(CKAVULCDataManager& dataManager, cf::Ref<CFStringRef>& choice,
                                                      CFStringRef keyword) = 0;
    // The opener's and the converter's resets after an update.
    virtual OSStatus updatePaperSourceDataRangeForQARNOpener(CKAVULCDataManager& dataManager) = 0;
    virtual OSStatus updatePaperSizeDataRangeForQARNOpener(CKAVULCDataManager& dataManager) = 0;

protected:
    ~CKAVULCDataManagerPaperRanges() = default;
};

// What the update asks of the device members made elsewhere.
class CKAVULCDataManagerDeviceRules {
public:
    // The paper settings the decisioner derives from the reported papers.
    virtual OSStatus optimizedPaperSetting(CKAVULCDataManager& dataManager, cf::Ref<CFDictionaryRef>& values) = 0;
    // The user media coordinator's adjustment of a batch; it may put a new
    // dictionary in place of the handed one.
    virtual OSStatus coordinateDataValues(CKAVULCDataManager& dataManager, cf::Ref<CFDictionaryRef>& values) = 0;

protected:
    ~CKAVULCDataManagerDeviceRules() = default;
};

// The rule ties one data manager's update uses; every pointer is set.
struct CKAVULCDataManagerUpdateRules {
    CKAVULCDataManagerLinkRules* linkRules;
    CKAVULCDataManagerPaperRanges* paperRanges;
    CKAVULCDataManagerDeviceRules* deviceRules;

    // The ties of the product.
    static CKAVULCDataManagerUpdateRules production() noexcept;
};
