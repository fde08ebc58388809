// CKAVULCPaperNumbers.cpp - number readers and the custom output paper name.
#include "paper/CKAVULCPaperNumbers.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace paper_numbers {

double customPaperNumber(CFDictionaryRef entry, const char* key) noexcept {
    auto number = cf::as<CFNumberRef>(cf::get<CFTypeRef>(entry, key));
    double value = 0.0;
    if (!number) return 0.0;
    CFNumberGetValue(number, kCFNumberFloat64Type, &value);
    return std::isfinite(value) ? value : 0.0;
}

double leadingDecimalNumber(CFStringRef text) noexcept {
    const std::u16string_view units = cf::view(text);
    std::size_t i = 0;
    while (i < units.size() && (units[i] == u' ' || units[i] == u'\t')) ++i;
    bool negative = false;
    if (i < units.size() && (units[i] == u'+' || units[i] == u'-')) negative = units[i++] == u'-';
    // Only what a decimal number may hold, so "inf" and "nan" never read.
    std::string ascii;
    for (; i < units.size(); ++i) {
        const char16_t c = units[i];
        const bool exponentSign = (c == u'+' || c == u'-') && !ascii.empty() && (ascii.back() == 'e' || ascii.back() == 'E');
        if (!exponentSign && !(c >= u'0' && c <= u'9') && c != u'.' && c != u'e' && c != u'E') break;
        ascii.push_back(static_cast<char>(c));
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end == ascii.data() || !std::isfinite(value)) return 0.0;
    return negative ? -value : value;
}

cf::Ref<CFStringRef> customOutputPaperName(CFStringRef key, CFDictionaryRef entry) {
    std::u16string name = cf::u16(key);
    name.push_back(u'_');
    for (const char* side : {custom_paper_key::kWidth, custom_paper_key::kHeight, custom_paper_key::kTop,
                             custom_paper_key::kLeft, custom_paper_key::kBottom, custom_paper_key::kRight}) {
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, customPaperNumber(entry, side),
                                          std::chars_format::fixed, 1);
        for (const char* c = buffer; c != result.ptr; ++c) name.push_back(static_cast<char16_t>(*c));
    }
    return cf::string(name);
}

}  // namespace paper_numbers
