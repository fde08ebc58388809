// CFTestValues.cpp - inline property-list values and fixtures.
#include "tests/harness/CFTestValues.hpp"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace cdmtest {

// Builds property-list values for the suites, inline or from fixture files, and gives a value's
// text for expectations. The small makers return the Value type that dict() and array() take, so
// calls can be nested.
Value text(const char* utf8) { return cf::string(utf8); }
Value integer(long long value) { return cf::number(static_cast<std::int64_t>(value)); }
Value real(double value) { return cf::number(value); }

cf::Ref<CFDictionaryRef> dict(std::initializer_list<std::pair<const char*, Value>> pairs) {
    auto d = cf::mutableDictionary();
    for (const auto& [key, value] : pairs) CFDictionarySetValue(d.get(), cf::string(key).get(), value.get());
    return d;
}

cf::Ref<CFArrayRef> array(std::initializer_list<Value> values) {
    auto a = cf::mutableArray();
    for (const Value& value : values) CFArrayAppendValue(a.get(), value.get());
    return a;
}

Value fixture(const std::string& relative) {
    std::ifstream in(std::string(CDM_SOURCE_DIR) + "/tests/fixtures/" + relative, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A missing, unreadable or empty file ends here with no value.
    if (bytes.empty()) return nullptr;
    auto data = cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()),
                                       static_cast<CFIndex>(bytes.size())));
    // No error object is asked for, so bytes that do not parse also give no value.
    return cf::adopt(CFPropertyListCreateWithData(nullptr, data.get(), kCFPropertyListImmutable, nullptr, nullptr));
}

std::string show(CFTypeRef value) {
    if (!value) return "<none>";
    if (auto s = cf::as<CFStringRef>(value)) return cf::utf8(s);
    if (auto b = cf::as<CFBooleanRef>(value)) return CFBooleanGetValue(b) ? "true" : "false";
    if (auto n = cf::as<CFNumberRef>(value)) {
        double d = 0;
        // Integers pass through a double as well, which is exact up to 2^53.
        CFNumberGetValue(n, kCFNumberFloat64Type, &d);
        char buffer[64];
        // Seventeen digits tell any two doubles apart: 7 prints as "7", but 0.1 as
        // "0.10000000000000001".
        std::snprintf(buffer, sizeof buffer, "%.17g", d);
        return buffer;
    }
    return "<kind>";
}

}  // namespace cdmtest
