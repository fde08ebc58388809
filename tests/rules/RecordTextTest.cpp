// RecordTextTests.cpp - the one decoder of libcups' record fields, and the
// leading integers of rule specs and printer facts.
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCPPDRecordText.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Checks two text readers against tables of worked cases. The first turns the bytes of a record
// field into a string, as UTF-8 where they are valid and as Latin-1 otherwise, and takes the
// length at which such a field is cut so that it can drop a sequence broken off there. The second
// reads a leading integer and holds it within bounds the caller gives. SCOPED_TRACE names the
// running case, so a failure points to its row.
struct DecodeCase {
    const char* name;
    std::string bytes;
    std::size_t cutLength;
    std::u16string expected;
};

std::string a(std::size_t n) { return std::string(n, 'a'); }
std::u16string ua(std::size_t n) { return std::u16string(n, u'a'); }

TEST(RecordText, DropsASequenceCutOnlyAtTheFieldsCutLength) {
    constexpr std::size_t kText = kCKAVULCPPDRecordTextCutLength;
    constexpr std::size_t kNever = kCKAVULCPPDRecordFieldNotCut;
    // The byte count decides: 79 letters and one lead byte make 80, the cut length, so the broken
    // sequence goes and 79 letters stay. The row with a Latin-1 letter inside is also 80 bytes
    // long, 8 + 71 + 1, but its earlier fault makes the whole field Latin-1, and the final lead
    // byte stays as a letter.
    const std::vector<DecodeCase> cases = {
        {"valid UTF-8 of any length", a(90) + "\xc3\xa9", kText, ua(90) + u"\u00e9"},
        {"cut at 80 inside two bytes", a(79) + "\xc3", kText, ua(79)},
        {"cut at 80 inside four bytes", a(77) + "\xf0\x9f\x98", kText, ua(77)},
        {"cut at 39 inside three bytes", a(37) + "\xe2\x82", kCKAVULCPPDRecordGroupTitleCutLength, ua(37)},
        // One byte short of, or past, the cut length: libcups did not cut
        // there, so the lead byte is a Latin-1 letter.
        {"79 bytes ending in a lead byte", a(78) + "\xc3", kText, ua(78) + u"\u00c3"},
        {"81 bytes ending in a lead byte", a(80) + "\xe9", kText, ua(80) + u"\u00e9"},
        {"never cut", "Zanv\xe9", kNever, u"Zanv\u00e9"},
        {"never cut, a whole sequence", "Zanv\xc3\xa9", kNever, u"Zanv\u00e9"},
        // A fault before the end: the field was never UTF-8.
        {"Latin-1 letter inside, cut-looking end", "Qualit\xe9 " + a(71) + "\xc3", kText,
         u"Qualit\u00e9 " + ua(71) + u"\u00c3"},
        {"overlong form", "\xc0\xaf", kNever, u"\u00c0\u00af"},
        {"empty", "", kText, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = CKAVULCPPDStringFromRecordText(std::string_view(c.bytes), c.cutLength);
        ASSERT_TRUE(s);
        EXPECT_EQ(cf::u16(s.get()), c.expected);
    }
    // A null pointer gives no string, whereas the empty field above gives an empty one.
    EXPECT_FALSE(CKAVULCPPDStringFromRecordText(static_cast<const char*>(nullptr), kText));
}

struct IntegerCase {
    const char16_t* text;
    CKAVULCLeadingBlanks blanks;
    std::int64_t expected;
};

TEST(LeadingInteger, BlanksSignDigitsAndBounds) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    using enum CKAVULCLeadingBlanks;
    // Reading stops at the first character that does not fit, so "+3,9" gives 3, and text with no
    // digit right after the blanks and sign gives 0. A tab is skipped under whiteSpace but not
    // under spaces. A number past a bound becomes that bound.
    const std::vector<IntegerCase> cases = {
        {u"42", spaces, 42},
        {u"  -7x", spaces, -7},
        {u"+3,9", spaces, 3},
        {u"\t5", spaces, 0},
        {u"\t\n\r\v\f 5", whiteSpace, 5},
        {u"", whiteSpace, 0},
        {u"-", whiteSpace, 0},
        {u"x1", whiteSpace, 0},
        {u"- 1", whiteSpace, 0},
        {u"2147483647", whiteSpace, kMax},
        {u"2147483648", whiteSpace, kMax},
        {u"-2147483648", whiteSpace, kMin},
        {u"-99999999999999999999999999", whiteSpace, kMin},
        {u"99999999999999999999999999", whiteSpace, kMax},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cf::utf8(cf::string(std::u16string_view(c.text)).get()));
        EXPECT_EQ(CKAVULCLeadingInteger(c.text, c.blanks, kMin, kMax), c.expected);
    }
    // The bounds are the caller's, up to the whole 64-bit range.
    EXPECT_EQ(CKAVULCLeadingInteger(u"70", spaces, 0, 63), 63);
    EXPECT_EQ(CKAVULCLeadingInteger(u"-70", spaces, 0, 63), 0);
    // These digits are one more than the greatest signed 64-bit value, so they fit only with the
    // minus sign; without it, the next check gets the upper bound.
    EXPECT_EQ(CKAVULCLeadingInteger(u"-9223372036854775808", spaces, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(CKAVULCLeadingInteger(u"9223372036854775808", spaces, std::numeric_limits<std::int64_t>::min(),
                                    std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max());
}

}  // namespace
