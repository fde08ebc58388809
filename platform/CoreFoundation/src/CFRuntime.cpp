// CFRuntime.cpp - the object base: reference counts, the type registry and
// the functions every kind shares (retain, release, equality, hash,
// description), plus the immortal constants.
#include "CFInternal.hpp"

#include <cstdio>
#include <mutex>

namespace cf {

namespace {

// Registry of kind names by type id; never destroyed, so objects released
// during process exit still find it.
struct TypeRegistry {
    // Guards names, which may grow and move its storage while other threads look up a name.
    std::mutex lock;
    std::vector<std::string> names;
};

TypeRegistry& registry() {
    // Built on first use, so static initialisers in other files can already register or look up a
    // type.
    static TypeRegistry* r = [] {
        auto* reg = new TypeRegistry;
        // The position in this list is the type id, so the order must agree with the built-in id
        // constants. Twelve names take 0 to 11, and the first registered type gets 12.
        reg->names = {"CFType",  "CFNull",       "CFString", "CFArray",         "CFDictionary", "CFSet",
                      "CFNumber", "CFBoolean",   "CFData",   "CFDate",          "CFCharacterSet", "CFError"};
        return reg;
    }();
    return *r;
}

}  // namespace

Object::Object(CFTypeID typeID) noexcept : typeID_(typeID) {}
Object::~Object() = default;

// Identity is the default, and hash() fits it by using the address. A kind that overrides one must
// override the other, or equal objects could hash differently.
bool Object::isEqual(const Object& other) const { return this == &other; }
CFHashCode Object::hash() const { return reinterpret_cast<std::uintptr_t>(this) >> 4; }

std::u16string Object::description() const {
    char buffer[96];
    std::string name;
    {
        auto& reg = registry();
        std::lock_guard<std::mutex> guard(reg.lock);
        // The name is copied while the lock is held, because a registration may move the strings.
        name = typeID_ < reg.names.size() ? reg.names[typeID_] : "CFType";
    }
    // snprintf cuts the text at 95 characters, so a long registered name is shortened rather than
    // overrunning the buffer.
    std::snprintf(buffer, sizeof buffer, "<%s %p>", name.c_str(), static_cast<const void*>(this));
    return impl::asciiUnits(buffer);
}

void Object::retain() const noexcept {
    // Relaxed order is enough, since the caller already holds a reference and no other data
    // depends on this step.
    if (!immortal_) retainCount_.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() const noexcept {
    if (immortal_) return;
    // fetch_sub returns the count before the step, so 1 means that the last reference is gone. The
    // acquire-release order makes writes from other threads visible before the object is deleted.
    if (retainCount_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

// Only a snapshot: another thread may change the count before the caller looks at it.
CFIndex Object::retainCount() const noexcept { return retainCount_.load(std::memory_order_relaxed); }

// Appending and reading the size under one lock gives each caller its own id. A null name is
// stored as an empty string.
CFTypeID registerTypeID(const char* className) {
    auto& reg = registry();
    std::lock_guard<std::mutex> guard(reg.lock);
    reg.names.emplace_back(className ? className : "");
    return reg.names.size() - 1;
}

namespace impl {

void refuseMutation(const char* kind) noexcept {
    std::fprintf(stderr, "CoreFoundation: refused to change an immutable %s\n", kind);
}

// Mixes one byte at a time into the seed, so passing an earlier result as seed continues that
// hash: two pieces in sequence give the same value as their concatenation. With length 0 the seed
// comes back unchanged.
CFHashCode hashBytes(const void* bytes, std::size_t length, CFHashCode seed) noexcept {
    CFHashCode h = seed;
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < length; ++i) {
        h ^= p[i];
        h *= 1099511628211ULL;
    }
    return h;
}

// Widens byte by byte without decoding, so it is right only for characters below 0x80.
std::u16string asciiUnits(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::u16string describe(CFTypeRef ref) {
    if (!ref) return u"(null)";
    return Object::fromCF(ref)->description();
}

}  // namespace impl
}  // namespace cf

using namespace cf;
using namespace cf::impl;

// ---- constants -----------------------------------------------------------

const CFAllocatorRef kCFAllocatorDefault = nullptr;
const CFAllocatorRef kCFAllocatorSystemDefault = nullptr;

namespace {
template <class T, class... Args>
const T* immortal(Args&&... args) {
    T* o = new T(std::forward<Args>(args)...);
    // Marked before the pointer is handed out; from then on retain and release leave the count
    // alone, and the object is never deleted.
    o->makeImmortal();
    return o;
}
}  // namespace

const CFBooleanRef kCFBooleanTrue = static_cast<CFBooleanRef>(immortal<BooleanObject>(true)->asCF());
const CFBooleanRef kCFBooleanFalse = static_cast<CFBooleanRef>(immortal<BooleanObject>(false)->asCF());
const CFNullRef kCFNull = static_cast<CFNullRef>(immortal<Null>()->asCF());

// ---- shared functions ----------------------------------------------------

CFTypeRef CFRetain(CFTypeRef ref) {
    if (ref) Object::fromCF(ref)->retain();
    return ref;
}

// Null is accepted here as in CFRetain, so callers need no test of their own.
void CFRelease(CFTypeRef ref) {
    if (ref) Object::fromCF(ref)->release();
}

CFIndex CFGetRetainCount(CFTypeRef ref) { return ref ? Object::fromCF(ref)->retainCount() : 0; }

// Gives 0 for null, an id that CFCopyTypeIDDescription refuses to name.
CFTypeID CFGetTypeID(CFTypeRef ref) { return ref ? Object::fromCF(ref)->typeID() : 0; }

// Null equals nothing, not even another null.
Boolean CFEqual(CFTypeRef a, CFTypeRef b) {
    if (!a || !b) return false;
    if (a == b) return true;
    const Object* x = Object::fromCF(a);
    const Object* y = Object::fromCF(b);
    // The types must match before isEqual runs, since overrides such as Set::isEqual downcast the
    // other object without checking.
    if (x->typeID() != y->typeID()) return false;
    return x->isEqual(*y);
}

CFHashCode CFHash(CFTypeRef ref) { return ref ? Object::fromCF(ref)->hash() : 0; }

// Returns a new string that the caller has to release.
CFStringRef CFCopyDescription(CFTypeRef ref) {
    if (!ref) return nullptr;
    return makeString(Object::fromCF(ref)->description());
}

CFStringRef CFCopyTypeIDDescription(CFTypeID typeID) {
    auto& reg = registry();
    std::string name;
    {
        std::lock_guard<std::mutex> guard(reg.lock);
        // Id 0 is the base entry and not a real kind, so it is refused along with ids never
        // registered.
        if (typeID == 0 || typeID >= reg.names.size()) return nullptr;
        name = reg.names[typeID];
    }
    return makeString(asciiUnits(name));
}

CFTypeID CFNullGetTypeID(void) { return kNullTypeID; }
CFTypeID CFBooleanGetTypeID(void) { return kBooleanTypeID; }

// Null or an object of another kind reads as false.
Boolean CFBooleanGetValue(CFBooleanRef b) {
    auto* o = cast<BooleanObject>(b);
    return o && o->value;
}
