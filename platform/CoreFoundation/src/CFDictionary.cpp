// CFDictionary.cpp - dictionaries that keep their keys in insertion order;
// replacing the value of a key keeps the key's place.
#include "CFInternal.hpp"

using namespace cf;
using namespace cf::impl;

namespace cf::impl {

Dictionary::~Dictionary() { removeAll(); }

void Dictionary::removeAll() {
    // The entries are copied out and the table emptied before a release callback runs. A callback
    // that reaches this dictionary again then finds it empty and not full of pointers already
    // given up.
    std::vector<OrderedTable::Slot> old = table.slots();
    table.clear();
    for (const auto& s : old) {
        if (!s.live) continue;
        keyCallbacks.drop(s.key);
        valueCallbacks.drop(s.value);
    }
}

// The two flags make up the public variants: both true sets, mayAdd alone adds only a missing key,
// mayReplace alone changes only a present one. A change that is not allowed does nothing and
// retains nothing.
void Dictionary::set(const void* key, const void* value, bool mayAdd, bool mayReplace) {
    // When an equal key is found, the stored key stays and the one passed in is not retained.
    std::ptrdiff_t at = table.find(keyCallbacks, key);
    if (at >= 0) {
        if (!mayReplace) return;
        // The new value is taken before the old one is dropped. If both are the same object and
        // the dictionary holds its last reference, the other order would destroy it before it is
        // stored.
        const void* kept = valueCallbacks.take(value);
        // What the retain callback returned is stored, since it may differ from the pointer passed
        // in. The old value leaves the slot before it is dropped.
        const void* old = std::exchange(table.slots()[static_cast<std::size_t>(at)].value, kept);
        valueCallbacks.drop(old);
        return;
    }
    if (!mayAdd) return;
    // The table does no retaining of its own, so key and value are both taken here first.
    const void* k = keyCallbacks.take(key);
    table.append(keyCallbacks, k, valueCallbacks.take(value));
}

bool Dictionary::isEqual(const Object& other) const {
    const auto& o = static_cast<const Dictionary&>(other);
    // With equal counts and no repeated keys, finding each key of this dictionary in the other is
    // enough; no check in the other direction is needed. Insertion order plays no part.
    if (o.table.count() != table.count()) return false;
    for (const auto& s : table.slots()) {
        if (!s.live) continue;
        // The lookup goes through the other dictionary's key callbacks, because its table was
        // filled using their hashes.
        std::ptrdiff_t at = o.table.find(o.keyCallbacks, s.key);
        if (at < 0) return false;
        if (!valueCallbacks.same(s.value, o.table.slots()[static_cast<std::size_t>(at)].value)) return false;
    }
    return true;
}

std::u16string Dictionary::description() const {
    std::u16string out = u"{\n";
    for (const auto& s : table.slots()) {
        if (!s.live) continue;
        out += u"    " + keyCallbacks.describe(s.key) + u" = " + valueCallbacks.describe(s.value) + u";\n";
    }
    return out + u"}";
}

}  // namespace cf::impl

namespace {

Dictionary* dict(CFTypeRef d) { return cast<Dictionary>(d); }

Dictionary* mutableDict(CFTypeRef d) { return mutableCast<Dictionary>(d, "dictionary"); }

// Copies entry by entry through set, so the new dictionary retains what it holds and the holes of
// removed entries stay behind. A null source gives an empty dictionary with kTypeCallbacks.
Dictionary* copyOf(const Dictionary* src, bool isMutable) {
    auto* d = new Dictionary(src ? src->keyCallbacks : kTypeCallbacks, src ? src->valueCallbacks : kTypeCallbacks,
                             isMutable);
    if (src)
        for (const auto& s : src->table.slots())
            if (s.live) d->set(s.key, s.value, true, true);
    return d;
}

}  // namespace

CFTypeID CFDictionaryGetTypeID(void) { return kDictionaryTypeID; }

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const void** keys, const void** values, CFIndex numValues,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
    if (numValues < 0 || (numValues > 0 && (!keys || !values))) return nullptr;
    auto* d = new Dictionary(fromKeyCallbacks(keyCallBacks), fromValueCallbacks(valueCallBacks), false);
    // For a repeated key the last value wins but the first place is kept: keys a, b, a with values
    // 1, 2, 3 give a = 3, b = 2.
    for (CFIndex i = 0; i < numValues; ++i) d->set(keys[i], values[i], true, true);
    return refOf<CFDictionaryRef>(d);
}

CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef, CFDictionaryRef theDict) {
    Dictionary* src = dict(theDict);
    if (!src) return nullptr;
    // Even an immutable source is duplicated here, not merely retained.
    return refOf<CFDictionaryRef>(copyOf(src, false));
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex, const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
    return refOf<CFMutableDictionaryRef>(
        new Dictionary(fromKeyCallbacks(keyCallBacks), fromValueCallbacks(valueCallBacks), true));
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex, CFDictionaryRef theDict) {
    // Null or an object of another kind passes through copyOf as a null source, so the result is
    // an empty mutable dictionary.
    return refOf<CFMutableDictionaryRef>(copyOf(dict(theDict), true));
}

CFIndex CFDictionaryGetCount(CFDictionaryRef theDict) {
    Dictionary* d = dict(theDict);
    return d ? static_cast<CFIndex>(d->table.count()) : 0;
}

const void* CFDictionaryGetValue(CFDictionaryRef theDict, const void* key) {
    // Stays null when the key is missing, so a stored null value looks the same;
    // CFDictionaryGetValueIfPresent tells the two apart.
    const void* value = nullptr;
    CFDictionaryGetValueIfPresent(theDict, key, &value);
    return value;
}

Boolean CFDictionaryGetValueIfPresent(CFDictionaryRef theDict, const void* key, const void** value) {
    Dictionary* d = dict(theDict);
    if (!d) return false;
    std::ptrdiff_t at = d->table.find(d->keyCallbacks, key);
    if (at < 0) return false;
    // The value is handed out without being retained. When the key is missing, *value is left as
    // the caller set it.
    if (value) *value = d->table.slots()[static_cast<std::size_t>(at)].value;
    return true;
}

Boolean CFDictionaryContainsKey(CFDictionaryRef theDict, const void* key) {
    return CFDictionaryGetValueIfPresent(theDict, key, nullptr);
}

Boolean CFDictionaryContainsValue(CFDictionaryRef theDict, const void* value) {
    Dictionary* d = dict(theDict);
    if (!d) return false;
    // Only keys are indexed, so searching for a value walks all slots and takes time in proportion
    // to their number.
    for (const auto& s : d->table.slots())
        if (s.live && d->valueCallbacks.same(s.value, value)) return true;
    return false;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef theDict, const void** keys, const void** values) {
    Dictionary* d = dict(theDict);
    if (!d) return;
    // Counts live entries, not slots, so the output has no gaps: with the slots a, hole, c the
    // keys land at 0 and 1. Each array passed needs room for CFDictionaryGetCount entries.
    std::size_t i = 0;
    for (const auto& s : d->table.slots()) {
        if (!s.live) continue;
        if (keys) keys[i] = s.key;
        if (values) values[i] = s.value;
        ++i;
    }
}

void CFDictionaryApplyFunction(CFDictionaryRef theDict, CFDictionaryApplierFunction applier, void* context) {
    Dictionary* d = dict(theDict);
    if (!d || !applier) return;
    // Walks a copy of the slots, since an applier that adds or removes entries could otherwise
    // invalidate the iteration. Entries added meanwhile are not visited.
    std::vector<OrderedTable::Slot> snapshot = d->table.slots();
    for (const auto& s : snapshot)
        if (s.live) applier(s.key, s.value, context);
}

void CFDictionarySetValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
    if (Dictionary* d = mutableDict(theDict)) d->set(key, value, true, true);
}

void CFDictionaryAddValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
    if (Dictionary* d = mutableDict(theDict)) d->set(key, value, true, false);
}

void CFDictionaryReplaceValue(CFMutableDictionaryRef theDict, const void* key, const void* value) {
    if (Dictionary* d = mutableDict(theDict)) d->set(key, value, false, true);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef theDict, const void* key) {
    Dictionary* d = mutableDict(theDict);
    if (!d) return;
    std::ptrdiff_t at = d->table.find(d->keyCallbacks, key);
    if (at < 0) return;
    // The entry leaves the table before its key and value are dropped, so a release callback that
    // looks at the dictionary no longer finds it.
    OrderedTable::Slot removed = d->table.remove(d->keyCallbacks, at);
    d->keyCallbacks.drop(removed.key);
    d->valueCallbacks.drop(removed.value);
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef theDict) {
    if (Dictionary* d = mutableDict(theDict)) d->removeAll();
}
