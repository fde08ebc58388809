// CFStringSearch.cpp - comparison and search over code units, with the
// case-insensitive, numeric, anchored and backwards options.
#include "CFInternal.hpp"

using namespace cf;
using namespace cf::impl;

namespace {

String* str(CFTypeRef s) { return cast<String>(s); }

bool isDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Both sides of a comparison must pass through here with the same fold; folding one alone would
// make equal letters differ.
char16_t unit(char16_t c, bool fold) { return fold ? foldCase(c) : c; }

// Three-way comparison of two code-unit sequences under the options.
CFComparisonResult compareUnits(std::u16string_view a, std::u16string_view b, CFStringCompareFlags flags) {
    const bool fold = flags & kCFCompareCaseInsensitive;
    const bool numeric = flags & kCFCompareNumerically;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Numbers are compared only where both sides reach a digit at the same moment; a digit
        // against a letter falls through to the plain unit comparison.
        if (numeric && isDigit(a[i]) && isDigit(b[j])) {
            // Compare digit runs by value: skip leading zeros, then length, then digits.
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(a[ei])) ++ei;
            while (ej < b.size() && isDigit(b[ej])) ++ej;
            std::size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            // Without leading zeros the longer run is the larger number, so runs of any length
            // compare without overflow. In "file10" and "file9" the runs have 2 and 1 digits, so
            // the first is greater.
            if (ei - si != ej - sj) return (ei - si < ej - sj) ? kCFCompareLessThan : kCFCompareGreaterThan;
            for (; si < ei; ++si, ++sj)
                if (a[si] != b[sj]) return a[si] < b[sj] ? kCFCompareLessThan : kCFCompareGreaterThan;
            // Equal values move past both whole runs, which may differ in length. Leading zeros
            // are not used to break the tie, so "a007" and "a7" compare equal.
            i = ei;
            j = ej;
            continue;
        }
        char16_t x = unit(a[i], fold), y = unit(b[j], fold);
        // The order is that of the code units after folding, not a language's alphabetical order.
        if (x != y) return x < y ? kCFCompareLessThan : kCFCompareGreaterThan;
        ++i;
        ++j;
    }
    // One sequence has run out while all before it matched, so the one with units left over is the
    // greater: "ab" comes after "a".
    if (i < a.size()) return kCFCompareGreaterThan;
    if (j < b.size()) return kCFCompareLessThan;
    return kCFCompareEqualTo;
}

bool matchesAt(std::u16string_view text, std::size_t at, std::u16string_view what, bool fold) {
    if (at + what.size() > text.size()) return false;
    for (std::size_t k = 0; k < what.size(); ++k)
        if (unit(text[at + k], fold) != unit(what[k], fold)) return false;
    return true;
}

// Unlike the clamping in CFString.cpp, a range that runs past the end is refused here. The last
// test subtracts only after the location is known to fit, so it cannot wrap.
bool validRange(CFRange r, std::size_t length) {
    return r.location >= 0 && r.length >= 0 && static_cast<std::size_t>(r.location) <= length &&
           static_cast<std::size_t>(r.length) <= length - static_cast<std::size_t>(r.location);
}

// Finds what inside text[range]; the answer's location counts from the start of text.
bool findUnits(std::u16string_view text, std::u16string_view what, CFRange range, CFStringCompareFlags flags,
               CFRange* result) {
    if (what.empty() || !validRange(range, text.size())) return false;
    const std::size_t from = static_cast<std::size_t>(range.location);
    const std::size_t to = from + static_cast<std::size_t>(range.length);
    // Guards the subtraction in last below, which would wrap to a huge position if what were
    // longer than the range.
    if (what.size() > to - from) return false;
    const bool fold = flags & kCFCompareCaseInsensitive;
    const bool backwards = flags & kCFCompareBackwards;
    const bool anchored = flags & kCFCompareAnchored;
    const std::size_t first = from, last = to - what.size();
    auto hit = [&](std::size_t at) {
        // Cutting the text at to keeps a match from running past the end of the range, while at
        // still counts from the start of the text.
        if (!matchesAt(text.substr(0, to), at, what, fold)) return false;
        if (result) *result = CFRangeMake(static_cast<CFIndex>(at), static_cast<CFIndex>(what.size()));
        return true;
    };
    // An anchored search tries one position only: the start of the range, or with backwards the
    // last place where what still fits.
    if (anchored) return hit(backwards ? last : first);
    if (backwards) {
        // Counts down with the test before the decrement, so that position 0 is still tried and
        // the unsigned index never wraps into the loop body.
        for (std::size_t at = last + 1; at-- > first;)
            if (hit(at)) return true;
        return false;
    }
    for (std::size_t at = first; at <= last; ++at)
        if (hit(at)) return true;
    return false;
}

}  // namespace

// A null string compares as an empty one, so two nulls are equal and a null comes before any text.
CFComparisonResult CFStringCompare(CFStringRef s1, CFStringRef s2, CFStringCompareFlags options) {
    String* a = str(s1);
    String* b = str(s2);
    return compareUnits(a ? std::u16string_view(a->units) : std::u16string_view(),
                        b ? std::u16string_view(b->units) : std::u16string_view(), options);
}

CFComparisonResult CFStringCompareWithOptions(CFStringRef s1, CFStringRef s2, CFRange range,
                                              CFStringCompareFlags options) {
    String* a = str(s1);
    String* b = str(s2);
    std::u16string_view left = a ? std::u16string_view(a->units) : std::u16string_view();
    // An unusable range falls back to the whole of s1 instead of failing, as the result type has
    // no value for an error. The range applies to s1 alone; s2 is always compared whole.
    if (!validRange(range, left.size())) range = CFRangeMake(0, static_cast<CFIndex>(left.size()));
    left = left.substr(static_cast<std::size_t>(range.location), static_cast<std::size_t>(range.length));
    return compareUnits(left, b ? std::u16string_view(b->units) : std::u16string_view(), options);
}

Boolean CFStringHasPrefix(CFStringRef s, CFStringRef prefix) {
    String* a = str(s);
    String* p = str(prefix);
    if (!a || !p || p->units.empty()) return false;
    // compare shortens its count to what the string has, so a prefix longer than the string
    // compares unequal instead of throwing.
    return a->units.compare(0, p->units.size(), p->units) == 0 && a->units.size() >= p->units.size();
}

Boolean CFStringHasSuffix(CFStringRef s, CFStringRef suffix) {
    String* a = str(s);
    String* p = str(suffix);
    // The length test must come before the subtraction below, which would otherwise wrap. An empty
    // suffix gives false, just as an empty prefix does above.
    if (!a || !p || p->units.empty() || p->units.size() > a->units.size()) return false;
    return a->units.compare(a->units.size() - p->units.size(), p->units.size(), p->units) == 0;
}

// With no match, or a null argument, the location is kCFNotFound and the length 0. An empty search
// text counts as not found.
CFRange CFStringFind(CFStringRef s, CFStringRef what, CFStringCompareFlags options) {
    CFRange result = CFRangeMake(kCFNotFound, 0);
    String* a = str(s);
    String* w = str(what);
    if (a && w) findUnits(a->units, w->units, CFRangeMake(0, static_cast<CFIndex>(a->units.size())), options, &result);
    return result;
}

// result is written only on a match, so the caller must look at the return value before reading
// it.
Boolean CFStringFindWithOptions(CFStringRef s, CFStringRef what, CFRange range, CFStringCompareFlags options,
                                CFRange* result) {
    String* a = str(s);
    String* w = str(what);
    if (!a || !w) return false;
    return findUnits(a->units, w->units, range, options, result);
}

Boolean CFStringFindCharacterFromSet(CFStringRef s, CFCharacterSetRef set, CFRange range,
                                     CFStringCompareFlags options, CFRange* result) {
    String* a = str(s);
    CharacterSet* cs = cast<CharacterSet>(set);
    if (!a || !cs || !validRange(range, a->units.size()) || range.length == 0) return false;
    const std::size_t from = static_cast<std::size_t>(range.location);
    const std::size_t to = from + static_cast<std::size_t>(range.length);
    const bool backwards = options & kCFCompareBackwards;
    const bool anchored = options & kCFCompareAnchored;
    auto hit = [&](std::size_t at) {
        // Tests one code unit at a time, so the range reported always has length 1 and the two
        // halves of a surrogate pair are looked up separately.
        if (!cs->contains(a->units[at])) return false;
        if (result) *result = CFRangeMake(static_cast<CFIndex>(at), 1);
        return true;
    };
    if (anchored) return hit(backwards ? to - 1 : from);
    if (backwards) {
        for (std::size_t at = to; at-- > from;)
            if (hit(at)) return true;
        return false;
    }
    for (std::size_t at = from; at < to; ++at)
        if (hit(at)) return true;
    return false;
}

CFIndex CFStringFindAndReplace(CFMutableStringRef s, CFStringRef what, CFStringRef replacement, CFRange range,
                               CFStringCompareFlags options) {
    String* w = str(what);
    if (!w || w->units.empty()) return 0;
    // Used directly, so that the cached C text is dropped only at the end, and only if something
    // was replaced.
    String* a = mutableCast<String>(s, "string");
    if (!a) return 0;
    if (!validRange(range, a->units.size())) return 0;
    // Needle and replacement are copied because either may be s itself, whose units change while
    // the matches are being replaced.
    const std::u16string needle = w->units;
    String* r = str(replacement);
    const std::u16string with = r ? r->units : std::u16string();
    // Collect the matches first (forwards, not overlapping), then replace
    // from the back so earlier positions stay valid.
    std::vector<std::size_t> hits;
    CFRange window = range;
    const bool fold = options & kCFCompareCaseInsensitive;
    // Only case folding is passed on. The loop moves its window forwards, and a backwards search
    // would return the last match first and skip all the earlier ones.
    const CFStringCompareFlags step = fold ? kCFCompareCaseInsensitive : 0;
    if (options & kCFCompareAnchored) {
        CFRange found;
        if (findUnits(a->units, needle, range, options, &found)) hits.push_back(static_cast<std::size_t>(found.location));
    } else {
        CFRange found;
        while (window.length > 0 && findUnits(a->units, needle, window, step, &found)) {
            hits.push_back(static_cast<std::size_t>(found.location));
            // The next search starts behind the match, so matches never overlap. For "aa" in
            // "aaaaa" the hits are 0 and 2; the window left is one unit long, too short for
            // another.
            CFIndex next = found.location + found.length;
            window = CFRangeMake(next, range.location + range.length - next);
        }
    }
    // Replacing "aa" by "b" at 2 and then at 0 turns "aaaaa" into "aaba" and then "bba". From the
    // front, the first change would already have moved the second match.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) a->units.replace(*it, needle.size(), with);
    if (!hits.empty()) a->hasCString = false;
    return static_cast<CFIndex>(hits.size());
}
