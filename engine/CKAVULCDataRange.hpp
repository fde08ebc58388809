// CKAVULCDataRange.hpp - the choices of one keyword as three ordered lists:
// every choice the device supports, every choice that may ever be offered,
// and the choices selectable now (always taken from the second). It is also
// the paper layer's face of a range, so the paper objects edit it without
// seeing the engine.
#pragma once

#include "paper/CKAVULCPaperSourceDataRange.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

#include <cstdint>
#include <string>
#include <unordered_set>

class CKAVULCPPDOption;
class CKAVULCSystemDataConditionManager;

// The choice that, selectable, lets the keyword take any value.
inline constexpr char kAnyValueChoice[] = "@@";

// The always-forced constraints as a set of "keyword,choice" strings, so a
// range tests each choice in constant time.
using CKAVULCForceConstraintSet = std::unordered_set<std::u16string>;

class CKAVULCDataRange : public cf::Object, public CKAVULCPaperSourceDataRange {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCDataRange();
    ~CKAVULCDataRange() override;
    // A range built from the option; none when the build fails. The
    // condition manager may be none (no removals).
    static cf::Ref<CKAVULCDataRange*> initWithPPDOption(
        CKAVULCPPDOption* option, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
        std::int32_t inkSetNumber, CFArrayRef forceConstraintInfos);
    static cf::Ref<CKAVULCDataRange*> initWithPPDOption(
        CKAVULCPPDOption* option, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
        std::int32_t inkSetNumber, const CKAVULCForceConstraintSet& forceConstraints);

    // DataRangeMethod: the lists are replaced only when the whole build
    // succeeds. The ink set takes no part in the lists.
    OSStatus setupObjectDataWithPPDOption(CKAVULCPPDOption* option,
                                          const CKAVULCSystemDataConditionManager* systemConditionDataManager,
                                          std::int32_t inkSetNumber, CFArrayRef forceConstraintInfos);
    OSStatus setupObjectDataWithPPDOption(CKAVULCPPDOption* option,
                                          const CKAVULCSystemDataConditionManager* systemConditionDataManager,
                                          std::int32_t inkSetNumber, const CKAVULCForceConstraintSet& forceConstraints);
    // Makes this range a copy of the other (new lists, same entries).
    OSStatus setupObjectDataWithDataRange(const CKAVULCDataRange* other);
    // The set of the strings of a force-constraint list.
    static CKAVULCForceConstraintSet forceConstraintSet(CFArrayRef forceConstraintInfos);

    // Edits of the selectable list; each answers 0.
    OSStatus resetDataRange();
    OSStatus removeDataRangeValue(CFStringRef choice) override;
    // Removes every selectable choice of the set in one pass over the list.
    OSStatus removeDataRangeValues(const std::unordered_set<std::u16string>& choices);
    OSStatus addDataRange(CFStringRef choice) override;
    OSStatus shiftDataRangeValueToTopIndex(CFStringRef choice) override;
    // One pass over the selectable list, whatever the number of choices.
    OSStatus shiftDataRangeValuesToTopIndex(CFArrayRef choices) override;
    // Edits of the all list; each answers 0.
    OSStatus addToAllDataRange(CFStringRef choice) override;
    OSStatus removeFromAllDataRange(CFStringRef choice) override;

    // Tests
    bool isCanSetDataValue(CFStringRef choice) const override;
    bool isCanSetAnyValue() const;
    bool isAvailableDataValue(CFStringRef choice) const override;
    bool isEmptyRange() const;
    std::uint32_t enableRangeCount() const;
    static bool isContainsChoice(CFStringRef choice, CFArrayRef list) noexcept;

    // AccessorMethod: the range's own keyword and lists, not copies.
    CFStringRef keyword() const noexcept { return mKeywordP.get(); }
    CFArrayRef deviceAllDataRange() const noexcept { return mDeviceAllDataRangeP.get(); }
    CFArrayRef allDataRange() const override { return mAllDataRangeP.get(); }
    CFArrayRef dataRange() const override { return mDataRangeP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFStringRef> mKeywordP;
    cf::Ref<CFMutableArrayRef> mDeviceAllDataRangeP;
    cf::Ref<CFMutableArrayRef> mAllDataRangeP;
    cf::Ref<CFMutableArrayRef> mDataRangeP;
};
