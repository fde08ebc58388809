// CFCallbacks.cpp - the element callbacks of the containers and the
// insertion-ordered hash table that dictionaries and sets share.
#include "CFInternal.hpp"

#include <cstdio>

using namespace cf;

namespace {

// Supplies the callbacks through which containers retain, release, compare and hash elements, and
// a hash table that remembers insertion order. Public callback structures are converted to one
// internal form, which is passed to each table operation, so a table needs the same callbacks
// throughout. slots_ holds entries in order and index_ maps hashes to slot positions; a removed
// slot is only marked dead until compact() rebuilds both. The table methods neither retain nor
// release, which leaves ownership to their caller.
const void* typeRetain(CFAllocatorRef, const void* v) { return CFRetain(v); }
void typeRelease(CFAllocatorRef, const void* v) { CFRelease(v); }
Boolean typeEqual(const void* a, const void* b) { return CFEqual(a, b); }
CFHashCode typeHash(const void* v) { return CFHash(v); }

// Keys that are strings are copied, so a later change of a mutable key
// cannot corrupt the table.
const void* copyStringRetain(CFAllocatorRef, const void* v) {
    // The copy comes with a reference of its own, as CFRetain() gives, so typeRelease balances
    // both branches.
    if (CFGetTypeID(v) == CFStringGetTypeID()) return CFStringCreateCopy(nullptr, static_cast<CFStringRef>(v));
    return CFRetain(v);
}

}  // namespace

const CFArrayCallBacks kCFTypeArrayCallBacks = {0, typeRetain, typeRelease, CFCopyDescription, typeEqual};
const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {0,         typeRetain, typeRelease, CFCopyDescription,
                                                                typeEqual, typeHash};
const CFDictionaryKeyCallBacks kCFCopyStringDictionaryKeyCallBacks = {
    0, copyStringRetain, typeRelease, CFCopyDescription, typeEqual, typeHash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, typeRetain, typeRelease, CFCopyDescription,
                                                                    typeEqual};
const CFSetCallBacks kCFTypeSetCallBacks = {0, typeRetain, typeRelease, CFCopyDescription, typeEqual, typeHash};

namespace cf::impl {

const Callbacks kTypeCallbacks = {typeRetain, typeRelease, CFCopyDescription, typeEqual, typeHash};

namespace {

// The public callback structures differ only in whether they carry a hash.
template <class Public>
Callbacks fromPublic(const Public* cb) {
    Callbacks c;
    if (!cb) return c;
    c.retain = cb->retain;
    c.release = cb->release;
    c.copyDescription = cb->copyDescription;
    c.equal = cb->equal;
    // Array and value structures have no hash member; for them the default stays in place.
    if constexpr (requires { cb->hash; }) c.hash = cb->hash;
    return c;
}

}  // namespace

Callbacks fromArrayCallbacks(const CFArrayCallBacks* cb) { return fromPublic(cb); }
Callbacks fromKeyCallbacks(const CFDictionaryKeyCallBacks* cb) { return fromPublic(cb); }
Callbacks fromValueCallbacks(const CFDictionaryValueCallBacks* cb) { return fromPublic(cb); }
Callbacks fromSetCallbacks(const CFSetCallBacks* cb) { return fromPublic(cb); }

std::u16string Callbacks::describe(const void* v) const {
    if (copyDescription) {
        CFStringRef d = copyDescription(v);
        std::u16string text;
        // Nested containers are indented one step further.
        for (char16_t c : cf::view(d)) {
            text.push_back(c);
            // "a\nb" becomes "a\n    b".
            if (c == '\n') text += u"    ";
        }
        if (d) CFRelease(d);
        return text;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "<%p>", v);
    return asciiUnits(buffer);
}

// Returns a slot position, or -1 if the key is absent. Different keys can share a hash, so same()
// decides.
std::ptrdiff_t OrderedTable::find(const Callbacks& keys, const void* key) const {
    auto [b, e] = index_.equal_range(keys.hashOf(key));
    for (auto it = b; it != e; ++it) {
        const Slot& s = slots_[it->second];
        if (s.live && keys.same(s.key, key)) return static_cast<std::ptrdiff_t>(it->second);
    }
    return -1;
}

// Does not look for duplicates; a caller that wants unique keys must call find() first.
void OrderedTable::append(const Callbacks& keys, const void* key, const void* value) {
    slots_.push_back({key, value, true});
    index_.emplace(keys.hashOf(key), slots_.size() - 1);
    ++live_;
}

OrderedTable::Slot OrderedTable::remove(const Callbacks& keys, std::ptrdiff_t at) {
    Slot& s = slots_[static_cast<std::size_t>(at)];
    // Copied because compact() replaces slots_ and leaves s dangling. The caller gets the key and
    // value back and can release them.
    Slot removed = s;
    // The key is hashed again here, so it must not be released before this call.
    auto [b, e] = index_.equal_range(keys.hashOf(s.key));
    for (auto it = b; it != e; ++it) {
        if (it->second == static_cast<std::size_t>(at)) {
            index_.erase(it);
            break;
        }
    }
    s.live = false;
    --live_;
    // With 20 slots, compaction starts when 9 are live, as 9 is below 10. Tables of up to 16 slots
    // keep their dead ones.
    if (slots_.size() > 16 && live_ < slots_.size() / 2) compact(keys);
    return removed;
}

// Keeps the order but renumbers the slots, so positions obtained from find() earlier are no longer
// valid.
void OrderedTable::compact(const Callbacks& keys) {
    std::vector<Slot> kept;
    kept.reserve(live_);
    for (const Slot& s : slots_)
        if (s.live) kept.push_back(s);
    slots_ = std::move(kept);
    index_.clear();
    for (std::size_t i = 0; i < slots_.size(); ++i) index_.emplace(keys.hashOf(slots_[i].key), i);
}

}  // namespace cf::impl
