// CFInternal.hpp - the stand-in's own kinds as C++ classes, shared by its
// source files only. Every kind derives from cf::Object, so a CFTypeRef is a
// pointer to that subobject and the C functions find the class through a
// checked cast that also rejects null and objects of another kind.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cf::impl {

// Fixed ids of the built-in kinds, registered first in this order.
enum : CFTypeID {
    kNullTypeID = 1,
    kStringTypeID,
    kArrayTypeID,
    kDictionaryTypeID,
    kSetTypeID,
    kNumberTypeID,
    kBooleanTypeID,
    kDataTypeID,
    kDateTypeID,
    kCharacterSetTypeID,
    kErrorTypeID,
};

// The object behind ref when it is of the kind T (by type id), else null.
template <class T>
T* cast(CFTypeRef ref) noexcept {
    if (!ref) return nullptr;
    const Object* o = Object::fromCF(ref);
    if (o->typeID() != T::kTypeID) return nullptr;
    return static_cast<T*>(const_cast<Object*>(o));
}

// Reports a change attempted on an immutable object; the change is refused.
void refuseMutation(const char* kind) noexcept;

// The object behind ref when it is a T that may change; an immutable one is
// reported and answers null.
template <class T>
T* mutableCast(CFTypeRef ref, const char* kind) noexcept {
    T* o = cast<T>(ref);
    if (o && !o->isMutable) {
        refuseMutation(kind);
        return nullptr;
    }
    return o;
}

// An object as one of the stand-in's reference types (CFArrayRef, ...).
template <class R>
R refOf(const Object* o) noexcept {
    return static_cast<R>(const_cast<void*>(o->asCF()));
}

// FNV-1a over bytes, the hash of every value kind.
CFHashCode hashBytes(const void* bytes, std::size_t length, CFHashCode seed = 1469598103934665603ULL) noexcept;

// ---- strings -------------------------------------------------------------

class String final : public Object {
public:
    static constexpr CFTypeID kTypeID = kStringTypeID;
    String(std::u16string units, bool isMutable)
        : Object(kTypeID), units(std::move(units)), isMutable(isMutable) {}

    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override { return units; }

    std::u16string units;
    bool isMutable;
    // UTF-8 kept for CFStringGetCStringPtr of an immutable string.
    mutable std::string cString;
    mutable bool hasCString = false;
};

// Decodes bytes in an encoding; false when they are not valid in it.
bool decodeBytes(const UInt8* bytes, std::size_t length, CFStringEncoding encoding, bool isExternal,
                 std::u16string& out);
// Encodes code units; a character that the encoding lacks becomes lossByte,
// or stops the conversion when lossByte is 0. Answers the units converted.
std::size_t encodeUnits(std::u16string_view units, CFStringEncoding encoding, UInt8 lossByte, bool isExternal,
                        std::string& out);
bool isKnownEncoding(CFStringEncoding encoding) noexcept;
// UTF-8 of code units, lone surrogates as U+FFFD.
std::string toUTF8Lenient(std::u16string_view units);
// Simple case mapping of one code unit (ASCII, Latin-1, Latin Extended-A,
// Greek, Cyrillic), independent of the C locale.
UniChar foldCase(UniChar c) noexcept;
UniChar upperCase(UniChar c) noexcept;

CFStringRef makeString(std::u16string units);
CFMutableStringRef makeMutableString(std::u16string units);

// ---- containers ----------------------------------------------------------

// Callbacks of one role (values of an array or a set, keys or values of a
// dictionary); null members mean "pointer identity, no ownership".
struct Callbacks {
    const void* (*retain)(CFAllocatorRef, const void*) = nullptr;
    void (*release)(CFAllocatorRef, const void*) = nullptr;
    CFStringRef (*copyDescription)(const void*) = nullptr;
    Boolean (*equal)(const void*, const void*) = nullptr;
    CFHashCode (*hash)(const void*) = nullptr;

    const void* take(const void* v) const { return retain ? retain(nullptr, v) : v; }
    void drop(const void* v) const {
        if (release) release(nullptr, v);
    }
    bool same(const void* a, const void* b) const {
        if (a == b) return true;
        return equal && a && b && equal(a, b);
    }
    CFHashCode hashOf(const void* v) const {
        if (hash) return v ? hash(v) : 0;
        return reinterpret_cast<std::uintptr_t>(v) >> 4;
    }
    std::u16string describe(const void* v) const;
};

class Array final : public Object {
public:
    static constexpr CFTypeID kTypeID = kArrayTypeID;
    Array(const Callbacks& cb, bool isMutable) : Object(kTypeID), callbacks(cb), isMutable(isMutable) {}
    ~Array() override;

    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override { return values.size(); }
    std::u16string description() const override;

    Callbacks callbacks;
    bool isMutable;
    std::vector<const void*> values;
};

// Insertion-ordered hash table of the dictionary and the set: removed
// entries leave a hole that a later compaction closes.
class OrderedTable {
public:
    struct Slot {
        const void* key;
        const void* value;
        bool live;
    };
    // Index of the live slot of key, or -1.
    std::ptrdiff_t find(const Callbacks& keys, const void* key) const;
    // Appends a slot for a key that is not present (already retained).
    void append(const Callbacks& keys, const void* key, const void* value);
    // Marks a slot removed; answers its key and value for the caller to release.
    Slot remove(const Callbacks& keys, std::ptrdiff_t index);
    void clear() noexcept {
        slots_.clear();
        index_.clear();
        live_ = 0;
    }
    std::size_t count() const noexcept { return live_; }
    const std::vector<Slot>& slots() const noexcept { return slots_; }
    std::vector<Slot>& slots() noexcept { return slots_; }

private:
    void compact(const Callbacks& keys);
    std::vector<Slot> slots_;
    std::unordered_multimap<CFHashCode, std::size_t> index_;
    std::size_t live_ = 0;
};

class Dictionary final : public Object {
public:
    static constexpr CFTypeID kTypeID = kDictionaryTypeID;
    Dictionary(const Callbacks& keys, const Callbacks& values, bool isMutable)
        : Object(kTypeID), keyCallbacks(keys), valueCallbacks(values), isMutable(isMutable) {}
    ~Dictionary() override;

    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override { return table.count(); }
    std::u16string description() const override;

    // Sets, adds or replaces one entry (retaining what it keeps).
    void set(const void* key, const void* value, bool mayAdd, bool mayReplace);
    void removeAll();

    Callbacks keyCallbacks;
    Callbacks valueCallbacks;
    bool isMutable;
    OrderedTable table;
};

class Set final : public Object {
public:
    static constexpr CFTypeID kTypeID = kSetTypeID;
    Set(const Callbacks& cb, bool isMutable) : Object(kTypeID), callbacks(cb), isMutable(isMutable) {}
    ~Set() override;

    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override { return table.count(); }
    std::u16string description() const override;

    void add(const void* value, bool replace);
    void removeAll();

    Callbacks callbacks;
    bool isMutable;
    OrderedTable table;
};

Callbacks fromArrayCallbacks(const CFArrayCallBacks* cb);
Callbacks fromKeyCallbacks(const CFDictionaryKeyCallBacks* cb);
Callbacks fromValueCallbacks(const CFDictionaryValueCallBacks* cb);
Callbacks fromSetCallbacks(const CFSetCallBacks* cb);
extern const Callbacks kTypeCallbacks;

// ---- values --------------------------------------------------------------

class Number final : public Object {
public:
    static constexpr CFTypeID kTypeID = kNumberTypeID;
    // type is canonical (SInt8..Float64).
    Number(CFNumberType type, std::int64_t i, double d, bool aboveSigned = false)
        : Object(kTypeID), type(type), i(i), d(d), aboveSigned(aboveSigned) {}

    bool isFloat() const noexcept { return type == kCFNumberFloat32Type || type == kCFNumberFloat64Type; }
    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;

    CFNumberType type;
    std::int64_t i;  // integer kinds
    double d;        // floating kinds
    // An integer read from a property list above the signed range (an
    // unsigned 64-bit mask): i holds its exact bits, the value is unsigned.
    bool aboveSigned;
};

class BooleanObject final : public Object {
public:
    static constexpr CFTypeID kTypeID = kBooleanTypeID;
    explicit BooleanObject(bool value) : Object(kTypeID), value(value) {}
    CFHashCode hash() const override { return value ? 1 : 0; }
    std::u16string description() const override { return value ? u"true" : u"false"; }
    bool value;
};

class Null final : public Object {
public:
    static constexpr CFTypeID kTypeID = kNullTypeID;
    Null() : Object(kTypeID) {}
    CFHashCode hash() const override { return 0; }
    std::u16string description() const override { return u"<null>"; }
};

class Data final : public Object {
public:
    static constexpr CFTypeID kTypeID = kDataTypeID;
    Data(std::vector<UInt8> bytes, bool isMutable) : Object(kTypeID), bytes(std::move(bytes)), isMutable(isMutable) {}
    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;
    std::vector<UInt8> bytes;
    bool isMutable;
};

class Date final : public Object {
public:
    static constexpr CFTypeID kTypeID = kDateTypeID;
    explicit Date(CFAbsoluteTime at) : Object(kTypeID), at(at) {}
    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override;
    std::u16string description() const override;
    CFAbsoluteTime at;
};

class CharacterSet final : public Object {
public:
    static constexpr CFTypeID kTypeID = kCharacterSetTypeID;
    CharacterSet() : Object(kTypeID) {}
    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override { return ranges.size(); }
    bool contains(UniChar c) const noexcept;
    // Sorted, disjoint, inclusive ranges of code units.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
};

class Error final : public Object {
public:
    static constexpr CFTypeID kTypeID = kErrorTypeID;
    Error(CFStringRef domain, CFIndex code, CFDictionaryRef userInfo);
    ~Error() override;
    bool isEqual(const Object& other) const override;
    CFHashCode hash() const override { return static_cast<CFHashCode>(code); }
    std::u16string description() const override;
    CFStringRef domain;
    CFIndex code;
    CFDictionaryRef userInfo;
};

// ---- description helpers ---------------------------------------------------

std::u16string describe(CFTypeRef cf);
std::u16string asciiUnits(std::string_view ascii);

}  // namespace cf::impl
