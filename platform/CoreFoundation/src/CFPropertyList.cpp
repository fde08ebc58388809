// CFPropertyList.cpp - reading and writing property lists (being built).
#include "CFInternal.hpp"

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef, CFOptionFlags, CFPropertyListFormat*,
                                               CFErrorRef* error) {
    if (error) *error = CFErrorCreate(nullptr, kCFErrorDomainCocoa, kCFPropertyListReadCorruptError, nullptr);
    return nullptr;
}

CFDataRef CFPropertyListCreateData(CFAllocatorRef, CFPropertyListRef, CFPropertyListFormat, CFOptionFlags,
                                   CFErrorRef* error) {
    if (error) *error = CFErrorCreate(nullptr, kCFErrorDomainCocoa, kCFPropertyListWriteStreamError, nullptr);
    return nullptr;
}

CFPropertyListRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFPropertyListRef, CFOptionFlags) { return nullptr; }

Boolean CFPropertyListIsValid(CFPropertyListRef, CFPropertyListFormat) { return false; }
