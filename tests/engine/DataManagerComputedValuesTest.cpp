// The keywords the data manager computes when its store holds none, on the
// sample model with the paper model and the printer-reported members as the
// test chooses them: ink set, double-sided unit, utility, paper kind and
// classification, roll switch, rotation and the cut interval.
#include "DataManagerReadersSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataValueManager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using namespace readers_test;

// The sample's driver preference with the given ink set and double-sided
// unit state.
std::string driverPreference(int inkSet, int doubleSideUnitState) {
    // The document is built as text so that a test can vary the ink set and the unit state. The
    // ink selector stays 2 in each of them.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>InkSetNumCur</key><integer>" + std::to_string(inkSet) + "</integer>\n"
           "\t<key>InkSelectorNumCur</key><integer>2</integer>\n"
           "\t<key>DoubleSideUnitState</key><integer>" + std::to_string(doubleSideUnitState) + "</integer>\n"
           "</dict>\n</plist>\n";
}

// Base of the suites here. Its helpers edit the sample's files, so the tests call them before
// open(), which builds the data manager from those files.
class ComputedValuesTest : public ReadersTest {
protected:
    // Replaces the whole preference file. A test that cares about one value must still give the
    // other: the ink set tests pass unit state 1, the double-sided tests ink set 1.
    void writeDriverPreference(int inkSet, int doubleSideUnitState) const {
        write(kDriverPreferenceFile, driverPreference(inkSet, doubleSideUnitState));
    }
    // The roll widths as codes (one with leading blanks); the sample has the
    // other options the rotation reads.
    void replaceRollWidths() const {
        // The sample's own option goes first, so that the appended one is the sole definition of
        // the keyword. Choice 600 carries the code "  600", whose blanks the number reading has to
        // skip, and choice 0 carries "none", which gives no number at all.
        removeOption(kPPDFile, "QARN_RoWd");
        appendToPPD("*OpenUI *QARN_RoWd/Roll Width: PickOne\n*DefaultQARN_RoWd: 600\n"
                    "*QARN_RoWd 600/600 pt: \"  600\"\n*QARN_RoWd 400/400 pt: \"400\"\n"
                    "*QARN_RoWd 0/No roll: \"none\"\n*CloseUI: *QARN_RoWd");
    }
};

// Joins the helpers above with a parameter of the suite's own case type. Each alias made from it
// names one suite, and the case's name field becomes the last part of the test name, so it has to
// be unique in its suite and hold letters and digits.
template <class Case>
class ComputedCasesTest : public ComputedValuesTest, public ::testing::WithParamInterface<Case> {};

// ---- ink set

struct InkSetCase {
    const char* name;
    const char* contextInkSet;    // none: the context has none
    const char* markedChoice;     // none: nothing marked
    // An optional keeps a missing preference file apart from a file that holds 0: the first passes
    // the question on to the PPD's default, the second ends the search and reads as 1.
    std::optional<int> preferenceInkSet;  // none: no driver preference
    const char* defaultInkSet;    // the PPD's "QARNDefInkset"
    const char* expected;
};

using InkSetNumberTest = ComputedCasesTest<InkSetCase>;

// The sources are asked in the order context, marked PPD choice, driver preference, PPD default.
// The first one present decides, and a zero from it becomes 1 instead of letting the next source
// answer.
TEST_P(InkSetNumberTest, FirstSourceThatGivesOneAndNeverZero) {
    const InkSetCase& c = this->GetParam();
    // The default is rewritten in every case, also where a stronger source answers, so that a
    // wrong order shows up as 5 and not as a value that happens to match.
    replaceInPPD("*QARNDefInkset: \"1\"", std::string("*QARNDefInkset: \"") + c.defaultInkSet + "\"");
    if (c.preferenceInkSet)
        writeDriverPreference(*c.preferenceInkSet, 1);
    else
        remove(kDriverPreferenceFile);
    ASSERT_EQ(open(3, c.contextInkSet), kNoErr);
    // The mark is set on the opened manager, after its set-up, because the choice is looked up
    // when the ink set is asked for.
    if (c.markedChoice) markPPDChoice("QARN_PrnInSet", c.markedChoice);
    EXPECT_EQ(text(dm()->inkSetNumber()), c.expected);
    // The keyword must give the same answer as the direct call, since it is computed from the same
    // sources.
    EXPECT_EQ(value("QARNInkSetNumCur"), c.expected);
}

// Each case leaves the weaker sources filled with other numbers. With context 3, mark 2,
// preference 4 and default 5 the answer is 3; without the context it is 2, then 4, then 5. The
// context's "0" gives 1 although the preference offers 4.
INSTANTIATE_TEST_SUITE_P(
    Sources, InkSetNumberTest,
    ::testing::Values(InkSetCase{"TheContextsInkSet", "3", "2", 4, "5", "3"},
                      InkSetCase{"TheContextsZeroReadsOne", "0", nullptr, 4, "5", "1"},
                      InkSetCase{"TheMarkedChoiceOfThePPD", nullptr, "2", 4, "5", "2"},
                      InkSetCase{"TheDriverPreference", nullptr, nullptr, 4, "5", "4"},
                      InkSetCase{"TheDriverPreferencesZeroReadsOne", nullptr, nullptr, 0, "5", "1"},
                      InkSetCase{"ThePPDsDefault", nullptr, nullptr, std::nullopt, "5", "5"},
                      InkSetCase{"ThePPDsZeroDefaultReadsOne", nullptr, nullptr, std::nullopt, "0", "1"}),
    [](const ::testing::TestParamInfo<InkSetCase>& info) { return std::string(info.param.name); });

// Only a marked choice is stored as the ink set. An answer from the preference is given without
// being kept, so a mark that the host makes after the first question still counts.
TEST_F(ComputedValuesTest, AMarkedInkSetIsKeptAndNothingMarkedIsAskedAgain) {
    writeDriverPreference(4, 1);
    ASSERT_EQ(open(), kNoErr);
    // Nothing marked yet: the preference answers, and nothing is kept.
    EXPECT_EQ(text(dm()->inkSetNumber()), "4");
    // The preference's 4 was returned but not stored. Were it stored, the mark made next could no
    // longer change the answer.
    EXPECT_EQ(text(dm()->inkSet()), "<none>");
    // The host marks its record later.
    markPPDChoice("QARN_PrnInSet", "2");
    EXPECT_EQ(text(dm()->inkSetNumber()), "2");
    EXPECT_EQ(text(dm()->inkSet()), "2");
    // Once found, the ink set stays.
    markPPDChoice("QARN_PrnInSet", "2", false);
    // The record now says 1, yet the stored 2 is returned: once the ink set is kept, the marks are
    // not consulted again.
    markPPDChoice("QARN_PrnInSet", "1");
    EXPECT_EQ(text(dm()->inkSetNumber()), "2");
}

// ---- double-sided unit and utility

struct DoubleSideCase {
    const char* name;
    bool builtIn;
    bool hasTwoSidedOption;
    std::optional<int> preferenceState;  // none: no driver preference
    const char* expected;
};

using DoubleSideUnitTest = ComputedCasesTest<DoubleSideCase>;

// A built-in unit settles the state at once. Otherwise a missing two-sided option means "0", and
// with the option present the preference decides, with "1" as the answer when there is no
// preference.
TEST_P(DoubleSideUnitTest, BuiltInThenOptionThenPreference) {
    const DoubleSideCase& c = this->GetParam();
    if (c.builtIn) appendToPPD("*QARNBuiltInDoubleSideUnit: \"1\"");
    // Renaming the keyword hides the option from the manager while the rest of the PPD stays as it
    // is.
    if (!c.hasTwoSidedOption) replaceInPPD("QARN_DSPr", "QARN_DSPx");
    if (c.preferenceState)
        writeDriverPreference(1, *c.preferenceState);
    else
        remove(kDriverPreferenceFile);
    ASSERT_EQ(open(), kNoErr);
    EXPECT_EQ(value("QARNDoubleSideUnitState"), c.expected);
}

// The weaker sources contradict the expected answer where they can. The built-in unit reads "1"
// against a missing option and a preference of 0, and the missing option reads "0" against a
// preference of 1.
INSTANTIATE_TEST_SUITE_P(
    Sources, DoubleSideUnitTest,
    ::testing::Values(DoubleSideCase{"BuiltInUnit", true, false, 0, "1"},
                      DoubleSideCase{"NoTwoSidedOption", false, false, 1, "0"},
                      DoubleSideCase{"PreferenceReportsNone", false, true, 0, "0"},
                      DoubleSideCase{"PreferenceReportsOne", false, true, 1, "1"},
                      DoubleSideCase{"NoPreference", false, true, std::nullopt, "1"}),
    [](const ::testing::TestParamInfo<DoubleSideCase>& info) { return std::string(info.param.name); });

struct UtilityCase {
    const char* name;
    // Text to look for in the PPD and its replacement. An empty search text would have no defined
    // place to replace, so it stands for an unchanged sample.
    const char* from;  // replaced in the PPD; "": the sample as it is
    const char* to;
    const char* expected;
};

using UtilityInfoTest = ComputedCasesTest<UtilityCase>;

// The answer is the last part of the utility's path without its ".app" ending. The driver's own
// utility, an empty path and a missing path entry all give "0", not an empty answer.
TEST_P(UtilityInfoTest, IsThePrintersUtilityButNeverTheDriversOwn) {
    const UtilityCase& c = this->GetParam();
    if (*c.from) replaceInPPD(c.from, c.to);
    ASSERT_EQ(open(), kNoErr);
    EXPECT_EQ(value("QARNUtilityInfo"), c.expected);
}

// In the first case the path ending in "Utility/PX770 Utility.app" gives "PX770 Utility". The last
// case renames the PPD entry, so there is no path at all, while the third keeps the entry with an
// empty value.
INSTANTIATE_TEST_SUITE_P(
    Paths, UtilityInfoTest,
    ::testing::Values(UtilityCase{"ThePrintersUtility", "", "", "PX770 Utility"},
                      UtilityCase{"TheDriversOwnUtility", "PX770 Utility.app", "Zanvo Kestro Lite.app", "0"},
                      UtilityCase{"AnEmptyPath", "/Library/Printers/ZANVO/Pelmark2/Utility/PX770 Utility.app", "",
                                  "0"},
                      UtilityCase{"NoUtility", "*APPrinterUtilityPath:", "*APPrinterOtherPath:", "0"}),
    [](const ::testing::TestParamInfo<UtilityCase>& info) { return std::string(info.param.name); });

// ---- answers of the paper model and the printer-reported members

class PaperAnswersTest : public ComputedValuesTest {
protected:
    void SetUp() override { ASSERT_EQ(open(), kNoErr); }
};

TEST_F(PaperAnswersTest, TheCurrentPaperKindForTheCurrentPaperAndSize) {
    // The kinds 0, 1 and 2 pass through, and 5, which lies outside them, reads as "2". The
    // changing answers in one loop also show that the keyword is asked of the model again at each
    // reading and not stored.
    for (auto [kind, expected] : std::map<int, const char*>{{0, "0"}, {1, "1"}, {2, "2"}, {5, "2"}}) {
        paper.kind = kind;
        EXPECT_EQ(value("QARNCurrentPaperInfo"), expected) << kind;
    }
    // No current paper: a zero rectangle; the size code is the current one.
    ASSERT_EQ(set("QARN_Size", "-1"), kNoErr);
    // A missing paper does not stop the question: the model is still asked, here with a zero
    // rectangle and size code -1, and its answer 1 is used.
    paper.kind = 1;
    EXPECT_EQ(value("QARNCurrentPaperInfo"), "1");
    EXPECT_EQ(paper.kindRect.right, 0);
    EXPECT_EQ(paper.kindSizeCode, "-1");
    // With a paper of 200 by 300 the model receives a rectangle with right 200 and bottom 300. The
    // reading itself is made for that side effect, so its result is not looked at.
    paper.paper = paperOf(200, 300);
    value("QARNCurrentPaperInfo");
    EXPECT_EQ(paper.kindRect.right, 200);
    EXPECT_EQ(paper.kindRect.bottom, 300);
    // A failing model gives "2", the same answer as a kind outside the range, even though the kind
    // is still set to 1.
    paper.status = kParamErr;
    EXPECT_EQ(value("QARNCurrentPaperInfo"), "2");
}

TEST_F(PaperAnswersTest, TheClassificationBitsInDecimalOrNone) {
    // The bits come out as one decimal number: 0x1802 is 4096 + 2048 + 2, so "6146".
    paper.paperSizeType = 0x1802;
    EXPECT_EQ(value("QARNPaperSizeType"), "6146");
    // A failure yields no value at all here, unlike the paper kind, which falls back to a number.
    paper.status = kParamErr;
    EXPECT_EQ(value("QARNPaperSizeType"), "<none>");
}

TEST_F(PaperAnswersTest, TheRollSwitchAndRollFunctionOrTheirFallbacks) {
    // Before the device reports success, both keywords read "0".
    EXPECT_EQ(value("QARN_PrntRoSw"), "0");
    EXPECT_EQ(value("QARN_RolNoSwt"), "0");
    // The switch and the roll function have separate statuses, so each has to be set to success
    // for its value to count. The switch is passed on as text and the function as a signed number,
    // hence "-7".
    device.rollSwitchStatus = kNoErr;
    device.rollSwitch = "2";
    device.rollFunctionStatus = kNoErr;
    device.rollFunction = -7;
    EXPECT_EQ(value("QARN_PrntRoSw"), "2");
    EXPECT_EQ(value("QARN_RolNoSwt"), "-7");
}

// ---- paper source

struct RollCase {
    const char* name;
    const char* paperSource;
    const char* feedSource;
    // False removes the file that maps a paper source to its original one, so the source itself
    // has to decide.
    bool originalTable;
    const char* expected;
};

using RollPaperSourceTest = ComputedCasesTest<RollCase>;

TEST_P(RollPaperSourceTest, IsThePaperTypeOfTheOriginalPaperSource) {
    const RollCase& c = this->GetParam();
    // The file goes before open(). Source 48 on feed 1 shows the difference: its original 8 gives
    // "0" with the table, while without the table 48 itself counts as roll paper and gives "1".
    if (!c.originalTable) remove(kOriginalPaperSourceFile);
    ASSERT_EQ(open(), kNoErr);
    ASSERT_EQ(set("QARN_PSrc", c.paperSource), kNoErr);
    ASSERT_EQ(set("QARN_FdSo", c.feedSource), kNoErr);
    // The current values were just set, so this reading follows the case, while the previous
    // reading below must not move with it.
    EXPECT_EQ(value("QARNRollPaperSource"), c.expected);
    // The previous values are still the seeded ones: rear tray, rear feed.
    EXPECT_EQ(text(dm()->previousRollPaperSource()), "0");
}

// The sample: source 48 is roll paper, 1 leaves it to the feed source, 2
// is cut sheets; the original of 48 is 8, which the path table decides.
INSTANTIATE_TEST_SUITE_P(
    Sources, RollPaperSourceTest,
    ::testing::Values(RollCase{"RearTrayRearFeed", "1", "1", true, "0"},
                      RollCase{"RollOnRollFeed", "48", "4", true, "1"},
                      RollCase{"RollsOriginalOnSheetFeed", "48", "1", true, "0"},
                      RollCase{"RollWithoutTheOriginalTable", "48", "1", false, "1"},
                      RollCase{"RearTrayOnRollFeed", "1", "4", true, "1"},
                      RollCase{"CassetteWinsOverTheFeed", "2", "4", true, "0"}),
    [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

// The previous and the current reading use the same rule on different stores. Roll paper 48 on
// feed 4 is put into the previous store alone, so the previous answer becomes "1" and the current
// one stays "0".
TEST_F(ComputedValuesTest, ThePreviousValuesAreReadFromTheirOwnStore) {
    ASSERT_EQ(open(), kNoErr);
    CKAVULCDataValueManager* previous = dm()->previousDataValueManager();
    ASSERT_NE(previous, nullptr);
    ASSERT_EQ(previous->setDataValue(str("48").get(), str("QARN_PSrc").get()), kNoErr);
    ASSERT_EQ(previous->setDataValue(str("4").get(), str("QARN_FdSo").get()), kNoErr);
    EXPECT_EQ(text(dm()->previousRollPaperSource()), "1");
    EXPECT_EQ(value("QARNRollPaperSource"), "0");
}

struct MatchCase {
    const char* name;
    const char* paperSource;
    const char* feedSource;
    OSStatus decisionerStatus;
    // The code of the loaded paper's size as the decisioner reports it. "-1" stands for a
    // user-defined paper, whose width and height are then taken from the device.
    const char* sizeCode;  // "": none
    double outputWidth;
    double outputLength;
    const char* expected;
};

using FeedSourceMatchTest = ComputedCasesTest<MatchCase>;

// For cut sheets the answer is "1" when both papers agree within the tolerance, "2" when the
// output paper is larger and "0" when it is smaller. Without a loaded paper to look up the answer
// is "1".
TEST_P(FeedSourceMatchTest, ComparesTheOutputPaperWithTheLoadedPaper) {
    const MatchCase& c = this->GetParam();
    ASSERT_EQ(open(), kNoErr);
    ASSERT_EQ(set("QARN_PSrc", c.paperSource), kNoErr);
    ASSERT_EQ(set("QARN_FdSo", c.feedSource), kNoErr);
    // Roll paper is not measured: the keyword then returns this stored matched width, so the roll
    // case expects "2" although 580 by 800 would compare as smaller.
    ASSERT_EQ(set("QARN_MtWd", "2"), kNoErr);
    device.feedSourceStatus = c.decisionerStatus;
    device.feedSourceSizeCode = c.sizeCode;
    // The user-defined paper gets the same size as the A4 entry below, so both ways of finding the
    // loaded paper are tested against 595 by 842.
    device.userDefinedWidth = 595;
    device.userDefinedHeight = 842;
    // Size code 4 is resolved in two steps, first to a paper name and then to the PPD's paper of
    // that name. Code 5 has no entry, so its case reads "1".
    paper.osPaperNames = {{"QARN_4_2", "A4"}};
    paper.ppdPapers["A4"] = paperOf(595, 842);
    paper.outputPaper = paperOf(c.outputWidth, c.outputLength);
    EXPECT_EQ(value("QARN_CFMtPrSz"), c.expected);
}

// Five millimetres are about 14.2 pt. Output 600 by 850 is off by 5 and 8 pt and matches; 620 is
// 25 pt wider and gives "2"; 580 by 800 is short by 15 and 42 pt and gives "0".
INSTANTIATE_TEST_SUITE_P(
    Papers, FeedSourceMatchTest,
    ::testing::Values(MatchCase{"WithinFiveMillimetres", "2", "2", kNoErr, "4", 600, 850, "1"},
                      MatchCase{"WiderOutputPaper", "2", "2", kNoErr, "4", 620, 842, "2"},
                      MatchCase{"SmallerOutputPaper", "2", "2", kNoErr, "4", 580, 800, "0"},
                      MatchCase{"AUserDefinedPaper", "2", "2", kNoErr, "-1", 620, 842, "2"},
                      MatchCase{"NoReportedSize", "2", "2", kNoErr, "", 580, 800, "0"},
                      MatchCase{"ASizeWithoutPPDPaper", "2", "2", kNoErr, "5", 580, 800, "1"},
                      MatchCase{"WithoutADecisioner", "2", "2", kParamErr, "4", 580, 800, "1"},
                      MatchCase{"RollPaperGivesTheMatchedWidth", "48", "4", kNoErr, "4", 580, 800, "2"},
                      MatchCase{"NeitherRollNorSheet", "8", "3", kNoErr, "4", 580, 800, "1"}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// ---- cut interval

struct CutCase {
    const char* name;
    double paperLength;
    // Two numbers in one text, of which the second is the cutter length that the interval is
    // computed from.
    const char* cutterRange;  // the PPD's; none: the plug-in's ("72 250")
    const char* expected;
};

using CutIntervalTest = ComputedCasesTest<CutCase>;

// When the cutter length exceeds the paper length, the interval is their whole quotient plus one.
// In the other cases, and for unusable input, it is 1.
TEST_P(CutIntervalTest, CountsThePapersTheCutterLengthHolds) {
    const CutCase& c = this->GetParam();
    // The PPD's range wins over the plug-in's, so the sample's own entry is renamed first. A case
    // without a range then reaches the plug-in's, and a case with one appends it under the real
    // keyword.
    replaceInPPD("*QARNCustomPaperLWCutterRange:", "*QARNOldCutterRange:");
    if (c.cutterRange) appendToPPD(std::string("*QARNCustomPaperLWCutterRange: \"") + c.cutterRange + "\"");
    ASSERT_EQ(open(), kNoErr);
    paper.paper = paperOf(50, c.paperLength);
    EXPECT_EQ(text(dm()->cutInterval()), c.expected);
}

// For paper 100, length 250 holds 2 whole papers and gives 3, and 300 gives 4, but 100 gives 1
// because it is not longer than the paper. A length of 1e18 over 1 gives 1000000000000000001, a
// number a double cannot hold, so the one has to be added after the quotient became an integer.
INSTANTIATE_TEST_SUITE_P(
    Ranges, CutIntervalTest,
    ::testing::Values(CutCase{"TwoAndAHalfPapers", 100, "72 250", "3"},
                      CutCase{"ShorterThanThePaper", 100, "72 90", "1"},
                      CutCase{"ThreePapersExactly", 100, "72 300", "4"},
                      CutCase{"AsLongAsThePaper", 100, "72 100", "1"},
                      CutCase{"ThePluginsRangeWithoutThePPDs", 100, nullptr, "3"},
                      CutCase{"NoSecondPiece", 100, "250", "1"},
                      CutCase{"NotANumber", 100, "72 long", "1"},
                      CutCase{"NoPaperLength", 0, "72 250", "1"},
                      CutCase{"AQuotientBeyond64Bits", 1e-300, "72 250", "1"},
                      CutCase{"TheLargestWholeQuotient", 1, "72 1e18", "1000000000000000001"}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// The interval is computed at each call, so it follows the model from 3 to 1. A failing status and
// a successful answer without a paper are separate ways to have none, and both give 1.
TEST_F(ComputedValuesTest, APaperTheModelCannotGiveHasACutIntervalOfOne) {
    ASSERT_EQ(open(), kNoErr);
    paper.paper = paperOf(50, 100);
    EXPECT_EQ(text(dm()->cutInterval()), "3");
    paper.status = kParamErr;
    EXPECT_EQ(text(dm()->cutInterval()), "1");
    paper.status = kNoErr;
    paper.paper = nullptr;
    EXPECT_EQ(text(dm()->cutInterval()), "1");
}

// ---- rotation

struct RotationCase {
    const char* name;
    std::map<std::string, std::string> values;
    // Whether the paper counts as long is the model's own answer and is not derived from the
    // lengths here, so a case can combine it freely with any size.
    bool paperIsLong;
    double virtualLength;    // the virtual paper: 300 pt wide
    bool outputIsLong;
    double outputLength;     // the output paper: 300 pt wide
    double decisionerWidth;  // 0: no roll switch decisioner
    const char* expected;
};

using RotationAngleTest = ComputedCasesTest<RotationCase>;

// The angle is "0", "90" or "270". Orientation 1 turns by 270 instead of 90, and the yes-or-no
// reading has to agree with the angle in each case.
TEST_P(RotationAngleTest, TurnsThePageOnlyWhenItFitsTheRoll) {
    const RotationCase& c = this->GetParam();
    replaceRollWidths();
    ASSERT_EQ(open(), kNoErr);
    // Just the listed options change; the others keep the sample's choices, among them the roll
    // width, which is 600 by default.
    for (const auto& [keyword, choice] : c.values)
        ASSERT_EQ(set(keyword.c_str(), choice.c_str()), kNoErr) << keyword;
    paper.paperIsLong = c.paperIsLong;
    paper.virtualPaper = paperOf(300, c.virtualLength);
    paper.outputPaperIsLong = c.outputIsLong;
    paper.outputPaper = paperOf(300, c.outputLength);
    // A width above 0 also makes the decisioner report success. Otherwise its status is left alone
    // and the option's roll width is used.
    if (c.decisionerWidth > 0) {
        device.rollSwitchStatus = kNoErr;
        device.rollWidth = c.decisionerWidth;
    }
    EXPECT_EQ(text(dm()->rotationAngle()), c.expected);
    // The sample's dialog version, 12, is one that turns pages.
    EXPECT_EQ(dm()->isRotationAngle(), std::string(c.expected) != "0");
}

using Values = std::map<std::string, std::string>;
// Expansion is on with purpose 0, which is fitting to the roll. Here the fit side decides: side 0
// turns a paper that is not long, side 1 turns a long one.
const Values kFitRoll{{"QARN_ExpaPage", "1"}, {"QARN_ExpaPurp", "0"}};
// Takes the base by value, so the shared constants stay unchanged, and assigns by key, so an entry
// in the second map replaces the base's. That is how a case switches QARN_ARot back to 0.
Values with(Values values, const Values& more) {
    for (const auto& [k, v] : more) values[k] = v;
    return values;
}
// Automatic rotation without expansion measures the virtual paper. With expansion on and purpose 1
// the output paper is measured in its place.
const Values kAutoRotate{{"QARN_ARot", "1"}, {"QARN_ExpaPage", "0"}};

// A long paper turns when its length fits the roll: 500 on 600 gives "90", 500 on 400 gives "0",
// and 402.8 on 400 still turns because it exceeds the roll by less than the tolerance. A
// decisioner's width of 1000 replaces the option's 400, so 800 fits.
INSTANTIATE_TEST_SUITE_P(
    Settings, RotationAngleTest,
    ::testing::Values(
        RotationCase{"HighSpeedNeverTurns", with(kAutoRotate, {{"QARN_HiPS", "1"}}), true, 500, true, 500, 0, "0"},
        RotationCase{"FitShortSideTurnsAWidePaper", with(kFitRoll, {{"QARN_RFitSide", "0"}}), false, 0, false, 0, 0,
                     "90"},
        RotationCase{"FitShortSideKeepsALongPaper", with(kFitRoll, {{"QARN_RFitSide", "0"}}), true, 0, false, 0, 0,
                     "0"},
        RotationCase{"FitLongSideTurnsALongPaper", with(kFitRoll, {{"QARN_RFitSide", "1"}, {"QARN_OSOr", "1"}}), true,
                     0, false, 0, 0, "270"},
        RotationCase{"WithoutAutoRotation", with(kAutoRotate, {{"QARN_ARot", "0"}}), true, 500, true, 500, 0, "0"},
        RotationCase{"VirtualPaperWithinTheRoll", kAutoRotate, true, 500, false, 0, 0, "90"},
        RotationCase{"VirtualPaperBeyondTheRoll", with(kAutoRotate, {{"QARN_RoWd", "400"}}), true, 500, false, 0, 0,
                     "0"},
        RotationCase{"VirtualPaperWithinTheTolerance", with(kAutoRotate, {{"QARN_RoWd", "400"}}), true, 402.8, false,
                     0, 0, "90"},
        RotationCase{"VirtualPaperNotLong", kAutoRotate, false, 500, false, 0, 0, "0"},
        RotationCase{"ARollCodeThatIsNoNumber", with(kAutoRotate, {{"QARN_RoWd", "0"}}), true, 500, false, 0, 0, "0"},
        RotationCase{"OutputPaperOfAnExpansion",
                     with(kAutoRotate, {{"QARN_ExpaPage", "1"}, {"QARN_ExpaPurp", "1"}, {"QARN_OSOr", "1"}}), false, 0,
                     true, 500, 0, "270"},
        RotationCase{"OutputPaperNotLong", with(kAutoRotate, {{"QARN_ExpaPage", "1"}, {"QARN_ExpaPurp", "1"}}), true,
                     500, false, 500, 0, "0"},
        RotationCase{"TheDecisionersRollWidth", with(kAutoRotate, {{"QARN_RoWd", "400"}}), true, 800, false, 0, 1000,
                     "90"}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

// Dialog version 2 takes the roll width from the option even where a roll
// switch decisioner knows the loaded roll: the two widths decide apart.
TEST_F(ComputedValuesTest, DialogVersionTwoTakesTheRollWidthOfTheOption) {
    replaceRollWidths();
    // The digits at the end of the plug-in's name give the dialog version, which the check after
    // open() confirms before anything is concluded from it.
    replaceInPPD("PX770Plugin12", "PX770Plugin02");
    ASSERT_EQ(open(), kNoErr);
    ASSERT_EQ(dm()->pdeVersion(), 2);
    for (const auto& [keyword, choice] : kAutoRotate) ASSERT_EQ(set(keyword.c_str(), choice.c_str()), kNoErr);
    paper.paperIsLong = true;
    device.rollSwitchStatus = kNoErr;

    // The decisioner's wide roll would take the page; the option's does not.
    ASSERT_EQ(set("QARN_RoWd", "400"), kNoErr);
    // A length of 800 lies between the two widths, 400 and 1000, so the angle tells which of them
    // was used.
    device.rollWidth = 1000;
    paper.virtualPaper = paperOf(300, 800);
    EXPECT_EQ(text(dm()->rotationAngle()), "0");
    EXPECT_FALSE(dm()->isRotationAngle());

    // The decisioner's narrow roll would not; the option's does.
    ASSERT_EQ(set("QARN_RoWd", "600"), kNoErr);
    // The widths now stand the other way round, 100 and 600 with a length of 500. Testing both
    // directions rules out that the smaller or the larger width is simply taken.
    device.rollWidth = 100;
    paper.virtualPaper = paperOf(300, 500);
    EXPECT_EQ(text(dm()->rotationAngle()), "90");
    EXPECT_TRUE(dm()->isRotationAngle()) << "version 2 turns pages";
}

// The two rotation paths treat a missing orientation differently: automatic rotation gives up and
// returns "0", while fitting to the roll turns by 270.
TEST_F(ComputedValuesTest, WithoutAnOrientationOnlyTheVirtualPaperIsNotTurned) {
    replaceRollWidths();
    // A stored orientation would hide the missing one.
    removeOption(pluginFile(), "QARN_OSOr");
    ASSERT_EQ(open(), kNoErr);
    ASSERT_EQ(value("QARN_OSOr"), "<none>");
    paper.paperIsLong = true;
    paper.virtualPaper = paperOf(300, 500);
    // The paper is long and 500 fits the default roll of 600, so the missing orientation is what
    // holds the angle at "0".
    ASSERT_EQ(set("QARN_ARot", "1"), kNoErr);
    EXPECT_EQ(text(dm()->rotationAngle()), "0");
    paper.paperIsLong = false;
    // These two choices move the decision to fitting, which turns a paper that is not long, hence
    // the flag changed just before. Automatic rotation stays on and does not get in the way.
    ASSERT_EQ(set("QARN_ExpaPage", "1"), kNoErr);
    ASSERT_EQ(set("QARN_ExpaPurp", "0"), kNoErr);
    EXPECT_EQ(text(dm()->rotationAngle()), "270");
}

TEST_F(ComputedValuesTest, AFailingPaperModelTurnsNoPage) {
    replaceRollWidths();
    ASSERT_EQ(open(), kNoErr);
    ASSERT_EQ(set("QARN_ARot", "1"), kNoErr);
    paper.paperIsLong = true;
    paper.virtualPaper = paperOf(300, 500);
    // The paper is long and would fit the roll, so the status alone accounts for the unturned
    // page. Its flag and size must not be used after a failure.
    paper.status = kParamErr;
    EXPECT_EQ(text(dm()->rotationAngle()), "0");
    EXPECT_FALSE(dm()->isRotationAngle());
}

// ---- the production readings

TEST_F(ComputedValuesTest, TheProductionReadingsGiveEveryFallback) {
    replaceRollWidths();
    ASSERT_EQ(open(), kNoErr);
    dm()->setReadings(CKAVULCDataManagerPaperReadings::production(),
                             CKAVULCDataManagerDeviceReadings::production());
    // Automatic rotation is switched on so that the angle depends on the paper readings and is not
    // "0" merely because the option is off.
    ASSERT_EQ(set("QARN_ARot", "1"), kNoErr);
    EXPECT_EQ(value("QARNPaperSizeType"), "<none>");
    EXPECT_EQ(value("QARNCurrentPaperInfo"), "2");
    EXPECT_EQ(value("QARN_PrntRoSw"), "0");
    EXPECT_EQ(value("QARN_RolNoSwt"), "0");
    EXPECT_EQ(text(dm()->cutInterval()), "1");
    EXPECT_EQ(text(dm()->rotationAngle()), "0");
}

}  // namespace
