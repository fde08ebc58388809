// PaperSourceRange.hpp - a range of paper sources for the paper objects'
// tests: the sources that may be offered, those selectable now, and a
// source whose removal fails, so a filter's status can be seen.
#pragma once

#include "paper/CKAVULCPaperSourceDataRange.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <string>
#include <vector>

namespace paper_test {

// Answers the paper source range interface from two owned lists of strings, one of the values that
// may be offered and one of those selectable now. Each query or removal is a linear search by
// string equality. The lists change independently: taking a value from the first leaves it in the
// second, and a value must be in the first before addDataRange accepts it. Tests read the
// selectable list back as plain strings after the code under test has changed it.
class PaperSourceRange : public CKAVULCPaperSourceDataRange {
public:
    PaperSourceRange(const std::vector<std::string>& offered, const std::vector<std::string>& selectable)
        : all_(listOf(offered)), selectable_(listOf(selectable)) {}
    ~PaperSourceRange() = default;

    CFArrayRef allDataRange() const override { return all_.get(); }
    CFArrayRef dataRange() const override { return selectable_.get(); }
    bool isAvailableDataValue(CFStringRef choice) const override { return indexIn(all_.get(), choice) >= 0; }
    bool isCanSetDataValue(CFStringRef choice) const override { return indexIn(selectable_.get(), choice) >= 0; }
    OSStatus removeDataRangeValue(CFStringRef choice) override {
        // Returns before the list is touched, so a refused removal leaves the value selectable.
        if (cf::utf8(choice) == failingRemoval) return failingStatus;
        // Searches again after each removal because the indexes shift; this also takes out
        // duplicates.
        for (CFIndex i; (i = indexIn(selectable_.get(), choice)) >= 0;) CFArrayRemoveValueAtIndex(selectable_.get(), i);
        return kNoErr;
    }
    OSStatus shiftDataRangeValueToTopIndex(CFStringRef choice) override {
        if (!isCanSetDataValue(choice)) return kNoErr;
        // The choice may be the list's own element, so a reference is held across its removal.
        auto kept = cf::retain(choice);
        for (CFIndex i; (i = indexIn(selectable_.get(), choice)) >= 0;) CFArrayRemoveValueAtIndex(selectable_.get(), i);
        CFArrayInsertValueAtIndex(selectable_.get(), 0, kept.get());
        return kNoErr;
    }
    OSStatus addDataRange(CFStringRef choice) override {
        // A value outside the offered list is ignored and still gives kNoErr.
        if (isAvailableDataValue(choice)) CFArrayAppendValue(selectable_.get(), choice);
        return kNoErr;
    }

    OSStatus shiftDataRangeValuesToTopIndex(CFArrayRef choices) override {
        // Goes backwards because each shift inserts at index 0: for A, B it moves B and then A,
        // leaving A, B.
        for (CFIndex i = cf::count(choices); i-- > 0;)
            shiftDataRangeValueToTopIndex(cf::as<CFStringRef>(CFArrayGetValueAtIndex(choices, i)));
        return kNoErr;
    }

    OSStatus addToAllDataRange(CFStringRef choice) override {
        CFArrayAppendValue(all_.get(), choice);
        return kNoErr;
    }
    OSStatus removeFromAllDataRange(CFStringRef choice) override {
        for (CFIndex i; (i = indexIn(all_.get(), choice)) >= 0;) CFArrayRemoveValueAtIndex(all_.get(), i);
        return kNoErr;
    }

    std::vector<std::string> selectable() const { return strings(selectable_.get()); }
    static std::vector<std::string> strings(CFArrayRef list) {
        // The marker tells a missing list from an empty one in a failed comparison.
        if (!list) return {"<none>"};
        std::vector<std::string> out;
        for (CFTypeRef item : cf::items(list)) out.push_back(cf::utf8(cf::as<CFStringRef>(item)));
        return out;
    }

    std::string failingRemoval;
    OSStatus failingStatus = -108;

private:
    static cf::Ref<CFMutableArrayRef> listOf(const std::vector<std::string>& items) {
        auto list = cf::mutableArray();
        for (const auto& item : items) CFArrayAppendValue(list.get(), cf::string(item).get());
        return list;
    }
    static CFIndex indexIn(CFArrayRef list, CFStringRef choice) {
        for (CFIndex i = 0; i < cf::count(list); ++i) {
            if (cf::equal(cf::as<CFStringRef>(CFArrayGetValueAtIndex(list, i)), choice)) return i;
        }
        return -1;
    }

    cf::Ref<CFMutableArrayRef> all_;
    cf::Ref<CFMutableArrayRef> selectable_;
};

}  // namespace paper_test
