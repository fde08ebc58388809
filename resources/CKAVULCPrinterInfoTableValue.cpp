// CKAVULCPrinterInfoTableValue.cpp - numeric reads of table leaves.
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <charconv>
#include <cmath>
#include <string>

namespace table_value {
namespace {

// The text of a string without surrounding blanks and without one leading
// "+", which from_chars does not take.
std::string numberText(CFStringRef s) {
    std::string text = cf::utf8(s);
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    text = text.substr(first, last - first + 1);
    // Just one sign is dropped: "+360" becomes "360", while "++360" keeps a plus and is then
    // refused by from_chars.
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    return text;
}

template <class T>
std::optional<T> parseWhole(CFStringRef s) {
    const std::string text = numberText(s);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "360 dpi" gives no value. For an integer type "3.5"
    // stops at the point and gives none either.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> doubleValue(CFTypeRef value) noexcept {
    // Building the trimmed text can throw for lack of memory, and an exception leaving a noexcept
    // function would end the process, so it is turned into no value.
    try {
        if (auto n = cf::as<CFNumberRef>(value)) {
            double d = 0;
            CFNumberGetValue(n, kCFNumberFloat64Type, &d);
            return d;
        }
        if (auto s = cf::as<CFStringRef>(value)) {
            auto d = parseWhole<double>(s);
            // from_chars also accepts "inf" and "nan"; this keeps them from callers that go on to
            // calculate with the result.
            if (d && std::isfinite(*d)) return d;
        }
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<std::int64_t> integerValue(CFTypeRef value) noexcept {
    try {
        if (auto n = cf::as<CFNumberRef>(value)) {
            // A lossy conversion still writes the value cut towards zero.
            std::int64_t i = 0;
            CFNumberGetValue(n, kCFNumberSInt64Type, &i);
            return i;
        }
        if (auto s = cf::as<CFStringRef>(value)) return parseWhole<std::int64_t>(s);
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<std::uint64_t> maskValue(CFTypeRef value) noexcept {
    try {
        // integerValue gives a value for every CFNumber, so there is one to dereference here.
        if (cf::is<CFNumberRef>(value)) return static_cast<std::uint64_t>(*integerValue(value));
        if (auto s = cf::as<CFStringRef>(value)) {
            // The unsigned parse comes first so that texts above 9223372036854775807 fit. It takes
            // no minus sign, so "-1" falls through to the signed parse and becomes
            // 18446744073709551615.
            if (auto bits = parseWhole<std::uint64_t>(s)) return bits;
            if (auto signedValue = parseWhole<std::int64_t>(s)) return static_cast<std::uint64_t>(*signedValue);
        }
    } catch (...) {
    }
    return std::nullopt;
}

std::optional<std::int32_t> numberInt32Value(CFTypeRef value) noexcept {
    auto n = cf::as<CFNumberRef>(value);
    if (!n) return std::nullopt;
    std::int32_t i = 0;
    CFNumberGetValue(n, kCFNumberSInt32Type, &i);
    return i;
}

}  // namespace table_value
