// CKAVULCPPDFoldedText.hpp - libcups matches attribute names, and the
// custom size pair of a constraint, without regard to ASCII case (whatever
// the locale says of other bytes).
#pragma once

#include <algorithm>
#include <string_view>

namespace ppd_folded {

inline unsigned char foldedByte(char c) noexcept {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}

// <0, 0 or >0 as a is before, equal to or after b, both folded.
inline int compareFolded(std::string_view a, std::string_view b) noexcept {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = foldedByte(a[i]), y = foldedByte(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace ppd_folded
