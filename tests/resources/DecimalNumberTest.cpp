// The choice strings' number reader and "%f" writer: the same in every
// locale, and never a number that is not finite.
#include "resources/CKAVULCDecimalNumber.hpp"

#include "tests/harness/CFTestText.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Runs a step under the German numeric locale (decimal comma), when the
// machine has it.
template <class Step>
bool underDecimalComma(Step step) {
    // The string setlocale returns may be overwritten by the next setlocale call, so the old name
    // is copied before the switch.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A null answer means the locale is not installed and leaves the current one in force. The
    // false result tells callers to skip their comma check instead of failing.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) return false;
    step();
    // The locale belongs to the whole process, so it goes back before any other test formats or
    // reads numbers.
    std::setlocale(LC_NUMERIC, saved.c_str());
    return true;
}

struct ReadCase {
    const char* label;
    const char* text;
    double value;
};

class LeadingNumber : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LeadingNumber, ReadsOnlyAPlainDecimalNumber) {
    const auto text = cdmtest::str(GetParam().text);
    EXPECT_DOUBLE_EQ(decimal_number::leadingNumber(text.get()), GetParam().value);
    // No case expects -1, so a step that ran without storing its result would still fail the
    // comparison.
    double underComma = -1;
    if (underDecimalComma([&] { underComma = decimal_number::leadingNumber(text.get()); })) {
        EXPECT_DOUBLE_EQ(underComma, GetParam().value);
    }
}

// Reading stops at the first character that cannot continue the number: "-2.5e1x" gives -2.5 times
// 10, so -25, and "0x1p3" gives the 0 before the x, not 8. Words such as "inf" and overflowing
// exponents give 0, never infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumber,
    ::testing::Values(ReadCase{"Fixed", "25.400000", 25.4}, ReadCase{"WhiteSpaceAndUnit", " \t\n8.9 111.8", 8.9},
                      ReadCase{"SignsAndExponent", "-2.5e1x", -25}, ReadCase{"PlusWithoutIntegerPart", "+.5", 0.5},
                      ReadCase{"CommaEndsTheNumber", "3,5", 3}, ReadCase{"NoNumber", "abc", 0},
                      ReadCase{"Empty", "", 0}, ReadCase{"Infinity", "inf", 0},
                      ReadCase{"SignedInfinity", "-infinity", 0}, ReadCase{"NotANumber", "nan", 0},
                      ReadCase{"HexFloat", "0x1p3", 0}, ReadCase{"Overflow", "1e999", 0},
                      ReadCase{"NegativeOverflow", "-1e999", 0}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.label); });

TEST(LeadingNumber, NoTextReadsZero) { EXPECT_EQ(decimal_number::leadingNumber(nullptr), 0.0); }

struct WriteCase {
    const char* label;
    double value;
    const char* text;
};

class FixedText : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FixedText, WritesSixDecimalsWithADot) {
    EXPECT_EQ(cf::utf8(decimal_number::fixedText(GetParam().value).get()), GetParam().text);
    std::string underComma;
    if (underDecimalComma([&] { underComma = cf::utf8(decimal_number::fixedText(GetParam().value).get()); })) {
        EXPECT_EQ(underComma, GetParam().text);
    }
}

// The first case multiplies 10 by the shared constant, so it also pins that constant at 2.54. 1e20
// must be written out in full, without an exponent.
INSTANTIATE_TEST_SUITE_P(Cases, FixedText,
                         ::testing::Values(WriteCase{"TenInches", 10.0 * decimal_number::kCentimetersPerInch, "25.400000"},
                                           WriteCase{"Whole", 4, "4.000000"}, WriteCase{"Negative", -0.5, "-0.500000"},
                                           WriteCase{"RoundsTheSeventhDecimal", 1.0000005, "1.000001"},
                                           WriteCase{"Large", 1e20, "100000000000000000000.000000"}),
                         [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.label); });

// Infinity of either sign and NaN give an empty reference, so callers must test the result before
// using it.
TEST(FixedText, ANumberThatIsNotFiniteHasNoText) {
    EXPECT_FALSE(decimal_number::fixedText(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(decimal_number::fixedText(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(decimal_number::fixedText(std::numeric_limits<double>::quiet_NaN()));
}

TEST(FixedText, TheLargestDoubleFits) {
    const std::string text = cf::utf8(decimal_number::fixedText(std::numeric_limits<double>::max()).get());
    // The largest double, about 1.8e308, has 309 digits before the dot. The dot and six decimals
    // add 7, so the writer needs room for 316 characters.
    EXPECT_EQ(text.size(), 309u + 7u);
    EXPECT_EQ(text.substr(text.size() - 7), ".000000");
}

}  // namespace
