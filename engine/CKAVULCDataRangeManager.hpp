// CKAVULCDataRangeManager.hpp - the range of every option of one queue, by
// keyword; the options the operating system's dialog provides have none.
#pragma once

#include "engine/CKAVULCDataRange.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>

class CKAVULCPPDOptionManager;
class CKAVULCSystemDataConditionManager;

class CKAVULCDataRangeManager : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCDataRangeManager();
    ~CKAVULCDataRangeManager() override;
    // A store set up from the options; none on a failure.
    static cf::Ref<CKAVULCDataRangeManager*> initWithPPDOptionManager(
        CKAVULCPPDOptionManager* optionManager, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
        std::int32_t inkSetNumber, CFArrayRef forceConstraintInfos);

    // DataRangeManagerMethod: one range per option, visited in the option
    // manager's order; the store keeps its earlier ranges when one fails.
    OSStatus setupDataRanges(CKAVULCPPDOptionManager* optionManager,
                             const CKAVULCSystemDataConditionManager* systemConditionDataManager,
                             std::int32_t inkSetNumber, CFArrayRef forceConstraintInfos);

    // AccessorMethod: none for a keyword without a range.
    CKAVULCDataRange* dataRangeForKeyword(CFStringRef keyword) const;
    CFDictionaryRef dataRanges() const noexcept { return mDataRangeDictionaryP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableDictionaryRef> mDataRangeDictionaryP;
};
