// CFError.cpp - error objects: a domain, a code and optional details.
#include "CFInternal.hpp"

#include <string>

using namespace cf;
using namespace cf::impl;

namespace cf::impl {

// domain is retained without a check, so it must be a valid string, which CFErrorCreate makes sure
// of. The details are copied, so later changes to a mutable dictionary do not reach the error.
Error::Error(CFStringRef d, CFIndex c, CFDictionaryRef info)
    : Object(kTypeID),
      domain(static_cast<CFStringRef>(CFRetain(d))),
      code(c),
      userInfo(info ? CFDictionaryCreateCopy(nullptr, info) : nullptr) {}

Error::~Error() {
    CFRelease(domain);
    CFRelease(userInfo);
}

bool Error::isEqual(const Object& other) const {
    const auto& o = static_cast<const Error&>(other);
    // userInfo takes no part. The hash is the code alone, so equal errors hash alike, while errors
    // that differ only in domain share a hash.
    return o.code == code && cf::equal(o.domain, domain);
}

std::u16string Error::description() const {
    // For code 2 in the POSIX domain the part in parentheses reads (NSPOSIXErrorDomain error 2.).
    std::u16string out = u"The operation couldn't be completed. (" + std::u16string(cf::view(domain)) + u" error " +
                         asciiUnits(std::to_string(code)) + u".)";
    if (userInfo) {
        // The lookup does not retain, so detail belongs to userInfo and is not released here.
        CFStringRef detail = cf::as<CFStringRef>(CFDictionaryGetValue(userInfo, CFSTR("NSDebugDescription")));
        // Appended piece by piece: g++ 12 at -O3 takes a literal + string
        // for overlapping copies and warns (-Wrestrict, GCC bug 105651).
        if (detail) {
            out += u' ';
            out += cf::view(detail);
        }
    }
    return out;
}

}  // namespace cf::impl

const CFStringRef kCFErrorDomainPOSIX = __CFStringMakeConstantString("NSPOSIXErrorDomain");
const CFStringRef kCFErrorDomainCocoa = __CFStringMakeConstantString("NSCocoaErrorDomain");

CFTypeID CFErrorGetTypeID(void) { return kErrorTypeID; }

CFErrorRef CFErrorCreate(CFAllocatorRef, CFStringRef domain, CFIndex code, CFDictionaryRef userInfo) {
    // Null or an object that is not a string is refused, because the constructor and description
    // use the domain without testing it.
    if (!cast<String>(domain)) return nullptr;
    // Details that are not a dictionary are dropped and the error is still created.
    return static_cast<CFErrorRef>(const_cast<void*>((new Error(domain, code, cast<Dictionary>(userInfo) ? userInfo : nullptr))->asCF()));
}

CFStringRef CFErrorGetDomain(CFErrorRef err) {
    Error* e = cast<Error>(err);
    return e ? e->domain : nullptr;
}

CFIndex CFErrorGetCode(CFErrorRef err) {
    Error* e = cast<Error>(err);
    // 0 also answers for null or another kind, so it does not prove that an error with code 0
    // exists.
    return e ? e->code : 0;
}

CFStringRef CFErrorCopyDescription(CFErrorRef err) {
    Error* e = cast<Error>(err);
    return e ? makeString(e->description()) : nullptr;
}
