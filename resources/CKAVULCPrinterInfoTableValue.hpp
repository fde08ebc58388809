// CKAVULCPrinterInfoTableValue.hpp - numeric reads of the leaves of the
// model's tables and the library's paper tables. The tables come with the
// driver's data and are edited by hand, so a number may arrive as a number
// or as a string holding one; every other kind reads as no value, and each
// caller decides what no value means (a default, or a failure). The look-ups
// themselves are the platform face's cf::get and cf::at.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <cstdint>
#include <optional>

namespace table_value {

// A table key or fixed text declared once as a constexpr char array, as the
// constant string the containers take.
inline CFStringRef text(const char* constant) noexcept { return __CFStringMakeConstantString(constant); }

// A number's value, or the value of a string that holds one decimal number
// (blanks around it allowed); none for any other kind or text.
std::optional<double> doubleValue(CFTypeRef value) noexcept;

// The same as a signed 64-bit integer; a number with a fraction is cut
// towards zero, a string must hold an integer.
std::optional<std::int64_t> integerValue(CFTypeRef value) noexcept;

// An unsigned 64-bit mask: a number's 64 bits (an integer above the signed
// range keeps its exact bits), or a string holding an integer up to
// 18446744073709551615 (a negative one gives its two's-complement bits).
std::optional<std::uint64_t> maskValue(CFTypeRef value) noexcept;

// A number's value as a signed 32-bit integer (cut as the platform's
// conversion cuts it); none for every other kind, strings included.
std::optional<std::int32_t> numberInt32Value(CFTypeRef value) noexcept;

}  // namespace table_value
