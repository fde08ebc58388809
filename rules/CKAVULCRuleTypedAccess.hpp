// CKAVULCRuleTypedAccess.hpp - the lists of an index table the rule code
// owns: a key's list and appending to it. Plain typed look-ups are the
// platform face's cf::get and cf::at.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

namespace rule_access {

// The platform's mutable and immutable arrays share one kind; the rule code
// only ever stores mutable lists in the tables it owns.
inline CFMutableArrayRef mutableArrayFor(CFDictionaryRef dictionary, CFTypeRef key) noexcept {
    return const_cast<CFMutableArrayRef>(cf::get<CFArrayRef>(dictionary, key));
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
