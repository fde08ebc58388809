// CFRef.cpp - the C++ face's conversions and container helpers.
#include "CFInternal.hpp"

using namespace cf::impl;

namespace cf {

// The final false says that the bytes are not an external representation, so no byte order mark is
// expected.
Ref<CFStringRef> string(std::string_view utf8) {
    return adopt(CFStringCreateWithBytes(nullptr, reinterpret_cast<const UInt8*>(utf8.data()),
                                         static_cast<CFIndex>(utf8.size()), kCFStringEncodingUTF8, false));
}

Ref<CFStringRef> string(std::u16string_view units) { return adopt(makeString(std::u16string(units))); }

Ref<CFMutableStringRef> mutableString(std::u16string_view units) {
    return adopt(makeMutableString(std::u16string(units)));
}

// Borrows the string's own storage: the view must not be used after the string is changed or
// released. A reference that is not a string gives an empty view.
std::u16string_view view(CFStringRef s) noexcept {
    String* o = cast<String>(s);
    return o ? std::u16string_view(o->units) : std::u16string_view();
}

std::u16string u16(CFStringRef s) { return std::u16string(view(s)); }

std::string utf8(CFStringRef s) { return toUTF8Lenient(view(s)); }

// Two null references count as equal here, unlike in CFEqual; null and a string do not.
bool equal(CFStringRef a, CFStringRef b) noexcept {
    if (!a || !b) return !a && !b;
    String* x = cast<String>(a);
    String* y = cast<String>(b);
    return x && y && x->units == y->units;
}

// A failed cast gives false even when b is empty, so a missing string differs from an empty one.
bool equal(CFStringRef a, std::u16string_view b) noexcept {
    String* x = cast<String>(a);
    return x && x->units == b;
}

// Tries each kind that has a mutable form; numbers, dates and booleans fall through to false.
bool isMutable(CFTypeRef ref) noexcept {
    if (auto* s = cast<String>(ref)) return s->isMutable;
    if (auto* a = cast<Array>(ref)) return a->isMutable;
    if (auto* d = cast<Dictionary>(ref)) return d->isMutable;
    if (auto* s = cast<Set>(ref)) return s->isMutable;
    if (auto* d = cast<Data>(ref)) return d->isMutable;
    return false;
}

// CFNumberCreate reads through an untyped pointer, so the type code must match the width of v in
// each overload.
Ref<CFNumberRef> number(std::int32_t v) { return adopt(CFNumberCreate(nullptr, kCFNumberSInt32Type, &v)); }
Ref<CFNumberRef> number(std::int64_t v) { return adopt(CFNumberCreate(nullptr, kCFNumberSInt64Type, &v)); }
Ref<CFNumberRef> number(double v) { return adopt(CFNumberCreate(nullptr, kCFNumberFloat64Type, &v)); }

// Capacity 0 sets no limit on growth.
Ref<CFMutableArrayRef> mutableArray() { return adopt(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks)); }

Ref<CFMutableDictionaryRef> mutableDictionary() {
    return adopt(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
}

// Collects the live slots once, so iterating does not touch the table again. Slots of removed
// entries are skipped, and anything but a dictionary gives no entries.
DictionaryEntries::DictionaryEntries(CFDictionaryRef d) {
    Dictionary* o = cast<Dictionary>(d);
    if (!o) return;
    entries_.reserve(o->table.count());
    for (const auto& s : o->table.slots())
        if (s.live) entries_.push_back({s.key, s.value});
}

}  // namespace cf
