// CFRef.hpp - the C++ face of the object model: an owning reference with
// move semantics, checked casts, conversions between strings and
// std::string/std::u16string, and iteration over arrays and dictionaries.
// Every helper here treats a null object as empty (count 0, empty string),
// so that "a message to an absent member gives none" holds without checks.
#pragma once

#include <CoreFoundation/CFRuntime.hpp>
#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace cf {

// ---- conversion of any object pointer to CFTypeRef -----------------------

// A pointer to one of the library's own classes converts through its Object
// base (preferred over void* by overload ranking); a stand-in kind such as
// CFStringRef converts as it is.
inline CFTypeRef toCF(const void* p) noexcept { return p; }
inline CFTypeRef toCF(const Object* p) noexcept { return p ? p->asCF() : nullptr; }

// ---- owning reference ------------------------------------------------------

// Ref<P> owns one reference to the object P points at (or to nothing).
// P is a stand-in reference type (CFStringRef, CFMutableArrayRef, CFTypeRef)
// or a pointer to a class derived from cf::Object.
template <class P>
class Ref {
    static_assert(std::is_pointer_v<P>, "Ref holds a pointer type");

public:
    using pointer = P;

    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}

    // Takes over a reference the caller already owns (a Create/Copy result).
    static Ref adopt(P p) noexcept {
        Ref r;
        r.p_ = p;
        return r;
    }
    // Takes a new reference of its own.
    static Ref retain(P p) noexcept {
        if (p) CFRetain(toCF(p));
        return adopt(p);
    }

    Ref(const Ref& o) noexcept : p_(o.p_) {
        if (p_) CFRetain(toCF(p_));
    }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class Q, class = std::enable_if_t<std::is_convertible_v<Q, P>>>
    Ref(const Ref<Q>& o) noexcept : p_(o.get()) {
        if (p_) CFRetain(toCF(p_));
    }
    template <class Q, class = std::enable_if_t<std::is_convertible_v<Q, P>>>
    Ref(Ref<Q>&& o) noexcept : p_(o.detach()) {}

    Ref& operator=(const Ref& o) noexcept {
        Ref(o).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        Ref(std::move(o)).swap(*this);
        return *this;
    }
    Ref& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    ~Ref() { reset(); }

    P get() const noexcept { return p_; }
    P operator->() const noexcept { return p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    CFTypeRef cf() const noexcept { return toCF(p_); }

    // Releases the held object and adopts p.
    void reset(P p = nullptr) noexcept {
        P old = std::exchange(p_, p);
        if (old) CFRelease(toCF(old));
    }
    // Gives up ownership without releasing: the caller now owns the reference.
    [[nodiscard]] P detach() noexcept { return std::exchange(p_, nullptr); }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }

private:
    P p_ = nullptr;
};

template <class P>
Ref<P> adopt(P p) noexcept {
    return Ref<P>::adopt(p);
}
template <class P>
Ref<P> retain(P p) noexcept {
    return Ref<P>::retain(p);
}

// Makes one of the library's own objects; its first reference is the Ref's.
template <class T, class... Args>
Ref<T*> make(Args&&... args) {
    return Ref<T*>::adopt(new T(std::forward<Args>(args)...));
}

// ---- checked casts ---------------------------------------------------------

template <class P>
struct KindOf;  // KindOf<CFStringRef>::typeID() and so on
#define CDM_CF_KIND(REF, GETTER)                                 \
    template <>                                                  \
    struct KindOf<REF> {                                         \
        static CFTypeID typeID() noexcept { return GETTER(); }   \
    };
CDM_CF_KIND(CFStringRef, CFStringGetTypeID)
CDM_CF_KIND(CFMutableStringRef, CFStringGetTypeID)
CDM_CF_KIND(CFArrayRef, CFArrayGetTypeID)
CDM_CF_KIND(CFMutableArrayRef, CFArrayGetTypeID)
CDM_CF_KIND(CFDictionaryRef, CFDictionaryGetTypeID)
CDM_CF_KIND(CFMutableDictionaryRef, CFDictionaryGetTypeID)
CDM_CF_KIND(CFSetRef, CFSetGetTypeID)
CDM_CF_KIND(CFMutableSetRef, CFSetGetTypeID)
CDM_CF_KIND(CFNumberRef, CFNumberGetTypeID)
CDM_CF_KIND(CFBooleanRef, CFBooleanGetTypeID)
CDM_CF_KIND(CFDataRef, CFDataGetTypeID)
CDM_CF_KIND(CFMutableDataRef, CFDataGetTypeID)
CDM_CF_KIND(CFDateRef, CFDateGetTypeID)
CDM_CF_KIND(CFNullRef, CFNullGetTypeID)
CDM_CF_KIND(CFCharacterSetRef, CFCharacterSetGetTypeID)
CDM_CF_KIND(CFErrorRef, CFErrorGetTypeID)
#undef CDM_CF_KIND

// The object as P when it is of that kind (or, for the library's own classes,
// a subclass of it); else null. Mutable and immutable stand-in kinds share
// one type id, as on the platform.
// A stand-in kind is one with a KindOf entry; its structure stays opaque.
template <class P>
concept StandInKind = requires { KindOf<P>::typeID(); };

template <class P>
P as(CFTypeRef ref) noexcept {
    if (!ref) return nullptr;
    if constexpr (StandInKind<P>) {
        return CFGetTypeID(ref) == KindOf<P>::typeID() ? (P)ref : nullptr;
    } else {
        return dynamic_cast<P>(const_cast<Object*>(Object::fromCF(ref)));
    }
}
template <class P>
bool is(CFTypeRef ref) noexcept {
    return as<P>(ref) != nullptr;
}

// Whether the object is a string, array, dictionary, set or data that may
// change (made by a *CreateMutable* function or read with a mutability
// option); false for null and for every other kind.
CF_EXPORT bool isMutable(CFTypeRef ref) noexcept;

// ---- strings ---------------------------------------------------------------

// New strings; invalid UTF-8 gives null.
CF_EXPORT Ref<CFStringRef> string(std::string_view utf8);
CF_EXPORT Ref<CFStringRef> string(std::u16string_view units);
CF_EXPORT Ref<CFMutableStringRef> mutableString(std::u16string_view units = {});

// The code units of a string (empty for null); the view lives as long as the
// string is neither changed nor freed.
CF_EXPORT std::u16string_view view(CFStringRef s) noexcept;
CF_EXPORT std::u16string u16(CFStringRef s);
// UTF-8 of a string (empty for null); lone surrogates become U+FFFD.
CF_EXPORT std::string utf8(CFStringRef s);

// Exact code-unit equality; null equals only null.
CF_EXPORT bool equal(CFStringRef a, CFStringRef b) noexcept;
CF_EXPORT bool equal(CFStringRef a, std::u16string_view b) noexcept;
// Equality with a keyword or key that the library names once as an ASCII C
// string; none equals no text.
inline bool equal(CFStringRef a, const char* ascii) noexcept {
    if (!a || !ascii) return false;
    const std::u16string_view units = view(a);
    std::size_t i = 0;
    for (; ascii[i] != '\0'; ++i) {
        if (i == units.size() || units[i] != static_cast<unsigned char>(ascii[i])) return false;
    }
    return i == units.size();
}

// ---- numbers ---------------------------------------------------------------

CF_EXPORT Ref<CFNumberRef> number(std::int32_t v);
CF_EXPORT Ref<CFNumberRef> number(std::int64_t v);
CF_EXPORT Ref<CFNumberRef> number(double v);

// ---- containers --------------------------------------------------------------

CF_EXPORT Ref<CFMutableArrayRef> mutableArray();
CF_EXPORT Ref<CFMutableDictionaryRef> mutableDictionary();

inline CFIndex count(CFArrayRef a) noexcept { return a ? CFArrayGetCount(a) : 0; }
inline CFIndex count(CFDictionaryRef d) noexcept { return d ? CFDictionaryGetCount(d) : 0; }
inline CFIndex count(CFSetRef s) noexcept { return s ? CFSetGetCount(s) : 0; }

// for (CFTypeRef v : cf::items(array)) ... over a snapshot-free live array:
// do not change the array inside the loop.
class ArrayItems {
public:
    explicit ArrayItems(CFArrayRef a) noexcept : a_(a), n_(count(a)) {}
    class iterator {
    public:
        iterator(CFArrayRef a, CFIndex i) noexcept : a_(a), i_(i) {}
        CFTypeRef operator*() const noexcept { return CFArrayGetValueAtIndex(a_, i_); }
        iterator& operator++() noexcept {
            ++i_;
            return *this;
        }
        bool operator!=(const iterator& o) const noexcept { return i_ != o.i_; }

    private:
        CFArrayRef a_;
        CFIndex i_;
    };
    iterator begin() const noexcept { return {a_, 0}; }
    iterator end() const noexcept { return {a_, n_}; }

private:
    CFArrayRef a_;
    CFIndex n_;
};
inline ArrayItems items(CFArrayRef a) noexcept { return ArrayItems(a); }

// for (auto [key, value] : cf::entries(dict)) ... in insertion order, over a
// snapshot of the keys and values taken when entries() is called.
struct Entry {
    CFTypeRef key;
    CFTypeRef value;
};
class CF_EXPORT DictionaryEntries {
public:
    explicit DictionaryEntries(CFDictionaryRef d);
    const Entry* begin() const noexcept { return entries_.data(); }
    const Entry* end() const noexcept { return entries_.data() + entries_.size(); }
    std::size_t size() const noexcept { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};
inline DictionaryEntries entries(CFDictionaryRef d) { return DictionaryEntries(d); }

// Typed look-ups: the value as P, null when the container or the key is
// missing, the index out of range, or the value of another kind. P may be
// CFTypeRef, which takes any kind. A key given as a C string is a constant
// string, as the platform's CFSTR makes.
template <class P>
P asValue(CFTypeRef value) noexcept {
    if constexpr (std::is_same_v<P, CFTypeRef>) {
        return value;
    } else {
        return as<P>(value);
    }
}
template <class P>
P get(CFDictionaryRef d, CFTypeRef key) noexcept {
    return (d && key) ? asValue<P>(CFDictionaryGetValue(d, key)) : nullptr;
}
template <class P>
P get(CFDictionaryRef d, const char* key) noexcept {
    return key ? get<P>(d, __CFStringMakeConstantString(key)) : nullptr;
}
template <class P>
P at(CFArrayRef a, CFIndex i) noexcept {
    return (a && i >= 0 && i < CFArrayGetCount(a)) ? asValue<P>(CFArrayGetValueAtIndex(a, i)) : nullptr;
}

// Whether a list holds a string equal to the value (exact code units).
inline bool containsString(CFArrayRef list, CFStringRef value) noexcept {
    for (CFTypeRef item : items(list)) {
        if (equal(as<CFStringRef>(item), value)) return true;
    }
    return false;
}

}  // namespace cf
