// CKAVULCLeadingInteger.hpp - the decimal integer at the start of a text, as
// the PPD's numbers and the rule specs write it.
#pragma once

#include <cstdint>
#include <string_view>

// Which characters may stand before the number.
enum class CKAVULCLeadingBlanks {
    spaces,      // U+0020 only
    whiteSpace,  // space, tab, line feed, carriage return, vertical tab, form feed
};

// The blanks skipped, an optional sign, then the decimal digits up to the
// first other character; 0 when there are none. A number outside
// [minimum, maximum] is held at the nearer bound (minimum <= 0 <= maximum).
std::int64_t CKAVULCLeadingInteger(std::u16string_view text, CKAVULCLeadingBlanks blanks, std::int64_t minimum,
                                   std::int64_t maximum);
