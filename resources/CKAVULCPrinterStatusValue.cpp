// CKAVULCPrinterStatusValue.cpp - readings of reported values.
#include "resources/CKAVULCPrinterStatusValue.hpp"

#include "rules/CKAVULCLeadingInteger.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace printer_status_value {
namespace {

// Reads Core Foundation values of unknown kind as text, 64-bit integers or finite doubles. Each
// reading tests for a string or number itself, so callers may pass in whatever a status holds.
// Integer and floating numbers take separate branches, because a double can hold values that no
// 64-bit integer can.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// The low 64 bits of an integral double, without a conversion out of range.
std::int64_t lowBits(double integral) noexcept {
    // The remainder from fmod is exact, so no low bit is lost: 2^64 + 4096 gives 4096.
    const double magnitude = std::fmod(std::fabs(integral), kTwoTo64);
    std::uint64_t bits = magnitude < kTwoTo63 ? static_cast<std::uint64_t>(magnitude)
                                              : static_cast<std::uint64_t>(magnitude - kTwoTo63) + (1ull << 63);
    // Unsigned negation wraps, which gives the two's complement pattern: -1 has magnitude 1,
    // becomes all ones, and reads back as -1.
    if (integral < 0) bits = 0 - bits;
    return static_cast<std::int64_t>(bits);
}

}  // namespace

cf::Ref<CFStringRef> codeText(CFTypeRef value) {
    if (auto s = cf::as<CFStringRef>(value)) return cf::retain(s);
    auto n = cf::as<CFNumberRef>(value);
    if (!n) return nullptr;
    if (!CFNumberIsFloatType(n)) {
        std::int64_t i = 0;
        CFNumberGetValue(n, kCFNumberSInt64Type, &i);
        return cf::string(std::to_string(i));
    }
    double d = 0;
    CFNumberGetValue(n, kCFNumberFloat64Type, &d);
    // A whole double prints like an integer, so 3.0 gives "3" and matches the same code reported
    // as an integer. The strict bound keeps the cast in range.
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < kTwoTo63)
        return cf::string(std::to_string(static_cast<std::int64_t>(d)));
    char buffer[64];
    // Fractions, huge values and non-finite numbers get here; 2.5 gives "2.5". No terminator is
    // written, so the length comes from the end pointer.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    if (ec != std::errc()) return nullptr;
    return cf::string(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

bool codeEquals(CFTypeRef value, const char* text) {
    auto code = codeText(value);
    return code && cf::equal(code.get(), text);
}

std::int64_t integerBits(CFTypeRef value) noexcept {
    if (auto s = cf::as<CFStringRef>(value)) {
        return CKAVULCLeadingInteger(cf::view(s), CKAVULCLeadingBlanks::whiteSpace,
                                     std::numeric_limits<std::int64_t>::min(),
                                     std::numeric_limits<std::int64_t>::max());
    }
    auto n = cf::as<CFNumberRef>(value);
    if (!n) return 0;
    if (!CFNumberIsFloatType(n)) {
        std::int64_t i = 0;
        CFNumberGetValue(n, kCFNumberSInt64Type, &i);
        return i;
    }
    double d = 0;
    CFNumberGetValue(n, kCFNumberFloat64Type, &d);
    // lowBits expects a whole number, so the fraction is cut toward zero first: -2.7 reads as -2.
    return std::isfinite(d) ? lowBits(std::trunc(d)) : 0;
}

bool finiteNumber(CFTypeRef value, double& number) noexcept {
    number = 0;
    auto n = cf::as<CFNumberRef>(value);
    if (!n) return false;
    double d = 0;
    CFNumberGetValue(n, kCFNumberFloat64Type, &d);
    if (!std::isfinite(d)) return false;
    number = d;
    return true;
}

}  // namespace printer_status_value
