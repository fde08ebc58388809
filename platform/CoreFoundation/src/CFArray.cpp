// CFArray.cpp - ordered arrays whose elements are kept by their callbacks.
#include "CFInternal.hpp"

#include <algorithm>

using namespace cf;
using namespace cf::impl;

namespace cf::impl {

// Each pointer in values was stored as the result of callbacks.take, so the destructor owes one
// drop per element. Code that adds to values without take would unbalance this loop.
Array::~Array() {
    for (const void* v : values) callbacks.drop(v);
}

// The cast is unchecked, so the caller must already know that other is an Array. Order counts, and
// elements are compared with this array's callbacks, not the other's; two empty arrays are equal
// whatever their callbacks.
bool Array::isEqual(const Object& other) const {
    const auto& o = static_cast<const Array&>(other);
    if (o.values.size() != values.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!callbacks.same(values[i], o.values[i])) return false;
    return true;
}

// Two elements a and b give "(", then "    a," and "    b" on lines of their own, then ")". The
// comma depends on i + 1 < size, so the last element has none, and an empty array gives just the
// two brackets.
std::u16string Array::description() const {
    std::u16string out = u"(\n";
    for (std::size_t i = 0; i < values.size(); ++i) {
        out += u"    " + callbacks.describe(values[i]);
        out += i + 1 < values.size() ? u",\n" : u"\n";
    }
    return out + u")";
}

}  // namespace cf::impl

namespace {

Array* arr(CFTypeRef a) { return cast<Array>(a); }

// Functions that change an existing array come through here instead of arr, and do nothing when
// the result is null.
Array* mutableArr(CFTypeRef a) { return mutableCast<Array>(a, "array"); }

// The length is compared with what remains after location, since location + length could overflow.
// With 5 elements, {3, 2} and the empty {5, 0} pass while {3, 3} fails. Negative values are
// rejected first, which keeps the casts to size_t meaningful.
bool validRange(const Array* a, CFRange r) {
    return r.location >= 0 && r.length >= 0 && static_cast<std::size_t>(r.location) <= a->values.size() &&
           static_cast<std::size_t>(r.length) <= a->values.size() - static_cast<std::size_t>(r.location);
}

Array* makeArray(const Callbacks& cb, bool isMutable) { return new Array(cb, isMutable); }

}  // namespace

CFTypeID CFArrayGetTypeID(void) { return kArrayTypeID; }

// A null values pointer is accepted when numValues is 0 and gives an empty array. Elements go
// straight into values because the array is created immutable.
CFArrayRef CFArrayCreate(CFAllocatorRef, const void** values, CFIndex numValues, const CFArrayCallBacks* callBacks) {
    if (numValues < 0 || (numValues > 0 && !values)) return nullptr;
    Array* a = makeArray(fromArrayCallbacks(callBacks), false);
    a->values.reserve(static_cast<std::size_t>(numValues));
    for (CFIndex i = 0; i < numValues; ++i) a->values.push_back(a->callbacks.take(values[i]));
    return refOf<CFArrayRef>(a);
}

// The copy shares the source's callbacks and takes each element again, so both arrays hold their
// elements independently.
CFArrayRef CFArrayCreateCopy(CFAllocatorRef, CFArrayRef array) {
    Array* src = arr(array);
    if (!src) return nullptr;
    Array* a = makeArray(src->callbacks, false);
    a->values.reserve(src->values.size());
    for (const void* v : src->values) a->values.push_back(a->callbacks.take(v));
    return refOf<CFArrayRef>(a);
}

// The capacity argument is ignored; the array grows as needed.
CFMutableArrayRef CFArrayCreateMutable(CFAllocatorRef, CFIndex, const CFArrayCallBacks* callBacks) {
    return refOf<CFMutableArrayRef>(makeArray(fromArrayCallbacks(callBacks), true));
}

// Unlike CFArrayCreateCopy, a null source still yields an array: an empty mutable one with
// kTypeCallbacks.
CFMutableArrayRef CFArrayCreateMutableCopy(CFAllocatorRef, CFIndex, CFArrayRef array) {
    Array* src = arr(array);
    Array* a = makeArray(src ? src->callbacks : kTypeCallbacks, true);
    if (src) {
        a->values.reserve(src->values.size());
        for (const void* v : src->values) a->values.push_back(a->callbacks.take(v));
    }
    return refOf<CFMutableArrayRef>(a);
}

CFIndex CFArrayGetCount(CFArrayRef array) {
    Array* a = arr(array);
    return a ? static_cast<CFIndex>(a->values.size()) : 0;
}

// The element is returned without a take, so the array's hold is the only one behind it. Null
// means a bad index, but could also be a stored null.
const void* CFArrayGetValueAtIndex(CFArrayRef array, CFIndex idx) {
    Array* a = arr(array);
    if (!a || idx < 0 || static_cast<std::size_t>(idx) >= a->values.size()) return nullptr;
    return a->values[static_cast<std::size_t>(idx)];
}

// The buffer needs room for range.length pointers. They are copied without take, and a bad range
// leaves the buffer untouched.
void CFArrayGetValues(CFArrayRef array, CFRange range, const void** values) {
    Array* a = arr(array);
    if (!a || !values || !validRange(a, range)) return;
    std::copy_n(a->values.begin() + range.location, range.length, values);
}

CFIndex CFArrayGetFirstIndexOfValue(CFArrayRef array, CFRange range, const void* value) {
    Array* a = arr(array);
    if (!a || !validRange(a, range)) return kCFNotFound;
    // The index returned counts from the start of the array, not of the range: {2, 3} tests 2, 3
    // and 4.
    for (CFIndex i = range.location; i < range.location + range.length; ++i)
        if (a->callbacks.same(a->values[static_cast<std::size_t>(i)], value)) return i;
    return kCFNotFound;
}

CFIndex CFArrayGetLastIndexOfValue(CFArrayRef array, CFRange range, const void* value) {
    Array* a = arr(array);
    if (!a || !validRange(a, range)) return kCFNotFound;
    // The test uses i before the decrement, the body after it. For {2, 3}, i starts at 5 and the
    // body sees 4, 3, 2; an empty range never enters.
    for (CFIndex i = range.location + range.length; i-- > range.location;)
        if (a->callbacks.same(a->values[static_cast<std::size_t>(i)], value)) return i;
    return kCFNotFound;
}

Boolean CFArrayContainsValue(CFArrayRef array, CFRange range, const void* value) {
    return CFArrayGetFirstIndexOfValue(array, range, value) != kCFNotFound;
}

void CFArrayApplyFunction(CFArrayRef array, CFRange range, CFArrayApplierFunction applier, void* context) {
    Array* a = arr(array);
    if (!a || !applier || !validRange(a, range)) return;
    // A snapshot, so an applier that changes the array cannot invalidate the walk.
    std::vector<const void*> snapshot(a->values.begin() + range.location,
                                      a->values.begin() + range.location + range.length);
    for (const void* v : snapshot) applier(v, context);
}

void CFArrayAppendValue(CFMutableArrayRef array, const void* value) {
    if (Array* a = mutableArr(array)) a->values.push_back(a->callbacks.take(value));
}

// An idx equal to the count is allowed and appends.
void CFArrayInsertValueAtIndex(CFMutableArrayRef array, CFIndex idx, const void* value) {
    Array* a = mutableArr(array);
    if (!a || idx < 0 || static_cast<std::size_t>(idx) > a->values.size()) return;
    a->values.insert(a->values.begin() + idx, a->callbacks.take(value));
}

void CFArraySetValueAtIndex(CFMutableArrayRef array, CFIndex idx, const void* value) {
    Array* a = mutableArr(array);
    if (!a || idx < 0 || static_cast<std::size_t>(idx) > a->values.size()) return;
    // The new value is taken before the old one is dropped. If both are the same object and the
    // array has the last hold, dropping first could destroy it.
    const void* kept = a->callbacks.take(value);
    if (static_cast<std::size_t>(idx) == a->values.size()) {
        a->values.push_back(kept);
        return;
    }
    // The slot already holds the new value when drop runs, so a callback that looks at the array
    // doesn't find the dropped pointer.
    const void* old = std::exchange(a->values[static_cast<std::size_t>(idx)], kept);
    a->callbacks.drop(old);
}

void CFArrayRemoveValueAtIndex(CFMutableArrayRef array, CFIndex idx) {
    Array* a = mutableArr(array);
    if (!a || idx < 0 || static_cast<std::size_t>(idx) >= a->values.size()) return;
    const void* old = a->values[static_cast<std::size_t>(idx)];
    // Erasing comes before the drop for the same reason: drop may run code that reaches this
    // array.
    a->values.erase(a->values.begin() + idx);
    a->callbacks.drop(old);
}

void CFArrayRemoveAllValues(CFMutableArrayRef array) {
    Array* a = mutableArr(array);
    if (!a) return;
    std::vector<const void*> old;
    // After the swap the array is already empty, so drop callbacks can't disturb the loop, which
    // walks a private vector.
    old.swap(a->values);
    for (const void* v : old) a->callbacks.drop(v);
}

void CFArrayAppendArray(CFMutableArrayRef array, CFArrayRef other, CFRange range) {
    Array* src = arr(other);
    if (!src || !validRange(src, range)) return;
    // Copy first: other may be array itself.
    std::vector<const void*> items(src->values.begin() + range.location,
                                   src->values.begin() + range.location + range.length);
    if (Array* a = mutableArr(array))
        for (const void* v : items) a->values.push_back(a->callbacks.take(v));
}

void CFArrayExchangeValuesAtIndices(CFMutableArrayRef array, CFIndex i, CFIndex j) {
    Array* a = mutableArr(array);
    if (!a || i < 0 || j < 0 || static_cast<std::size_t>(i) >= a->values.size() ||
        static_cast<std::size_t>(j) >= a->values.size())
        return;
    // Both elements stay in the array, so no take or drop is needed; equal indices change nothing.
    std::swap(a->values[static_cast<std::size_t>(i)], a->values[static_cast<std::size_t>(j)]);
}

void CFArraySortValues(CFMutableArrayRef array, CFRange range, CFComparatorFunction comparator, void* context) {
    Array* a = mutableArr(array);
    if (!a || !comparator || !validRange(a, range)) return;
    // Elements that compare equal keep their relative order, and those outside the range stay put.
    // The comparator must order consistently and leave the array alone, as the sort works on its
    // live storage.
    std::stable_sort(a->values.begin() + range.location, a->values.begin() + range.location + range.length,
                     [&](const void* x, const void* y) { return comparator(x, y, context) < 0; });
}
