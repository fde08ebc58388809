// Driver values from what a printer reports, on the sample and on copies of
// it whose command data, paper path table, options or printer category a
// case changes.
#include "engine/PrinterStatusTestSupport.hpp"

using namespace status_test;

namespace {

using Converter = CKAVULCDriverDataFromPrinterStatusConverter;
using Values = std::map<std::string, std::string>;

// The converter has to be tied to a data manager before its lookups can find tables. Files and
// choices a test changes are written before the data manager is set up, so this comes last.
cf::Ref<Converter*> converterOf(const DM& dm) {
    auto converter = cf::make<Converter>();
    EXPECT_EQ(converter->setupDriverDataFromPrinterStatusConverter(dm.get()), kNoErr);
    return converter;
}

// Converts one status entry and checks the returned status along with it. A code that no table
// knows still counts as success: it yields the value "InvalidDataValue", not an error.
Values driverValues(const cf::Ref<Converter*>& converter, CFTypeRef entry, OSStatus expected = kNoErr) {
    cf::Ref<CFDictionaryRef> values;
    EXPECT_EQ(converter->getDriverDataFromPrinterStatusData(entry, values), expected);
    return shown(values.get());
}

class DriverData : public PrinterStatusEngine {};

// The sample's "RemoteMI" tables, the top level's media identifiers, the
// paper path table and the custom media table, entry by entry.
TEST_F(DriverData, TheSampleEntriesConvertThroughItsTables) {
    auto dm = setUpSample();
    auto converter = converterOf(dm);
    // The two path codes are looked up as a pair and yield two values: "1" and "0" give feed
    // source 1 and paper source 1. Size 117 becomes 7 and media 61 becomes 2 through tables of
    // their own.
    EXPECT_EQ(driverValues(converter, tv::dict({{"PaperPath_m1", tv::text("1")},
                                                 {"PaperPath_m2", tv::text("0")},
                                                 {"PaperSize", tv::text("117")},
                                                 {"Media", tv::text("61")}})
                                           .get()),
              (Values{{"QARN_Size", "7"}, {"QARN_Medi", "2"}, {"QARN_FdSo", "1"}, {"QARN_PSrc", "1"}}));
    // Roll 2's item applies only to the media it names.
    EXPECT_EQ(driverValues(converter, tv::dict({{"PaperPath_m1", tv::integer(3)},
                                                 {"PaperPath_m2", tv::integer(1)},
                                                 {"Media", tv::text("61")}})
                                           .get()),
              (Values{{"QARN_Medi", "2"}, {"QARN_FdSo", "4"}, {"QARN_PSrc", "48"}}));
    // The same path codes as before, now as text and with media 62 (driver value 3). The path item
    // no longer applies, so the feed source is the marker and QARN_PSrc is left out altogether
    // rather than marked.
    EXPECT_EQ(driverValues(converter, tv::dict({{"PaperPath_m1", tv::text("3")},
                                                 {"PaperPath_m2", tv::text("1")},
                                                 {"Media", tv::text("62")}})
                                           .get()),
              (Values{{"QARN_Medi", "3"}, {"QARN_FdSo", "InvalidDataValue"}}));
    // A media identifier other than 0 goes through the top level's table;
    // one it does not know is the unknown media.
    EXPECT_EQ(driverValues(converter, tv::dict({{"TQXMediaID", tv::text("1012")}, {"Media", tv::text("50")}}).get()),
              (Values{{"QARN_Medi", "3"}}));
    // An unknown identifier gives 65535 and not "InvalidDataValue", unlike an unknown "Media"
    // code. An identifier of "0" counts as absent, so the next check falls back to "Media" and
    // gets 1.
    EXPECT_EQ(driverValues(converter, tv::dict({{"TQXMediaID", tv::text("7")}}).get()), (Values{{"QARN_Medi", "65535"}}));
    EXPECT_EQ(driverValues(converter, tv::dict({{"TQXMediaID", tv::text("0")}, {"Media", tv::text("50")}}).get()),
              (Values{{"QARN_Medi", "1"}}));
    // The keys are converted independently: media 999 fails with the marker while local media 102
    // still becomes 3, under its own key instead of QARN_Medi.
    EXPECT_EQ(driverValues(converter, tv::dict({{"Media", tv::text("999")}, {"LocalMedia", tv::integer(102)}}).get()),
              (Values{{"QARN_Medi", "InvalidDataValue"}, {"LocalMedia", "3"}}));
    // Neither media key, or no dictionary: nothing to convert.
    driverValues(converter, tv::dict({{"TQXMediaID", tv::text("0")}, {"PaperSize", tv::text("101")}}).get(), kParamErr);
    driverValues(converter, tv::text("entry").get(), kParamErr);
}

// The command data is the same for all these cases; what varies is which keys the option lists,
// and therefore which of the matching keys may be answered.
struct MediaCase {
    const char* label;
    std::vector<std::string> mediaChoices;  // the all list of "QARN_Medi"
    std::string expected;
};

class MediaKeys : public DriverData, public ::testing::WithParamInterface<MediaCase> {};

// Keys below 1900 win at once; of the later ones the first in file order.
TEST_P(MediaKeys, ThatMatchTheCode) {
    const MediaCase& c = GetParam();
    // Five keys carry code 12, the one looked up, and "5" carries 13. The keys 2000 and 2100 stand
    // before 250 so that a plain first match would give a different answer from the rule for keys
    // below 1900.
    writeCommandData(tv::dict({{"Media", tv::dict({{"2000", anySize(12)},
                                                   {"2100", anySize(12)},
                                                   {"1905", anySize(12)},
                                                   {"250", anySize(12)},
                                                   {"3", anySize(12)},
                                                   {"5", anySize(13)}})}})
                         .get());
    setChoices("QARN_Medi", c.mediaChoices);
    auto dm = setUpSample();
    // The second argument names the status key the code came from and selects the table: "Media"
    // uses the command data, "TQXMediaID" the top level's identifiers.
    EXPECT_EQ(text(converterOf(dm)->media(tv::text("12").get(), str("Media").get())), c.expected);
}

// With 2000, 250 and 2100 listed, 2000 matches first but 250 wins because it is below 1900. With
// 2100 and 2000 listed, 2000 wins: the order in the table counts, not the order of the choices. In
// "NoneListed" the listed "5" carries code 13, so nothing matches.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaKeys,
    ::testing::Values(MediaCase{"LowAfterHighKeys", {"2000", "250", "2100"}, "250"},
                      MediaCase{"FirstOfTheHighKeys", {"2100", "2000"}, "2000"},
                      MediaCase{"ThreeAndLater1905", {"3", "1905"}, "3"},
                      MediaCase{"Only1905", {"1905"}, "1905"},
                      MediaCase{"NoneListed", {"5"}, "InvalidDataValue"}),
    cdmtest::NameBy<&MediaCase::label>());

TEST_F(DriverData, PaperSizeKeysOutsideTheAllListMatchOnlyAsMinusOne) {
    // Code 25 belongs to both "77" and "-1". As "77" will not be among the choices, "-1" is the
    // key left to answer. Codes are stored partly as numbers and partly as text to show that
    // either form matches.
    writeCommandData(tv::dict({{"PaperSize", tv::dict({{"77", tv::integer(25)},
                                                       {"-1", tv::integer(25)},
                                                       {"4", tv::integer(26)},
                                                       {"5", tv::text("27")}})},
                               {"Media", tv::dict({})}})
                         .get());
    // "77x" is listed to show that a key has to equal a choice in full; sharing the leading digits
    // with "77" is not enough.
    setChoices("QARN_Size", {"4", "5", "77x"});
    auto dm = setUpSample();
    auto converter = converterOf(dm);
    EXPECT_EQ(text(converter->paperSize(tv::text("25").get())), "-1");
    EXPECT_EQ(text(converter->paperSize(tv::integer(26).get())), "4");
    EXPECT_EQ(text(converter->paperSize(tv::text("27").get())), "5");
    EXPECT_EQ(text(converter->paperSize(tv::text("28").get())), "InvalidDataValue");
    // A code that is neither text nor number, here a dictionary, is answered with the marker like
    // any unknown code.
    EXPECT_EQ(text(converter->paperSize(tv::dict({}).get())), "InvalidDataValue");
}

TEST_F(DriverData, MissingTablesAndWrongShapesAnswerTheMarker) {
    // A media entry without a code for every size ends the walk.
    writeCommandData(tv::dict({{"PaperSize", tv::text("table")},
                               {"Media", tv::dict({{"2", tv::dict({{"4", tv::integer(12)}})}, {"3", anySize(12)}})}})
                         .get());
    // The table is an array as expected, but its item is text instead of a dictionary, so the path
    // lookup below has no item it can read.
    writePaperPathTable(tv::array({tv::text("item")}).get());
    remove(std::string(kModelFolder) + "/ConvertTable.xml");
    auto dm = setUpSample();
    auto converter = converterOf(dm);
    EXPECT_EQ(text(converter->paperSize(tv::text("12").get())), "InvalidDataValue");
    EXPECT_EQ(text(converter->media(tv::text("12").get(), str("Media").get())), "InvalidDataValue");
    // Asked directly, media() answers the marker when it cannot look up an identifier. Through
    // getDriverDataFromPrinterStatusData() the same situation shows as 65535, as the test without
    // a data manager expects.
    EXPECT_EQ(text(converter->media(tv::text("12").get(), str("TQXMediaID").get())), "InvalidDataValue");
    // The paper size may be null. A failed path lookup still returns a dictionary, holding the
    // marked feed source and no paper source.
    EXPECT_EQ(shown(converter->paperPathDictionary(tv::text("1").get(), tv::text("0").get(), nullptr,
                                                   str("3").get())
                        .get()),
              (Values{{"QARN_FdSo", "InvalidDataValue"}}));
    EXPECT_EQ(text(converter->localMedia(tv::integer(101).get())), "InvalidDataValue");
}

TEST_F(DriverData, WithoutADataManagerEveryLookupAnswersTheMarker) {
    auto converter = cf::make<Converter>();
    // This calls the set-up directly because converterOf() insists on kNoErr, which is not what
    // this test is about.
    converter->setupDriverDataFromPrinterStatusConverter(nullptr);
    // The conversion as a whole still succeeds without a data manager. Each of the four results is
    // marked, the media identifier with 65535, and no paper source is reported.
    EXPECT_EQ(driverValues(converter, tv::dict({{"PaperPath_m1", tv::text("1")},
                                                {"PaperPath_m2", tv::text("0")},
                                                {"PaperSize", tv::text("101")},
                                                {"TQXMediaID", tv::text("1012")},
                                                {"LocalMedia", tv::integer(101)}})
                                          .get()),
              (Values{{"QARN_Size", "InvalidDataValue"},
                      {"QARN_Medi", "65535"},
                      {"QARN_FdSo", "InvalidDataValue"},
                      {"LocalMedia", "InvalidDataValue"}}));
}

// The order of "items" is part of the case, because the table is walked from the front and the
// first usable item can end the walk.
struct PathCase {
    const char* label;
    bool largeFormat;
    std::vector<tv::Value> items;
    Values expected;
};

class PaperPaths : public DriverData, public ::testing::WithParamInterface<PathCase> {};

// Paper path m1 "5", m2 "0", media "2", paper size "4".
TEST_P(PaperPaths, YieldFeedSourceAndPaperSources) {
    const PathCase& c = GetParam();
    auto items = cf::mutableArray();
    for (const auto& item : c.items) CFArrayAppendValue(items.get(), item.get());
    writePaperPathTable(items.get());
    // The printer category has to be changed before the set-up, like the path table above. The
    // check of isLargeFormatPrinter() confirms that the change took effect, so a wrong category is
    // not mistaken for a wrong path rule.
    if (c.largeFormat) makeLargeFormat();
    auto dm = setUpSample();
    auto converter = converterOf(dm);
    EXPECT_EQ(converter->isLargeFormatPrinter(), c.largeFormat);
    // The arguments run path m1, path m2, paper size, media. The last two are both strings, so
    // swapping them compiles but breaks the conditions on MediaID and PaperSizeID.
    EXPECT_EQ(shown(converter->paperPathDictionary(tv::text("5").get(), tv::integer(0).get(), str("4").get(),
                                                   str("2").get())
                        .get()),
              c.expected);
}

// This item and the next match the same path codes, 5 and 0, and carry no conditions. Which of
// them shows in the result is therefore decided by the walk alone.
const tv::Value kRear = pathItem(tv::integer(5), tv::integer(0), {{"FeedSourceID", tv::integer(1)},
                                                                   {"PaperSourceID", tv::text("1")}});
const tv::Value kRoll = pathItem(tv::integer(5), tv::integer(0), {{"FeedSourceID", tv::integer(4)},
                                                                   {"PaperSourceID", tv::integer(48)}});

// A large format printer collects the paper sources, [1,48], and reports the last usable feed
// source, 4; others stop at the first usable item. An item without a paper source ends the walk
// with its feed source, 2, whereas an unlisted paper source, 9, lets it go on to the roll. Codes
// compare whole, so 50 does not match 5. An item whose ConvertParam is text leaves the marker,
// although the item before it had feed source 2 and the roll follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperPaths,
    ::testing::Values(
        PathCase{"LargeFormatCollects", true, {kRear, kRoll}, {{"QARN_FdSo", "4"}, {"PaperSources", "[1,48]"}}},
        PathCase{"OthersTakeTheFirst", false, {kRear, kRoll}, {{"QARN_FdSo", "1"}, {"QARN_PSrc", "1"}}},
        PathCase{"NoPaperSourceEndsTheWalk",
                 false,
                 {pathItem(tv::integer(5), tv::integer(0), {{"FeedSourceID", tv::integer(2)}}), kRoll},
                 {{"QARN_FdSo", "2"}}},
        PathCase{"UnlistedPaperSourceGoesOn",
                 false,
                 {pathItem(tv::integer(5), tv::integer(0), {{"FeedSourceID", tv::integer(2)},
                                                            {"PaperSourceID", tv::integer(9)}}),
                  kRoll},
                 {{"QARN_FdSo", "4"}, {"QARN_PSrc", "48"}}},
        PathCase{"UnlistedFeedSourceContributesNothing",
                 true,
                 {pathItem(tv::integer(5), tv::integer(0), {{"FeedSourceID", tv::integer(9)},
                                                            {"PaperSourceID", tv::integer(2)}}),
                  kRear},
                 {{"QARN_FdSo", "1"}, {"PaperSources", "[1]"}}},
        PathCase{"ConditionsOnMediaAndSize",
                 false,
                 {pathItem(tv::integer(5), tv::integer(0), {{"MediaID", tv::integer(3)},
                                                            {"FeedSourceID", tv::integer(2)},
                                                            {"PaperSourceID", tv::integer(2)}}),
                  pathItem(tv::integer(5), tv::integer(0), {{"MediaID", tv::integer(2)},
                                                            {"PaperSizeID", tv::integer(5)},
                                                            {"FeedSourceID", tv::integer(2)},
                                                            {"PaperSourceID", tv::integer(2)}}),
                  pathItem(tv::integer(5), tv::integer(0), {{"MediaID", tv::text("2")},
                                                            {"PaperSizeID", tv::text("4")},
                                                            {"FeedSourceID", tv::integer(4)},
                                                            {"PaperSourceID", tv::integer(48)}})},
                 {{"QARN_FdSo", "4"}, {"QARN_PSrc", "48"}}},
        PathCase{"OtherCodesMatchNothing",
                 false,
                 {pathItem(tv::integer(5), tv::integer(1), {{"FeedSourceID", tv::integer(1)}}),
                  pathItem(tv::integer(50), tv::integer(0), {{"FeedSourceID", tv::integer(1)}})},
                 {{"QARN_FdSo", "InvalidDataValue"}}},
        PathCase{"AnItemOfTheWrongShapeFailsButKeepsWhatWasFound",
                 false,
                 {pathItem(tv::integer(5), tv::integer(0), {{"FeedSourceID", tv::integer(2)},
                                                            {"PaperSourceID", tv::integer(9)}}),
                  tv::dict({{"ConvertParam", tv::text("x")}}), kRoll},
                 {{"QARN_FdSo", "InvalidDataValue"}}}),
    cdmtest::NameBy<&PathCase::label>());

TEST_F(DriverData, AnEntryWithoutBothPathValuesGetsNoFeedSource) {
    auto dm = setUpSample();
    // With one path value missing there is no lookup at all, so QARN_FdSo is absent. That differs
    // from a pair of codes that matches nothing, which gives the marker.
    EXPECT_EQ(driverValues(converterOf(dm), tv::dict({{"PaperPath_m1", tv::text("1")}, {"Media", tv::text("50")}}).get()),
              (Values{{"QARN_Medi", "1"}}));
}

TEST_F(DriverData, KeywordsWithoutARangeHaveAnEmptyAllList) {
    writeCommandData(tv::dict({{"PaperSize", tv::dict({{"4", tv::integer(25)}, {"-1", tv::integer(26)}})},
                               {"Media", tv::dict({{"2", anySize(12)}})}})
                         .get());
    // The patterns are regular expressions, hence the escaped asterisks. Renaming the OpenUI
    // keywords leaves the engine without options for size and media, and so without a range for
    // either.
    editPPD("\\*OpenUI \\*QARN_Size/", "*OpenUI *QARN_Sizx/");
    editPPD("\\*OpenUI \\*QARN_Medi/", "*OpenUI *QARN_Medx/");
    OSStatus status = kParamErr;
    CKAVULCDataManagerServices ties = CKAVULCDataManagerServices::production();
    ties.localization = services_.services().localization;
    auto dm = setUpWith(1, ties, CKAVULCDataManagerUpdateRules::production(), status);
    // These asserts make sure the renaming worked; with a range still present the lookups below
    // would test the ordinary case.
    ASSERT_FALSE(dm->nsDataRangeForKeyword(str("QARN_Medi").get()));
    ASSERT_FALSE(dm->nsDataRangeForKeyword(str("QARN_Size").get()));
    auto converter = converterOf(dm);
    // Code 25 belongs to key "4", which an empty list cannot contain, so the answer is the marker.
    // Code 26 belongs to "-1", which is accepted without being listed.
    EXPECT_EQ(text(converter->paperSize(tv::text("25").get())), "InvalidDataValue");
    EXPECT_EQ(text(converter->paperSize(tv::text("26").get())), "-1");
    EXPECT_EQ(text(converter->media(tv::text("12").get(), str("Media").get())), "InvalidDataValue");
}

TEST_F(DriverData, CustomMediaComparesAsAValue) {
    // Three items: the number 7 leads to media 2, the text "7" to media 3, and the text "8" has no
    // MatchingParam to take a media from.
    writePrintingModeTable(tv::array({tv::dict({{"ConvertParam", tv::dict({{"SetParam", tv::dict({{"CustomMediaID", tv::integer(7)}})},
                                                                            {"MatchingParam", tv::dict({{"MediaID", tv::integer(2)}})}})}}),
                                      tv::dict({{"ConvertParam", tv::dict({{"SetParam", tv::dict({{"CustomMediaID", tv::text("7")}})},
                                                                            {"MatchingParam", tv::dict({{"MediaID", tv::text("3")}})}})}}),
                                      tv::dict({{"ConvertParam", tv::dict({{"SetParam", tv::dict({{"CustomMediaID", tv::text("8")}})}})}})})
                           .get());
    auto dm = setUpSample();
    auto converter = converterOf(dm);
    // Number and text are different values here, unlike in the paper size and path lookups: 7 and
    // 7.0 are equal as numbers and both find media 2, while "7" passes over that item and finds
    // media 3.
    EXPECT_EQ(text(converter->localMedia(tv::integer(7).get())), "2");
    EXPECT_EQ(text(converter->localMedia(tv::real(7.0).get())), "2");
    EXPECT_EQ(text(converter->localMedia(tv::text("7").get())), "3");
    // The item for "8" is found but names no media, and "9" has no item; both end with the same
    // marker.
    EXPECT_EQ(text(converter->localMedia(tv::text("8").get())), "InvalidDataValue");
    EXPECT_EQ(text(converter->localMedia(tv::text("9").get())), "InvalidDataValue");
}

}  // namespace
