// UNSString.hpp - decimal strings of integers, the form every option value
// takes.
#pragma once

#include <CoreFoundation/CFRef.hpp>

#include <cstdint>

class UNSString {
public:
    UNSString() = delete;

    // Digits only, a leading "-" for a negative value; no grouping, no plus.
    static cf::Ref<CFStringRef> stringWithUInt32(std::uint32_t value);
    static cf::Ref<CFStringRef> stringWithSInt32(std::int32_t value);
    static cf::Ref<CFStringRef> stringWithUInt64(std::uint64_t value);
    static cf::Ref<CFStringRef> stringWithSInt64(std::int64_t value);
};
