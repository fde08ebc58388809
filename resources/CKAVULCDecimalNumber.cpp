// CKAVULCDecimalNumber.cpp - the choice strings' number reader and writer.
#include "resources/CKAVULCDecimalNumber.hpp"

#include <charconv>
#include <cmath>

namespace decimal_number {

double leadingNumber(CFStringRef text) noexcept {
    if (!text) return 0.0;
    // The platform's reader already takes a plain decimal number only and
    // reads an overflow as 0; the guard keeps that promise here.
    const double value = CFStringGetDoubleValue(text);
    return std::isfinite(value) ? value : 0.0;
}

cf::Ref<CFStringRef> fixedText(double value) {
    if (!std::isfinite(value)) return {};
    // Room for the 309 integer digits of the largest double and six decimals.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    return cf::string(std::string(buffer, result.ptr));
}

}  // namespace decimal_number
