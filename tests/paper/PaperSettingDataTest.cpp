// The paper setting of one reported paper path: the cleaned copy it holds,
// the user-defined size in points, the user media test and the lists made
// from a status.
#include "paper/CKAVULCPaperSettingData.hpp"

#include "tests/harness/CFTestValues.hpp"
#include "tests/harness/TestNames.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using cdmtest::array;
using cdmtest::dict;
using cdmtest::integer;
using cdmtest::real;
using cdmtest::show;
using cdmtest::text;

// Builds paper settings from hand-made dictionaries and checks what their accessors give back. A
// setting filters its input when it is made, so the tests look at the held dictionary as well as
// at single values. The size and user media tests are table driven: a null value in a row leaves
// that key out of the source dictionary, which is how missing entries are tried. The last test
// makes a whole list of settings from one status dictionary and tells an empty list from no list.
TEST(PaperSettingData, AttachDropsInvalidValuesAndKeepsTheRest) {
    auto source = dict({{"QARN_Medi", text("InvalidDataValue")},
                        {"QARN_FdSo", text("2")},
                        {"QARN_Size", text("InvalidDataValue")},
                        {"PaperState", integer(7)}});
    auto setting = CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(source.get());
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->media(), nullptr);
    EXPECT_EQ(setting->paperSize(), nullptr);
    EXPECT_EQ(show(setting->feedSource()), "2");
    EXPECT_EQ(setting->paperState(), 7);
    // Of the four entries the two holding InvalidDataValue are gone, which leaves QARN_FdSo and
    // PaperState.
    EXPECT_EQ(cf::count(setting->dictionary()), 2);
    // A copy: the source keeps its values.
    EXPECT_EQ(cf::count(source.get()), 4);

    // detach hands over the held dictionary with its two entries. The setting is empty afterwards,
    // so its accessors give null instead of the old values.
    auto held = setting->detach();
    EXPECT_EQ(cf::count(held.get()), 2);
    EXPECT_EQ(setting->dictionary(), nullptr);
    EXPECT_EQ(setting->feedSource(), nullptr);
}

// A value of the wrong kind reads as null: here a number as media and a text as paper sources.
// PaperState is more lenient and parses text as an integer, skipping the leading space and
// stopping at the first character that is no digit, so " -12x" gives -12. A source that is null or
// no dictionary makes no setting.
TEST(PaperSettingData, AccessorsCheckTheKindAndPaperStateReadsAnInteger) {
    auto setting = CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(
        dict({{"QARN_Medi", integer(2)}, {"PaperSources", text("1")}, {"PaperState", text(" -12x")}}).get());
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->media(), nullptr);
    EXPECT_EQ(setting->paperSources(), nullptr);
    EXPECT_EQ(setting->paperState(), -12);
    EXPECT_EQ(CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(text("x").get()), nullptr);
    EXPECT_EQ(CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(nullptr), nullptr);
}

// One row of the size table. A null unit, width or height stands for a missing key, and points is
// what both outputs must hold on success.
struct SizeCase {
    const char* label;
    cdmtest::Value unit;
    cdmtest::Value width;
    cdmtest::Value height;
    std::optional<std::pair<double, double>> points;  // none: -50
};

class UserDefinedSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(UserDefinedSize, InPoints) {
    const SizeCase& c = GetParam();
    auto source = cf::mutableDictionary();
    // Null marks a key to leave out, not a null value to store.
    if (c.unit) CFDictionarySetValue(source.get(), cf::string("UserDefinitionUnit").get(), c.unit.get());
    if (c.width) CFDictionarySetValue(source.get(), cf::string("UserDefinitionWidth").get(), c.width.get());
    if (c.height) CFDictionarySetValue(source.get(), cf::string("UserDefinitionHeight").get(), c.height.get());
    auto setting = CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(source.get());
    ASSERT_TRUE(setting);
    // No row expects -1, so finding it afterwards proves that a failed call wrote to neither
    // output.
    double width = -1, height = -1;
    const OSStatus status = setting->userDefinedWidth(width, height);
    if (!c.points) {
        EXPECT_EQ(status, kParamErr);
        EXPECT_EQ(width, -1);
        EXPECT_EQ(height, -1);
        return;
    }
    ASSERT_EQ(status, kNoErr);
    // Compared exactly, since a loose tolerance would let 841.68 pass for the single precision
    // result 841.67997.
    EXPECT_EQ(width, c.points->first);
    EXPECT_EQ(height, c.points->second);
}

// Millimeter steps are tenths: 2100 is 210 mm, and 210 / 25.4 * 72 gives 595.2756 pt. Inch steps
// are hundredths: 850 / 100 * 72 gives 612. For 1169 the quotient 11.69 is rounded to a float
// first, hence 841.67997. Just the low 16 bits of a step count, so 65536 gives 0 and 65536 + 254
// gives 25.4 mm, or 72 pt. An unknown unit, a unit that is no text or a missing height fails the
// call.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDefinedSize,
    ::testing::Values(
        SizeCase{"TenthsOfAMillimetre", text("Millimeters"), integer(2100), integer(2970),
                 std::pair{595.275590551181, 841.8897637795275}},
        SizeCase{"HundredthsOfAnInch", text("Inches"), integer(850), integer(1100), std::pair{612.0, 792.0}},
        // The step is taken in single precision.
        SizeCase{"InchStepInSinglePrecision", text("Inches"), integer(1169), integer(0),
                 std::pair{841.6799697875977, 0.0}},
        SizeCase{"SixteenBitsOfTheSteps", text("Millimeters"), integer(65536), real(65536.0 + 254),
                 std::pair{0.0, 72.0}},
        SizeCase{"StringStepsReadAsIntegers", text("Inches"), text("100"), text("50 "), std::pair{72.0, 36.0}},
        SizeCase{"NotANumberReadsZero", text("Inches"), real(NAN), integer(100), std::pair{0.0, 72.0}},
        SizeCase{"OtherUnit", text("Points"), integer(100), integer(100), std::nullopt},
        SizeCase{"UnitOfAnotherKind", integer(1), integer(100), integer(100), std::nullopt},
        SizeCase{"NoUnit", nullptr, integer(100), integer(100), std::nullopt},
        SizeCase{"NoHeight", text("Inches"), integer(100), nullptr, std::nullopt}),
    cdmtest::NameBy<&SizeCase::label>());

// One row of the user media table; a null value leaves its key out of the dictionary.
struct UserMediaCase {
    const char* label;
    cdmtest::Value userMediaNumber;
    cdmtest::Value tqxMedia;
    bool isUserMedia;
};

class UserMedia : public ::testing::TestWithParam<UserMediaCase> {};

// A paper counts as user media when UserMediaNumber is there and not zero while TQXMediaID is
// missing or zero.
TEST_P(UserMedia, NeedsANumberAndNoMediaIdentifier) {
    const UserMediaCase& c = GetParam();
    auto source = cf::mutableDictionary();
    if (c.userMediaNumber)
        CFDictionarySetValue(source.get(), cf::string("UserMediaNumber").get(), c.userMediaNumber.get());
    if (c.tqxMedia) CFDictionarySetValue(source.get(), cf::string("TQXMediaID").get(), c.tqxMedia.get());
    auto setting = CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(source.get());
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->isUserMedia(), c.isUserMedia);
}

// "3" alone is user media, but "3" with identifier "12" is not, because a real identifier wins. An
// identifier of zero counts as none, so "3" with "0" is user media again. The integer 0 behaves
// like the text "0" on either side.
INSTANTIATE_TEST_SUITE_P(Cases, UserMedia,
                         ::testing::Values(UserMediaCase{"NumberOnly", text("3"), nullptr, true},
                                           UserMediaCase{"WithMediaIdentifier", text("3"), text("12"), false},
                                           UserMediaCase{"NumberZero", text("0"), nullptr, false},
                                           UserMediaCase{"IdentifierZeroOnly", nullptr, text("0"), false},
                                           UserMediaCase{"IdentifierZero", text("3"), text("0"), true},
                                           // Numbers compare by their decimal text.
                                           UserMediaCase{"NumericIdentifierZero", text("3"), integer(0), true},
                                           UserMediaCase{"NumericNumberZero", integer(0), nullptr, false},
                                           UserMediaCase{"NumericNumber", integer(4), nullptr, true}),
                         cdmtest::NameBy<&UserMediaCase::label>());

// Three outcomes must stay apart: a list with a setting per record in the order reported, an empty
// list, and null when no usable list exists.
TEST(PaperSettingDatas, OneSettingPerRecordInOrderOrNone) {
    using Setting = CKAVULCPaperSettingData;
    auto records = Setting::paperSettingDatasWithPrinterStatusDataInfo(
        dict({{"PaperSettingDatas", array({dict({{"QARN_FdSo", text("2")}}), dict({{"QARN_FdSo", text("4")}})})}})
            .get());
    ASSERT_EQ(cf::count(records.get()), 2);
    EXPECT_EQ(show(cf::at<Setting*>(records.get(), 0)->feedSource()), "2");
    EXPECT_EQ(show(cf::at<Setting*>(records.get(), 1)->feedSource()), "4");

    // An empty array is a valid report of no papers, so the result is an empty list and not null.
    auto empty = Setting::paperSettingDatasWithPrinterStatusDataInfo(dict({{"PaperSettingDatas", array({})}}).get());
    ASSERT_TRUE(empty);
    EXPECT_EQ(cf::count(empty.get()), 0);

    // A missing key, a null status and a value that is no array give null.
    EXPECT_FALSE(Setting::paperSettingDatasWithPrinterStatusDataInfo(dict({}).get()));
    EXPECT_FALSE(Setting::paperSettingDatasWithPrinterStatusDataInfo(nullptr));
    EXPECT_FALSE(Setting::paperSettingDatasWithPrinterStatusDataInfo(dict({{"PaperSettingDatas", text("x")}}).get()));
    // One element that is no dictionary spoils the whole list.
    EXPECT_FALSE(Setting::paperSettingDatasWithPrinterStatusDataInfo(
        dict({{"PaperSettingDatas", array({dict({}), text("x")})}}).get()));
}

}  // namespace
