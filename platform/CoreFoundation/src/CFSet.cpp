// CFSet.cpp - sets of distinct values, iterated in insertion order.
#include "CFInternal.hpp"

using namespace cf;
using namespace cf::impl;

namespace cf::impl {

Set::~Set() { removeAll(); }

// Empties the table before dropping any member. A drop can run a destructor that reaches this set
// again, and it then finds an empty set instead of members already released.
void Set::removeAll() {
    std::vector<OrderedTable::Slot> old = table.slots();
    table.clear();
    for (const auto& s : old)
        if (s.live) callbacks.drop(s.key);
}

// With replace false an equal member stays and the new value is ignored; with replace true the new
// object takes over its slot, and so its place in the order.
void Set::add(const void* value, bool replace) {
    std::ptrdiff_t at = table.find(callbacks, value);
    if (at >= 0) {
        if (!replace) return;
        OrderedTable::Slot& slot = table.slots()[static_cast<std::size_t>(at)];
        // Takes the new value before dropping the old one: they may be the same object, and
        // dropping first could free it.
        const void* kept = callbacks.take(value);
        const void* old = std::exchange(slot.key, kept);
        slot.value = kept;
        callbacks.drop(old);
        return;
    }
    const void* kept = callbacks.take(value);
    // The same pointer fills key and value but was taken only once, so removal must drop just the
    // key.
    table.append(callbacks, kept, kept);
}

// Members are distinct, so equal counts plus every member found in the other set prove equality,
// whatever the order. The unchecked cast relies on CFEqual having compared the types.
bool Set::isEqual(const Object& other) const {
    const auto& o = static_cast<const Set&>(other);
    if (o.table.count() != table.count()) return false;
    for (const auto& s : table.slots())
        if (s.live && o.table.find(o.callbacks, s.key) < 0) return false;
    return true;
}

std::u16string Set::description() const {
    std::u16string out = u"{(\n";
    for (const auto& s : table.slots())
        if (s.live) out += u"    " + callbacks.describe(s.key) + u"\n";
    return out + u")}";
}

}  // namespace cf::impl

namespace {

// Null when the reference is not a set, which callers must test for.
Set* set(CFTypeRef s) { return cast<Set>(s); }

Set* mutableSet(CFTypeRef s) { return mutableCast<Set>(s, "set"); }

// Adding the live slots one by one takes new references, keeps the order and leaves out removed
// slots. It also fills an immutable copy, because Set::add does not look at the flag. Without a
// source the result is empty and uses the standard callbacks.
Set* copyOf(const Set* src, bool isMutable) {
    auto* s = new Set(src ? src->callbacks : kTypeCallbacks, isMutable);
    if (src)
        for (const auto& slot : src->table.slots())
            if (slot.live) s->add(slot.key, false);
    return s;
}

}  // namespace

CFTypeID CFSetGetTypeID(void) { return kSetTypeID; }

// Of several equal values the first is kept, so the count may be lower than numValues. A negative
// count, or values missing for a positive one, gives null.
CFSetRef CFSetCreate(CFAllocatorRef, const void** values, CFIndex numValues, const CFSetCallBacks* callBacks) {
    if (numValues < 0 || (numValues > 0 && !values)) return nullptr;
    auto* s = new Set(fromSetCallbacks(callBacks), false);
    for (CFIndex i = 0; i < numValues; ++i) s->add(values[i], false);
    return refOf<CFSetRef>(s);
}

// A bad source gives null here, whereas CFSetCreateMutableCopy returns an empty set.
CFSetRef CFSetCreateCopy(CFAllocatorRef, CFSetRef theSet) {
    Set* src = set(theSet);
    return src ? refOf<CFSetRef>(copyOf(src, false)) : nullptr;
}

// The capacity is ignored.
CFMutableSetRef CFSetCreateMutable(CFAllocatorRef, CFIndex, const CFSetCallBacks* callBacks) {
    return refOf<CFMutableSetRef>(new Set(fromSetCallbacks(callBacks), true));
}

CFMutableSetRef CFSetCreateMutableCopy(CFAllocatorRef, CFIndex, CFSetRef theSet) {
    return refOf<CFMutableSetRef>(copyOf(set(theSet), true));
}

CFIndex CFSetGetCount(CFSetRef theSet) {
    Set* s = set(theSet);
    return s ? static_cast<CFIndex>(s->table.count()) : 0;
}

Boolean CFSetContainsValue(CFSetRef theSet, const void* value) {
    Set* s = set(theSet);
    return s && s->table.find(s->callbacks, value) >= 0;
}

// Returns the stored member, which may be a different object from the equal value passed in. No
// reference is added for the caller.
const void* CFSetGetValue(CFSetRef theSet, const void* value) {
    Set* s = set(theSet);
    if (!s) return nullptr;
    std::ptrdiff_t at = s->table.find(s->callbacks, value);
    return at >= 0 ? s->table.slots()[static_cast<std::size_t>(at)].key : nullptr;
}

// The buffer must have room for CFSetGetCount() entries, as its size is not passed.
void CFSetGetValues(CFSetRef theSet, const void** values) {
    Set* s = set(theSet);
    if (!s || !values) return;
    std::size_t i = 0;
    for (const auto& slot : s->table.slots())
        if (slot.live) values[i++] = slot.key;
}

void CFSetApplyFunction(CFSetRef theSet, CFSetApplierFunction applier, void* context) {
    Set* s = set(theSet);
    if (!s || !applier) return;
    // Works on a copy of the slots, so an applier that changes the set does not disturb the loop;
    // values it adds are not visited.
    std::vector<OrderedTable::Slot> snapshot = s->table.slots();
    for (const auto& slot : snapshot)
        if (slot.live) applier(slot.key, context);
}

// Keeps a member that is already equal, while CFSetSetValue replaces it with the new object.
void CFSetAddValue(CFMutableSetRef theSet, const void* value) {
    if (Set* s = mutableSet(theSet)) s->add(value, false);
}

void CFSetSetValue(CFMutableSetRef theSet, const void* value) {
    if (Set* s = mutableSet(theSet)) s->add(value, true);
}

void CFSetRemoveValue(CFMutableSetRef theSet, const void* value) {
    Set* s = mutableSet(theSet);
    if (!s) return;
    std::ptrdiff_t at = s->table.find(s->callbacks, value);
    if (at < 0) return;
    // The slot leaves the table before its value is dropped, so code run by the drop no longer
    // finds it in the set.
    OrderedTable::Slot removed = s->table.remove(s->callbacks, at);
    s->callbacks.drop(removed.key);
}

void CFSetRemoveAllValues(CFMutableSetRef theSet) {
    if (Set* s = mutableSet(theSet)) s->removeAll();
}
