// CFCharacterSet.cpp - sets of code units, kept as sorted ranges.
#include "CFInternal.hpp"

#include <algorithm>

using namespace cf;
using namespace cf::impl;

namespace cf::impl {

// The cast is unchecked, so other must already be known to be a CharacterSet. Comparing the
// vectors is enough because make stores adjoining and overlapping ranges merged, which leaves one
// form for each set of units.
bool CharacterSet::isEqual(const Object& other) const { return static_cast<const CharacterSet&>(other).ranges == ranges; }

bool CharacterSet::contains(UniChar c) const noexcept {
    // Finds the first range that starts after c, so the range before it is the one candidate. With
    // ranges 48-57 and 65-90 and c = 60, this lands on 65-90, the step back gives 48-57, and 60 >
    // 57 answers false.
    auto it = std::upper_bound(ranges.begin(), ranges.end(), std::uint32_t(c),
                               [](std::uint32_t v, const auto& r) { return v < r.first; });
    // No range starts at or below c, which also covers an empty set; stepping back from begin
    // would be undefined.
    if (it == ranges.begin()) return false;
    --it;
    return c >= it->first && c <= it->second;
}

}  // namespace cf::impl

namespace {

CFCharacterSetRef make(std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges) {
    // The merge below looks only at the last stored range, so the input has to be in ascending
    // order.
    std::sort(ranges.begin(), ranges.end());
    auto* set = new CharacterSet;
    for (const auto& r : ranges) {
        // The + 1 also joins ranges that merely touch: the units 97, 98 and 99 end up as the
        // single range 97-99, and a repeated unit adds nothing.
        if (!set->ranges.empty() && r.first <= set->ranges.back().second + 1)
            set->ranges.back().second = std::max(set->ranges.back().second, r.second);
        else
            set->ranges.push_back(r);
    }
    return static_cast<CFCharacterSetRef>(set->asCF());
}

}  // namespace

CFTypeID CFCharacterSetGetTypeID(void) { return kCharacterSetTypeID; }

CFCharacterSetRef CFCharacterSetCreateWithCharactersInString(CFAllocatorRef, CFStringRef theString) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    for (char16_t c : cf::view(theString)) ranges.emplace_back(c, c);
    return make(std::move(ranges));
}

CFCharacterSetRef CFCharacterSetCreateWithCharactersInRange(CFAllocatorRef, CFRange theRange) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
    if (theRange.location >= 0 && theRange.length > 0 && theRange.location <= 0xFFFF) {
        // The range is inclusive and is cut at the last 16-bit unit: location 0xFFF0 with length
        // 0x20 would end at 0x1000F and ends at 0xFFFF instead.
        CFIndex last = std::min<CFIndex>(theRange.location + theRange.length - 1, 0xFFFF);
        ranges.emplace_back(static_cast<std::uint32_t>(theRange.location), static_cast<std::uint32_t>(last));
    }
    // A negative, empty or too high range gives an empty set, not null.
    return make(std::move(ranges));
}

Boolean CFCharacterSetIsCharacterMember(CFCharacterSetRef theSet, UniChar theChar) {
    CharacterSet* s = cast<CharacterSet>(theSet);
    return s && s->contains(theChar);
}
