// CKAVULCPaperNumbers.cpp - number readers and the custom output paper name.
#include "paper/CKAVULCPaperNumbers.hpp"

#include "resources/CKAVULCDecimalNumber.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace paper_numbers {

// Reads the measurements of a custom paper entry and joins them into the name of its output paper,
// with a bad reading becoming 0 so that the name still gets six numbers.
double customPaperNumber(CFDictionaryRef entry, const char* key) noexcept {
    auto number = cf::as<CFNumberRef>(cf::get<CFTypeRef>(entry, key));
    double value = 0.0;
    if (!number) return 0.0;
    CFNumberGetValue(number, kCFNumberFloat64Type, &value);
    return std::isfinite(value) ? value : 0.0;
}

double leadingDecimalNumber(CFStringRef text) noexcept { return decimal_number::leadingNumber(text); }

// Key "10000" with width 595, height 842 and zero margins gives "10000_595.0842.00.00.00.00.0".
// The order of the sides is part of the name, so changing it changes the name of existing papers.
cf::Ref<CFStringRef> customOutputPaperName(CFStringRef key, CFDictionaryRef entry) {
    std::u16string name = cf::u16(key);
    name.push_back(u'_');
    for (const char* side : {custom_paper_key::kWidth, custom_paper_key::kHeight, custom_paper_key::kTop,
                             custom_paper_key::kLeft, custom_paper_key::kBottom, custom_paper_key::kRight}) {
        // The longest finite double in this format takes 312 characters, so the conversion cannot
        // run out of room and its error code is not tested.
        char buffer[400];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, customPaperNumber(entry, side),
                                          std::chars_format::fixed, 1);
        for (const char* c = buffer; c != result.ptr; ++c) name.push_back(static_cast<char16_t>(*c));
    }
    return cf::string(name);
}

}  // namespace paper_numbers
