// CFTestText.cpp - the suites' string helpers.
#include "tests/harness/CFTestText.hpp"

#include <cstdint>
#include <sstream>

namespace cdmtest {

// Turns the platform's strings, lists and property-list values into plain text that expectations
// can compare and print. The two list helpers share one loop and differ only for a missing list,
// while describe() tests the value's type step by step and calls itself for the contents of arrays
// and dictionaries.
cf::Ref<CFStringRef> str(std::string_view utf8) { return cf::string(utf8); }

std::vector<std::string> strings(CFArrayRef list) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(list)) {
        CFStringRef text = cf::as<CFStringRef>(item);
        out.push_back(text ? cf::utf8(text) : std::string("<none>"));
    }
    return out;
}

std::vector<std::string> texts(CFArrayRef list) {
    if (!list) return {"<none>"};
    return strings(list);
}

std::string describe(CFTypeRef value) {
    // Has to come first, since CFGetTypeID() below needs a real object.
    if (!value) return "NULL";
    if (CFStringRef string = cf::as<CFStringRef>(value)) return cf::utf8(string);
    if (CFGetTypeID(value) == CFBooleanGetTypeID()) {
        return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "true" : "false";
    }
    if (CFNumberRef number = cf::as<CFNumberRef>(value)) {
        // The number's stored type picks the prefix, not its value: an integer 7 gives "i:7", a
        // double 7.0 gives "d:7".
        if (CFNumberIsFloatType(number)) {
            double d = 0;
            CFNumberGetValue(number, kCFNumberFloat64Type, &d);
            std::ostringstream out;
            // The stream's default precision is six significant digits, so 1234567.0 reads
            // "d:1.23457e+06".
            out << "d:" << d;
            return out.str();
        }
        std::int64_t i = 0;
        CFNumberGetValue(number, kCFNumberSInt64Type, &i);
        return "i:" + std::to_string(i);
    }
    // Appended piece by piece: g++ 12 warns falsely at -O3 on a literal +
    // string (-Wrestrict, GCC bug 105651).
    if (CFArrayRef array = cf::as<CFArrayRef>(value)) {
        std::string out = "[";
        for (CFTypeRef item : cf::items(array)) {
            if (out.size() > 1) out += ',';
            out += describe(item);
        }
        return out + "]";
    }
    if (CFDictionaryRef dictionary = cf::as<CFDictionaryRef>(value)) {
        std::string out = "{";
        for (const cf::Entry& entry : cf::entries(dictionary)) {
            if (out.size() > 1) out += ',';
            out += describe(entry.key);
            out += ':';
            out += describe(entry.value);
        }
        return out + "}";
    }
    if (CFDataRef data = cf::as<CFDataRef>(value)) {
        // Built from pointer and length because the bytes carry no end mark; zero bytes inside are
        // kept.
        return "data:" + std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data)),
                                     static_cast<std::size_t>(CFDataGetLength(data)));
    }
    return "<other kind>";
}

}  // namespace cdmtest
