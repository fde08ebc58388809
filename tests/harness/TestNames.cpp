// TestNames.cpp - case names of the letters and digits of a text.
#include "tests/harness/TestNames.hpp"

namespace cdmtest {

namespace {

constexpr std::size_t kLongestName = 48;

bool isNameByte(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string nameFromText(std::string_view text) {
    std::string name;
    bool gap = false;
    for (char c : text) {
        if (name.size() >= kLongestName) break;
        if (isNameByte(c)) {
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

std::string indexedName(std::size_t index, std::string_view text) {
    // Not "c" + string: g++ 12 warns falsely there at -O3 (-Wrestrict, GCC bug 105651).
    std::string name(1, 'c');
    name += std::to_string(index);
    name += '_';
    name += nameFromText(text);
    return name;
}

}  // namespace cdmtest
