// UNSString.cpp - decimal strings of integers, independent of the C locale.
#include "resources/UNSString.hpp"

#include <charconv>
#include <string_view>

namespace {

// Formats one integer with to_chars, which never groups digits or follows
// the locale.
template <class Integer>
cf::Ref<CFStringRef> decimalString(Integer value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return cf::string(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace

cf::Ref<CFStringRef> UNSString::stringWithUInt32(std::uint32_t value) { return decimalString(value); }

cf::Ref<CFStringRef> UNSString::stringWithSInt32(std::int32_t value) { return decimalString(value); }

cf::Ref<CFStringRef> UNSString::stringWithUInt64(std::uint64_t value) { return decimalString(value); }

cf::Ref<CFStringRef> UNSString::stringWithSInt64(std::int64_t value) { return decimalString(value); }
