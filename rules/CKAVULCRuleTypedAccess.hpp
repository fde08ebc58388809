// CKAVULCRuleTypedAccess.hpp - typed look-ups of platform kinds in arrays and
// dictionaries for the rule code: the object when it is of the wanted kind,
// else null (also for a null container or a missing entry).
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

namespace rule_access {

inline CFTypeRef ofKind(CFTypeRef value, CFTypeID kind) noexcept {
    return value && CFGetTypeID(value) == kind ? value : nullptr;
}

inline CFTypeRef valueAt(CFArrayRef list, CFIndex index) noexcept {
    return list && index >= 0 && index < CFArrayGetCount(list) ? CFArrayGetValueAtIndex(list, index) : nullptr;
}

inline CFStringRef stringAt(CFArrayRef list, CFIndex index) noexcept {
    return static_cast<CFStringRef>(ofKind(valueAt(list, index), CFStringGetTypeID()));
}

inline CFStringRef stringFor(CFDictionaryRef dictionary, CFTypeRef key) noexcept {
    if (!dictionary || !key) return nullptr;
    return static_cast<CFStringRef>(ofKind(CFDictionaryGetValue(dictionary, key), CFStringGetTypeID()));
}

// The platform's mutable and immutable arrays share one kind; the rule code
// only ever stores mutable lists in the tables it owns.
inline CFMutableArrayRef mutableArrayFor(CFDictionaryRef dictionary, CFTypeRef key) noexcept {
    if (!dictionary || !key) return nullptr;
    return const_cast<CFMutableArrayRef>(
        static_cast<CFArrayRef>(ofKind(CFDictionaryGetValue(dictionary, key), CFArrayGetTypeID())));
}

// Appends the value to the key's list, making the list when the key has
// none; false when no list could be made.
inline bool appendToListFor(CFMutableDictionaryRef dictionary, CFTypeRef key, CFTypeRef value) {
    CFMutableArrayRef list = mutableArrayFor(dictionary, key);
    if (!list) {
        auto made = cf::mutableArray();
        if (!made) return false;
        CFDictionarySetValue(dictionary, key, made.get());
        list = made.get();
    }
    CFArrayAppendValue(list, value);
    return true;
}

}  // namespace rule_access
