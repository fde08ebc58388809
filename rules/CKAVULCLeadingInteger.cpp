// CKAVULCLeadingInteger.cpp - one reader for the leading integers.
#include "rules/CKAVULCLeadingInteger.hpp"

#include <algorithm>

namespace {

bool isBlank(char16_t c, CKAVULCLeadingBlanks blanks) {
    if (c == u' ') return true;
    if (blanks == CKAVULCLeadingBlanks::spaces) return false;
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

}  // namespace

std::int64_t CKAVULCLeadingInteger(std::u16string_view text, CKAVULCLeadingBlanks blanks, std::int64_t minimum,
                                   std::int64_t maximum) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i], blanks)) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    // The magnitude grows only up to the bound on its side, so it cannot
    // overflow however many digits follow.
    const std::uint64_t limit = negative ? std::uint64_t(0) - std::uint64_t(std::min<std::int64_t>(minimum, 0))
                                         : std::uint64_t(std::max<std::int64_t>(maximum, 0));
    std::uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const std::uint64_t digit = std::uint64_t(text[i] - u'0');
        magnitude = digit > limit || magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative) return std::int64_t(magnitude);
    return magnitude == 0 ? 0 : -std::int64_t(magnitude - 1) - 1;
}
