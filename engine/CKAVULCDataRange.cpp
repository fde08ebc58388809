// CKAVULCDataRange.cpp - building a keyword's three choice lists from its
// option, and the edits and tests the setting engine and the paper objects
// run on them.
#include "engine/CKAVULCDataRange.hpp"

#include "engine/CKAVULCSystemDataConditionManager.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <vector>

namespace {

// Appends to the items every item of the list that is no string of the set.
void appendOthers(std::vector<cf::Ref<CFTypeRef>>& items, CFArrayRef list,
                  const std::unordered_set<std::u16string>& set) {
    // Order and repeats of the kept items are preserved. With the list A, B, A, C and the set {A},
    // B and C are appended. An item that is not a string can't match the set, so it is kept.
    for (CFTypeRef item : cf::items(list)) {
        auto choice = cf::as<CFStringRef>(item);
        if (!choice || !set.contains(std::u16string(cf::view(choice)))) items.push_back(cf::retain(item));
    }
}

// Gives the list the items; the same list stays, so that holders of the
// live list see the change.
void replaceItems(CFMutableArrayRef list, const std::vector<cf::Ref<CFTypeRef>>& items) {
    // The vector holds its own reference to each item, so emptying the list can't destroy one
    // before it is appended again.
    CFArrayRemoveAllValues(list);
    for (const auto& item : items) CFArrayAppendValue(list, item.get());
}

// Removes every copy of the choice from the list.
void removeEveryCopy(CFMutableArrayRef list, CFStringRef choice) {
    // Runs from the end because a removal moves later items down one index. In A, B, B the copy at
    // 2 goes first, then the one at 1; a forward walk would step over the second B.
    for (CFIndex i = cf::count(list); i-- > 0;) {
        if (cf::equal(cf::as<CFStringRef>(CFArrayGetValueAtIndex(list, i)), choice)) {
            CFArrayRemoveValueAtIndex(list, i);
        }
    }
}

// The keywords whose all list always offers a custom size.
bool offersCustomSize(CFStringRef keyword) {
    return cf::equal(keyword, table_value::text(option_keywords::kPageSize)) ||
           cf::equal(keyword, table_value::text(option_keywords::kPageRegion));
}

// Joins both parts with a comma and no space, so keyword K and choice a give "K,a". The entries of
// the force-constraint set must have exactly this form to match.
std::u16string constraintKey(CFStringRef keyword, CFStringRef choice) {
    std::u16string key(cf::view(keyword));
    key += u',';
    key += cf::view(choice);
    return key;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCDataRange)

CKAVULCDataRange::CKAVULCDataRange() : cf::Object(typeID()) { initializeClass(); }

CKAVULCDataRange::~CKAVULCDataRange() { cleanUpClass(); }

// Until a setup succeeds the lists are null; the edits test for that and answer 0 without doing
// anything.
void CKAVULCDataRange::initializeClass() noexcept {
    mKeywordP = nullptr;
    mDeviceAllDataRangeP = nullptr;
    mAllDataRangeP = nullptr;
    mDataRangeP = nullptr;
}

void CKAVULCDataRange::cleanUpClass() noexcept {
    mKeywordP = nullptr;
    mDeviceAllDataRangeP = nullptr;
    mAllDataRangeP = nullptr;
    mDataRangeP = nullptr;
}

// Turns the list into a set and passes it on. A caller that builds many ranges from one list can
// make the set once and use the other overload.
cf::Ref<CKAVULCDataRange*> CKAVULCDataRange::initWithPPDOption(
    CKAVULCPPDOption* option, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
    std::int32_t inkSetNumber, CFArrayRef forceConstraintInfos) {
    return initWithPPDOption(option, systemConditionDataManager, inkSetNumber,
                             forceConstraintSet(forceConstraintInfos));
}

cf::Ref<CKAVULCDataRange*> CKAVULCDataRange::initWithPPDOption(
    CKAVULCPPDOption* option, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
    std::int32_t inkSetNumber, const CKAVULCForceConstraintSet& forceConstraints) {
    auto range = cf::make<CKAVULCDataRange>();
    // A failed setup gives null instead of an empty range; its status code is dropped here. Call
    // setupObjectDataWithPPDOption directly to get the code.
    if (range->setupObjectDataWithPPDOption(option, systemConditionDataManager, inkSetNumber, forceConstraints) !=
        kNoErr) {
        return nullptr;
    }
    return range;
}

CKAVULCForceConstraintSet CKAVULCDataRange::forceConstraintSet(CFArrayRef forceConstraintInfos) {
    CKAVULCForceConstraintSet set;
    // Items that are not strings are skipped, and repeated strings collapse into one entry.
    for (CFTypeRef item : cf::items(forceConstraintInfos)) {
        if (auto text = cf::as<CFStringRef>(item)) set.emplace(cf::view(text));
    }
    return set;
}

OSStatus CKAVULCDataRange::setupObjectDataWithPPDOption(
    CKAVULCPPDOption* option, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
    std::int32_t inkSetNumber, CFArrayRef forceConstraintInfos) {
    return setupObjectDataWithPPDOption(option, systemConditionDataManager, inkSetNumber,
                                        forceConstraintSet(forceConstraintInfos));
}

OSStatus CKAVULCDataRange::setupObjectDataWithPPDOption(
    CKAVULCPPDOption* option, const CKAVULCSystemDataConditionManager* systemConditionDataManager,
    std::int32_t /*inkSetNumber*/, const CKAVULCForceConstraintSet& forceConstraints) {
    return statusBoundary([&] {
        if (!option || !option->keyword()) raiseStatus(kParamErr);
        CFStringRef optionKeyword = option->keyword();
        auto deviceAll = cf::mutableArray();
        auto all = cf::mutableArray();
        auto selectable = cf::mutableArray();
        if (!deviceAll || !all || !selectable) raiseStatus(kParamErr);

        cf::Ref<CFArrayRef> removed;
        // Without a condition manager the removed list stays null and no choice is dropped by it.
        if (systemConditionDataManager) {
            removed = systemConditionDataManager->removeAllDataRangeSystemDataConditionValues(optionKeyword);
        }
        for (const auto& choice : option->choices()) {
            CFStringRef name = choice ? choice->choice() : nullptr;
            if (!name) continue;
            // The order of the two tests decides which lists a choice reaches. A removed choice
            // enters none, while a force-constrained one is still recorded as supported by the
            // device. With choices A, B, C, where A is removed and B constrained, the device list
            // is B, C and the all list is C.
            if (cf::containsString(removed.get(), name)) continue;
            CFArrayAppendValue(deviceAll.get(), name);
            if (!forceConstraints.empty() && forceConstraints.count(constraintKey(optionKeyword, name)) != 0) continue;
            CFArrayAppendValue(all.get(), name);
        }
        // addFixedDataRangeDataForKey:allDataRange:
        CFStringRef custom = table_value::text(option_keywords::kCustom);
        // Runs after the filtering, so the custom size is put back at the end even if it was
        // removed or constrained above. It joins the all list, and through it the selectable list,
        // but not the device list.
        if (offersCustomSize(optionKeyword) && !isContainsChoice(custom, all.get())) {
            CFArrayAppendValue(all.get(), custom);
        }
        // The selectable list starts as a separate array with the same entries, so narrowing it
        // later leaves the all list whole for resetDataRange.
        CFArrayAppendArray(selectable.get(), all.get(), CFRangeMake(0, cf::count(all.get())));

        auto keyword = cf::adopt(CFStringCreateCopy(nullptr, optionKeyword));
        if (!keyword) raiseStatus(kParamErr);
        // The members change only here, after the last check that can raise, so a failed rebuild
        // keeps the previous keyword and lists together.
        mKeywordP = std::move(keyword);
        mDeviceAllDataRangeP = std::move(deviceAll);
        mAllDataRangeP = std::move(all);
        mDataRangeP = std::move(selectable);
    });
}

OSStatus CKAVULCDataRange::setupObjectDataWithDataRange(const CKAVULCDataRange* other) {
    return statusBoundary([&] {
        if (!other) raiseStatus(kParamErr);
        auto copyOf = [](CFArrayRef list) {
            auto copy = cf::mutableArray();
            if (!copy) raiseStatus(kParamErr);
            CFArrayAppendArray(copy.get(), list, CFRangeMake(0, cf::count(list)));
            return copy;
        };
        // All three copies are made before a member is assigned, so a failure leaves this range as
        // it was. The selectable list is copied in its current state, with the other range's
        // removals and shifts, and is not reset.
        auto deviceAll = copyOf(other->deviceAllDataRange());
        auto all = copyOf(other->allDataRange());
        auto selectable = copyOf(other->dataRange());
        mKeywordP = cf::retain(other->keyword());
        mDeviceAllDataRangeP = std::move(deviceAll);
        mAllDataRangeP = std::move(all);
        mDataRangeP = std::move(selectable);
    });
}

// ---- the selectable list

OSStatus CKAVULCDataRange::resetDataRange() {
    if (!mDataRangeP) return kNoErr;
    // Undoes removals and shifts, since the entries come back in the order of the all list. Edits
    // made to the all list in the meantime take effect here as well.
    CFArrayRemoveAllValues(mDataRangeP.get());
    CFArrayAppendArray(mDataRangeP.get(), mAllDataRangeP.get(), CFRangeMake(0, cf::count(mAllDataRangeP.get())));
    return kNoErr;
}

OSStatus CKAVULCDataRange::removeDataRangeValue(CFStringRef choice) {
    if (!mDataRangeP || !choice) return kNoErr;
    // An empty string clears the whole selectable list instead of naming one choice.
    if (CFStringGetLength(choice) == 0) {
        CFArrayRemoveAllValues(mDataRangeP.get());
    } else {
        removeEveryCopy(mDataRangeP.get(), choice);
    }
    return kNoErr;
}

OSStatus CKAVULCDataRange::removeDataRangeValues(const std::unordered_set<std::u16string>& choices) {
    if (!mDataRangeP || choices.empty()) return kNoErr;
    std::vector<cf::Ref<CFTypeRef>> kept;
    appendOthers(kept, mDataRangeP.get(), choices);
    replaceItems(mDataRangeP.get(), kept);
    return kNoErr;
}

OSStatus CKAVULCDataRange::addDataRange(CFStringRef choice) {
    // Only a choice in the all list can become selectable. There is no test for one already
    // present, so adding it twice leaves two copies.
    if (mDataRangeP && isAvailableDataValue(choice)) CFArrayAppendValue(mDataRangeP.get(), choice);
    return kNoErr;
}

OSStatus CKAVULCDataRange::shiftDataRangeValuesToTopIndex(CFArrayRef choices) {
    if (!mDataRangeP) return kNoErr;
    std::unordered_set<std::u16string> selectable;
    for (CFTypeRef item : cf::items(mDataRangeP.get()))
        if (auto choice = cf::as<CFStringRef>(item)) selectable.emplace(cf::view(choice));
    // A shift leaves one copy of its choice in front, so each moved choice
    // stands once, where its first mention in the list puts it.
    std::unordered_set<std::u16string> moved;
    std::vector<cf::Ref<CFTypeRef>> order;
    for (CFTypeRef item : cf::items(choices)) {
        auto choice = cf::as<CFStringRef>(item);
        if (!choice) continue;
        std::u16string key(cf::view(choice));
        // A choice is placed only if it is selectable and not placed before; insert reports a
        // repeat through its second value. With A, B, C, B selectable and C, X, B, C requested,
        // order becomes C, B.
        if (selectable.contains(key) && moved.insert(std::move(key)).second) order.push_back(cf::retain(item));
    }
    // When none of the requested choices is selectable, the list is left untouched.
    if (order.empty()) return kNoErr;
    // The rest follows in its old order; the example above ends as C, B, A, with the second B
    // gone.
    appendOthers(order, mDataRangeP.get(), moved);
    replaceItems(mDataRangeP.get(), order);
    return kNoErr;
}

OSStatus CKAVULCDataRange::shiftDataRangeValueToTopIndex(CFStringRef choice) {
    if (!isCanSetDataValue(choice)) return kNoErr;
    // Keep the choice alive across the removal: the list may hold its only reference.
    auto kept = cf::retain(choice);
    // Removing every copy before inserting one leaves the choice once: shifting B in A, B, C, B
    // gives B, A, C.
    removeEveryCopy(mDataRangeP.get(), kept.get());
    CFArrayInsertValueAtIndex(mDataRangeP.get(), 0, kept.get());
    return kNoErr;
}

// ---- the all list

OSStatus CKAVULCDataRange::addToAllDataRange(CFStringRef choice) {
    // Does not make the choice selectable by itself; that takes addDataRange or resetDataRange
    // afterwards.
    if (mAllDataRangeP && choice) CFArrayAppendValue(mAllDataRangeP.get(), choice);
    return kNoErr;
}

OSStatus CKAVULCDataRange::removeFromAllDataRange(CFStringRef choice) {
    // Only the all list changes. A copy in the selectable list remains until it is removed there
    // or resetDataRange rebuilds that list.
    if (mAllDataRangeP && choice) removeEveryCopy(mAllDataRangeP.get(), choice);
    return kNoErr;
}

// ---- tests

bool CKAVULCDataRange::isCanSetDataValue(CFStringRef choice) const { return isContainsChoice(choice, dataRange()); }

bool CKAVULCDataRange::isCanSetAnyValue() const {
    // Looks for the marker as an ordinary entry of the selectable list. isCanSetDataValue does not
    // consult it and still answers by plain membership, so a caller that accepts free values has
    // to ask both.
    return isCanSetDataValue(table_value::text(kAnyValueChoice));
}

bool CKAVULCDataRange::isAvailableDataValue(CFStringRef choice) const {
    return isContainsChoice(choice, allDataRange());
}

bool CKAVULCDataRange::isEmptyRange() const { return cf::count(dataRange()) == 0; }

// Counts entries, not distinct choices, so a choice added twice counts as two.
std::uint32_t CKAVULCDataRange::enableRangeCount() const { return static_cast<std::uint32_t>(cf::count(dataRange())); }

bool CKAVULCDataRange::isContainsChoice(CFStringRef choice, CFArrayRef list) noexcept {
    // A null choice is in no list, which lets addDataRange and the shift of a single choice ignore
    // it without a test of their own.
    return choice && cf::containsString(list, choice);
}
