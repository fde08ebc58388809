// The range filters that follow the paper, on the sample with its real
// paper model: feed source, output size, output papers, extend items, user
// media and the opener's resets; the feeder width test they ask.
#include "engine/PaperRangesTestSupport.hpp"

#include "paper/CKAVULCPaperNumbers.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace dm_test;

namespace {

// ---- feed source -----------------------------------------------------------------

class FeedSourceFilter : public PaperRangesTest {
protected:
    // The sample's feeder takes paper up to 841.92 pt; without the
    // constraint it takes any.
    void prepare(bool hardConstraint) {
        // The sample's plug-in file already reads True, so only the false case edits it. The edit
        // changes a file of the tree, so it has to come before make(), which opens that tree.
        if (!hardConstraint)
            edit(std::string(kModelFolder) + "/PDEData.dat", R"(QARNFeedSourceHardConstraintASF: "True")",
                 "QARNFeedSourceHardConstraintASF: \"False\"");
    }
    // Calls this one filter directly with the range and its keyword, so a test sees its effect
    // without a whole update run around it.
    OSStatus filter() { return dm_->updateFeedSourceDataRange(range("QARN_FdSo"), CFSTR("QARN_FdSo")); }
};

// One expectation drives three checks: whether "0" is still offered, which value is stored
// afterwards, and what the separate width test answers.
struct FeedSourceCase {
    const char* name;
    double outputWidth;
    bool keepsSheetFeeder;
};

class FeedSourceWidths : public FeedSourceFilter, public ::testing::WithParamInterface<FeedSourceCase> {};

// The stored "0" gives the filter a value to move. At 841.93 pt the choice is taken away and the
// value goes to "16"; at 841.92 pt both stay as they were.
TEST_P(FeedSourceWidths, TheSheetFeederTakesPaperUpToItsWidth) {
    prepare(true);
    make();
    setOutputPaper(GetParam().outputWidth, 1000);
    store({{"QARN_FdSo", "0"}});
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_EQ(offers("QARN_FdSo", "0"), GetParam().keepsSheetFeeder);
    EXPECT_EQ(value("QARN_FdSo"), GetParam().keepsSheetFeeder ? "0" : "16");
    // The filter and the public width test have to agree at each width, or a caller of the one
    // would contradict the range left by the other.
    EXPECT_EQ(CKAVULCPaperSettingsDecisioner::isLessThanASFWidth(dm_.get()), GetParam().keepsSheetFeeder);
}

// The limit itself still fits, so the comparison includes equality. Every ordered comparison with
// NaN is false, so a width that is not a number has to end on the "does not fit" side; a test
// turned round to ask for "wider than" would let it through.
INSTANTIATE_TEST_SUITE_P(Widths, FeedSourceWidths,
                         ::testing::Values(FeedSourceCase{"AtTheLimit", 841.92, true},
                                           FeedSourceCase{"JustOver", 841.93, false},
                                           FeedSourceCase{"Narrow", 595, true},
                                           FeedSourceCase{"NotANumber", std::nan(""), false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The filter writes "16" without asking whether the range offers it. With "0" gone and "16"
// already removed, the stored value is therefore one that the selectable list does not hold.
TEST_F(FeedSourceFilter, AWideFeedTakesTheValueEvenWhenItIsNotSelectable) {
    prepare(true);
    make();
    setOutputPaper(900, 1000);
    // Takes "16" out of the selectable list before the filter runs, so the value expected below
    // cannot come from a search for a selectable choice.
    ASSERT_EQ(range("QARN_FdSo")->removeDataRangeValue(CFSTR("16")), kNoErr);
    store({{"QARN_FdSo", "0"}});
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_EQ(value("QARN_FdSo"), "16");
}

TEST_F(FeedSourceFilter, NothingHappensWithoutTheConstraintOrForTheConverter) {
    prepare(false);
    make();
    setOutputPaper(900, 1000);
    store({{"QARN_FdSo", "0"}});
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_TRUE(offers("QARN_FdSo", "0"));

    prepare(true);
    make(3);
    setOutputPaper(900, 1000);
    store({{"QARN_FdSo", "0"}});
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_TRUE(offers("QARN_FdSo", "0"));
    EXPECT_EQ(value("QARN_FdSo"), "0");
    // Another keyword is not this filter's.
    EXPECT_EQ(dm_->updateFeedSourceDataRange(range("QARN_FdSo"), CFSTR("QARN_PSrc")), kNoErr);
}

// A null data manager gives false, the same answer as a sheet that is too wide, so a caller cannot
// tell the two apart from the result.
TEST_F(FeedSourceFilter, WithoutADataManagerTheFeederTestFails) {
    EXPECT_FALSE(CKAVULCPaperSettingsDecisioner::isLessThanASFWidth(nullptr));
}

// ---- output size ---------------------------------------------------------------------

class OutputSizeFilter : public PaperRangesTest {
protected:
    OSStatus filter() { return dm_->updateOutputSizeSettingDataRange(range("QARN_OutSizSt"), CFSTR("QARN_OutSizSt")); }
};

// Choice "41" needs 16.8 pt on top of the paper's width. A width of 1174.2 makes exactly 1191 and
// stays; 1174.21 makes 1191.01 and goes.
TEST_F(OutputSizeFilter, JustSizeNeedsItsExtraWidthWithinTheMaximum) {
    make();
    // The plug-in's largest custom paper is 1191 pt wide.
    setPaper(1191 - 16.8, 1000);
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_TRUE(offers("QARN_OutSizSt", "41")) << "equal keeps it";

    setPaper(1191 - 16.8 + 0.01, 1000);
    // "41" is made the current value only for the second half, so that the filter has to move it
    // as well as remove the choice.
    store({{"QARN_OutSizSt", "41"}});
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_FALSE(offers("QARN_OutSizSt", "41"));
    EXPECT_EQ(value("QARN_OutSizSt"), "0");
}

// The choices in removed leave the selectable list before the filter runs; expected is the value
// stored after it.
struct MoveCase {
    const char* name;
    std::vector<std::string> removed;
    const char* expected;
};

class OutputSizeMoves : public OutputSizeFilter, public ::testing::WithParamInterface<MoveCase> {};

// A 1190 pt paper needs 1206.8 pt with the extra width, more than the 1191 allowed, so "41" cannot
// stay offered. The value then tries "0", next "42", and keeps "41" when neither can be selected.
TEST_P(OutputSizeMoves, ACurrentJustSizeMovesToTheFirstSelectableFallback) {
    make();
    setPaper(1190, 1000);
    for (const auto& choice : GetParam().removed) ASSERT_EQ(range("QARN_OutSizSt")->removeDataRangeValue(str(choice).get()), kNoErr);
    store({{"QARN_OutSizSt", "41"}});
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_EQ(value("QARN_OutSizSt"), GetParam().expected);
}

// Each case takes away one more fallback, which fixes their order: "0" wins while it is there,
// "42" only after it. In the last case the value stays on a choice the filter has just refused,
// since there is nowhere to move it.
INSTANTIATE_TEST_SUITE_P(Fallbacks, OutputSizeMoves,
                         ::testing::Values(MoveCase{"ToSameAsPaper", {}, "0"},
                                           MoveCase{"ToTheOtherJustSize", {"0"}, "42"},
                                           MoveCase{"Stays", {"0", "42"}, "41"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The expectation comes from the paper model and not from a fixed answer, so the test also holds
// for a sample whose rolls take one of the sides.
TEST_F(OutputSizeFilter, WithoutARollFitSideOptionFitToRollGoes) {
    make();
    setPaper(595, 842);
    ASSERT_EQ(filter(), kNoErr);
    cf::Ref<CFArrayRef> unsupported;
    ASSERT_EQ(paper().unsupportedRollFitSide(&unsupported), kNoErr);
    // Equal counts mean that no roll fit side is left, and only then does choice "1" have to go.
    // One supported side is enough to keep it.
    const bool bothUnsupported = cf::count(unsupported.get()) ==
                                 cf::count(dm_->allDataRangeForKeyword(CFSTR("QARN_RFitSide")).get());
    EXPECT_EQ(offers("QARN_OutSizSt", "1"), !bothUnsupported);
}

// ---- custom output papers ------------------------------------------------------------

class OutputPaperFilter : public PaperRangesTest {
protected:
    // One custom paper of the given size, offered as the output paper.
    std::string customPaper(double width, double height) {
        // Builds the paper in three places that have to agree: the entry with its six numbers, the
        // model's table of custom papers under "10000", and the output-paper range under the name
        // derived from both. The returned name is the choice the tests look for.
        auto infos = cf::mutableDictionary();
        auto entry = cf::mutableDictionary();
        // The key and the number are temporaries released at the end of the statement, so the
        // entry has to keep its own references to them.
        auto put = [&](const char* key, double v) { CFDictionarySetValue(entry.get(), str(key).get(), cf::number(v).get()); };
        put("width", width), put("height", height), put("top", 0), put("left", 0), put("bottom", 0), put("right", 0);
        CFDictionarySetValue(infos.get(), CFSTR("10000"), entry.get());
        auto name = paper_numbers::customOutputPaperName(CFSTR("10000"), entry.get());
        CFDictionaryRef held = paper().customPaperInfos();
        // Emptying the model's table first makes this the only custom paper it knows. The cast
        // writes into the dictionary the model itself holds, not into a copy, so the change is
        // seen by later reads through the model.
        if (held) CFDictionaryRemoveAllValues(const_cast<CFMutableDictionaryRef>(held));
        if (held) CFDictionarySetValue(const_cast<CFMutableDictionaryRef>(held), CFSTR("10000"), entry.get());
        offer("QARN_OPapInfo", text(name));
        return text(name);
    }
    // Needs customPaper() to have run first; otherwise the range holds no choice of the test's own
    // to keep or remove.
    OSStatus filter() { return dm_->updateOutputPaperInfoDataRange(range("QARN_OPapInfo"), CFSTR("QARN_OPapInfo")); }
};

// The case holds the paper's size in points and whether its choice is still selectable after the
// filter.
struct OutputPaperCase {
    const char* name;
    double width, height;
    bool stays;
};

class OutputPaperLimits : public OutputPaperFilter, public ::testing::WithParamInterface<OutputPaperCase> {};

TEST_P(OutputPaperLimits, ACustomOutputPaperStaysWithinTheCustomLimits) {
    make();
    // customPaper() silently skips the model's table when there is none, so the test stops here
    // rather than judge a paper the model never got.
    ASSERT_NE(paper().customPaperInfos(), nullptr);
    const std::string choice = customPaper(GetParam().width, GetParam().height);
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_EQ(offers("QARN_OPapInfo", choice), GetParam().stays);
}

// The PPD's custom limits: 252 to 1191 pt wide, 360 to 3276 pt high.
INSTANTIATE_TEST_SUITE_P(Limits, OutputPaperLimits,
                         ::testing::Values(OutputPaperCase{"AtTheMaximumWidth", 1191, 500, true},
                                           OutputPaperCase{"AtTheMinimumWidth", 252, 500, true},
                                           OutputPaperCase{"OverTheMaximumWidth", 1191.01, 500, false},
                                           OutputPaperCase{"UnderTheMinimumWidth", 251.99, 500, false},
                                           OutputPaperCase{"OverTheMaximumHeight", 500, 3276.01, false},
                                           OutputPaperCase{"UnderTheMinimumHeight", 500, 359.99, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 500 by 500 pt paper lies well inside the custom limits, so only the constraint on source "2"
// can be the reason for its removal.
TEST_F(OutputPaperFilter, ASourceThatTakesNoCustomPaperRemovesThem) {
    // The constraint is written in both directions, Custom against the source and the source
    // against Custom. It has to be in the PPD before make() reads it.
    appendToPPD("*UIConstraints: *PageSize Custom *QARN_PSrc 2\n*UIConstraints: *QARN_PSrc 2 *PageSize Custom");
    make();
    const std::string choice = customPaper(500, 500);
    store({{"QARN_PSrc", "2"}});
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_FALSE(offers("QARN_OPapInfo", choice));
}

// ---- extend items ---------------------------------------------------------------------

TEST_F(PaperRangesTest, AnExtendItemChoiceNeedsAHoldingLineThatSetsSelectableValues) {
    // "1" has no line; "3" a line that sets nothing; "2" sets a quality the
    // range no longer offers; "20" sets selectable values.
    const std::string plugin = std::string(kModelFolder) + "/PDEData.dat";
    // Deletes the whole line of "1", its line break included, so that this choice has no line at
    // all rather than an empty one.
    edit(plugin, R"(\*QARNExtendItemInfo QARN_Medi,1: [^\n]*\n)", "");
    // The parts between the bars are conditions, caption and settings. Here the conditions and the
    // settings are both empty: the line holds in every mode but has nothing to set, and that is
    // not enough to keep "3".
    edit(plugin, R"(QARN_Medi,3: "[^"]*")", "QARN_Medi,3: \"|Matte Photo Paper||\"");
    edit(plugin, R"(\n\|\|\*QARN_PaperThickness Thin\|")", "\"");
    make();
    // Fixes the colour mode, so that the lines conditioned on it give the same answer on each run.
    store({{"QARN_ColorMode", "Color"}});
    // "High" leaves only the selectable list. A line that sets it still holds, but its value can
    // no longer be chosen, so "2" goes with it.
    ASSERT_EQ(range("QARN_PrintQuality")->removeDataRangeValue(CFSTR("High")), kNoErr);
    ASSERT_EQ(dm_->updateExtendItemDataRanges(), kNoErr);
    EXPECT_EQ(selectable("QARN_Medi"), (std::vector<std::string>{"20"}));
}

struct ColourModeCase {
    const char* name;
    const char* colourMode;
    bool secondItem;  // a later item of the glossy paper holding only a black-and-white line
    bool keepsGlossy;
};

// Runs as client 3 with an optional second item for choice "2", to tell whether items of the same
// choice add up or the last one replaces the others.
class GlossyPaperLines : public PaperRangesTest, public ::testing::WithParamInterface<ColourModeCase> {};

TEST_P(GlossyPaperLines, TheGlossyPaperFollowsTheLinesOfItsLastItem) {
    // The added item has the condition Mono before the first bar, no caption, and a quality as its
    // setting. It is appended to the plug-in before make(), so it is read as a later item than the
    // sample's own.
    if (GetParam().secondItem)
        appendToPlugin("*QARNExtendItemInfo QARN_Medi,2: \"*QARN_ColorMode Mono||*QARN_PrintQuality High|\"");
    make(3);
    store({{"QARN_ColorMode", GetParam().colourMode}});
    ASSERT_EQ(dm_->updateExtendItemDataRanges(), kNoErr);
    // In colour the sample's item alone keeps "2", as the first case shows. With the second item
    // "2" goes, although the first item is still in the file, so the later item replaces the
    // earlier one and does not add to it.
    EXPECT_EQ(offers("QARN_Medi", "2"), GetParam().keepsGlossy);
}

// The third case is the telling one: the other three would also pass if the lines of both items
// were put together.
INSTANTIATE_TEST_SUITE_P(Modes, GlossyPaperLines,
                         ::testing::Values(ColourModeCase{"SampleInColour", "Color", false, true},
                                           ColourModeCase{"SampleInBlackAndWhite", "Mono", false, true},
                                           ColourModeCase{"SecondItemInColour", "Color", true, false},
                                           ColourModeCase{"SecondItemInBlackAndWhite", "Mono", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaperRangesTest, AKeywordThePPDKnowsFollowsThePPDsLinesOnly) {
    // One PPD line for "1" is enough to move the whole keyword to the PPD. The line has no
    // condition before the first bar, so it holds whatever the colour mode is.
    appendToPPD("*QARNExtendItemInfo QARN_Medi,1: \"|@@PlainCaption|*QARN_PrintQuality Standard|\"");
    make();
    ASSERT_EQ(dm_->updateExtendItemDataRanges(), kNoErr);
    // The plug-in's lines for "2" and "20" do not count.
    EXPECT_EQ(selectable("QARN_Medi"), (std::vector<std::string>{"1"}));
}

TEST_F(PaperRangesTest, TheSampleKeepsEveryCurrentValueSelectable) {
    // The dialog leaves the colour mode to the system: the glossy paper's
    // colour line does not hold there, its line without conditions does.
    for (const std::int32_t client : {1, 2, 3}) {
        // A fresh data manager for each client, so no range narrowed for one client carries over
        // to the next.
        make(client);
        ASSERT_EQ(dm_->updateExtendItemDataRanges(), kNoErr);
        EXPECT_EQ(selectable("QARN_Medi"), (std::vector<std::string>{"1", "2", "3", "20"})) << client;
        // Goes through every stored value, not just the media type, because a removed choice could
        // leave another keyword's value outside its own range.
        for (auto [key, choice] : cf::entries(dm_->dataValueManager()->allDatas())) {
            CKAVULCDataRange* r = dm_->nsDataRangeForKeyword(cf::as<CFStringRef>(key));
            // Keywords without a range, with an empty full list, or whose range accepts any value
            // have no list to measure the stored value against, so they are passed over.
            if (r && cf::count(r->allDataRange()) > 0 && !r->isCanSetAnyValue()) {
                EXPECT_TRUE(r->isCanSetDataValue(cf::as<CFStringRef>(choice))) << text(cf::as<CFStringRef>(key));
            }
        }
    }
}

// ---- user media ---------------------------------------------------------------------

TEST_F(PaperRangesTest, UserMediaIsHandedOnlyToACoordinator) {
    // The filter is handed the range itself, so the option has to be in the PPD before make()
    // builds the ranges from it.
    addOption("QARN_UserMedi", {"0", "1"});
    make();
    ASSERT_EQ(dm_->updateUserMediaDataRange(range("QARN_UserMedi"), CFSTR("QARN_UserMedi")), kNoErr);
    EXPECT_TRUE(decisions_.calls.empty()) << "no coordinator exists";
}

// ---- the opener's resets -------------------------------------------------------------

class OpenerSizes : public PaperRangesTest {
protected:
    OSStatus reset() { return dm_->updatePaperSizeDataRangeForQARNOpener(); }
};

// Each selectable page size adds its size code when it belongs to the current source, so changing
// the source alone changes the list.
TEST_F(OpenerSizes, TheSizesOfTheSelectablePageSizesOnTheCurrentSource) {
    make(2);
    // The OS names A4, Letter and A3 and the driver names on source 1, in
    // page size order; A4 borderless is on source 21, the roll on 48.
    store({{"QARN_PSrc", "1"}});
    ASSERT_EQ(reset(), kNoErr);
    // Duplicates stay in the list: "4", "1" and "5" each come twice, because two page size names
    // lead to the same code. Code that reads this range must not take its entries to be distinct.
    EXPECT_EQ(selectable("QARN_Size"), (std::vector<std::string>{"4", "1", "5", "4", "104", "1", "5", "7"}));
    store({{"QARN_PSrc", "21"}});
    ASSERT_EQ(reset(), kNoErr);
    EXPECT_EQ(selectable("QARN_Size"), (std::vector<std::string>{"4"}));
}

// In QARN_2_10_1 the source is what follows the last separator and the code is everything between
// the prefix and it, here "2_10". A split at each separator would give the code "2" and the source
// "10".
TEST_F(OpenerSizes, ASizeCodeMayHoldTheSeparator) {
    make(2);
    offer("PageSize", "QARN_2_10_1");
    // The code goes into the full list only, so when it turns up as selectable below, the reset
    // has put it there.
    ASSERT_EQ(range("QARN_Size")->addToAllDataRange(CFSTR("2_10")), kNoErr);
    store({{"QARN_PSrc", "1"}});
    ASSERT_EQ(reset(), kNoErr);
    EXPECT_TRUE(offers("QARN_Size", "2_10"));
    EXPECT_FALSE(offers("QARN_Size", "2"));
}

// Two ways to have no code: QARN_1 has nothing but the source after the prefix, and QARN__1 has an
// empty part between its separators. Both make the whole reset fail and are not just skipped.
TEST_F(OpenerSizes, AnEmptySizeCodeFails) {
    make(2);
    offer("PageSize", "QARN_1");
    store({{"QARN_PSrc", "1"}});
    EXPECT_EQ(reset(), kParamErr);
    // Starts again with a new data manager, since QARN_1 would otherwise still be among the page
    // sizes and could cause the second failure by itself.
    make(2);
    offer("PageSize", "QARN__1");
    store({{"QARN_PSrc", "1"}});
    EXPECT_EQ(reset(), kParamErr);
}

// "2" is missing from the selectable list but not from the full one. The reset copies the full
// list back, so earlier removals are lost and the sources return in their full order.
TEST_F(OpenerSizes, TheSourceListIsResetToEverySource) {
    make(2);
    ASSERT_EQ(range("QARN_PSrc")->removeDataRangeValue(CFSTR("2")), kNoErr);
    ASSERT_EQ(dm_->updatePaperSourceDataRangeForQARNOpener(), kNoErr);
    EXPECT_EQ(selectable("QARN_PSrc"), (std::vector<std::string>{"1", "2", "21", "48"}));
}

// ---- paper sources --------------------------------------------------------------------

class PaperSourceFilter : public PaperRangesTest {
protected:
    OSStatus filter() { return dm_->updatePaperSourceDataRange(range("QARN_PSrc"), CFSTR("QARN_PSrc")); }
    // The plug-in's custom-paper source information with that spec; "" a
    // line without one.
    void setSourceInfoVersion(const std::string& version) const {
        // The pattern matches only the sample's spec "0", so this works once per tree and has to
        // come before make(). With "4" the key becomes "QARNCustomPaperPaperSourceInfo 4:"; with
        // an empty version the space goes too.
        edit(pluginFile(), R"(QARNCustomPaperPaperSourceInfo 0:)",
             "QARNCustomPaperPaperSourceInfo" + (version.empty() ? "" : " " + version) + ":");
    }
};

// The borderless value is stored before the filter runs; expected is the selectable list in its
// exact order.
struct SourceCase {
    const char* name;
    std::int32_t clientInfo;
    const char* borderless;
    std::vector<std::string> expected;
};

class PaperSourceCases : public PaperSourceFilter, public ::testing::WithParamInterface<SourceCase> {};

// The sample's A4 is a named size without preferred sources; "21" is the
// borderless substitute of "1". The constraints took "2" and "21".
TEST_P(PaperSourceCases, ANamedSizeKeepsWhatTheConstraintsLeft) {
    make(GetParam().clientInfo);
    // Takes "2" and "21" out by hand in place of the constraints, so that a source found again
    // afterwards was put back by the filter.
    ASSERT_EQ(range("QARN_PSrc")->removeDataRangeValue(CFSTR("2")), kNoErr);
    ASSERT_EQ(range("QARN_PSrc")->removeDataRangeValue(CFSTR("21")), kNoErr);
    store({{"QARN_Bdls", GetParam().borderless}});
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_EQ(selectable("QARN_PSrc"), GetParam().expected);
}

// Only the converter with borderless on gets "21" back, added at the end after "48". "2" was
// removed in the same way and returns in none of the cases, so the filter does not simply refill
// the list.
INSTANTIATE_TEST_SUITE_P(
    Clients, PaperSourceCases,
    ::testing::Values(SourceCase{"Dialog", 1, "1", {"1", "48"}},
                      SourceCase{"ConverterBorderless", 3, "1", {"1", "48", "21"}},
                      SourceCase{"ConverterBordered", 3, "0", {"1", "48"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CustomSourceCase {
    const char* name;
    double width;
    const char* version;  // the plug-in's custom-paper source information
    std::vector<std::string> expected;
};

class CustomPaperSources : public PaperSourceFilter, public ::testing::WithParamInterface<CustomSourceCase> {};

// A custom paper without margins: at 200 pt no borderless printing is
// available, at 595 pt it is.
TEST_P(CustomPaperSources, TheRemovalsFollowTheClassificationAndTheVersion) {
    // The version is read from the plug-in file, so it is set before make().
    setSourceInfoVersion(GetParam().version);
    make();
    // Both values mark the paper as custom: the page size by name and the size code as "-1". The
    // measurements themselves come from setPaper().
    store({{"PageSize", "Custom"}, {"QARN_Size", "-1"}});
    setPaper(GetParam().width, 500);
    ASSERT_EQ(filter(), kNoErr);
    // Which sources stay, not their order: the priority move reorders them.
    auto kept = selectable("QARN_PSrc");
    // A copy, because the parameter is const and the sort below changes the list.
    auto expected = GetParam().expected;
    std::sort(kept.begin(), kept.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected) << paper().availablePaperSizeType();
}

// Under version 0 the 200 pt paper loses "21" and the 595 pt paper keeps it. Under version 4 the
// same 200 pt paper keeps all four sources, so the version decides as well as the width.
INSTANTIATE_TEST_SUITE_P(Widths, CustomPaperSources,
                         ::testing::Values(CustomSourceCase{"NarrowVersion0", 200, "0", {"1", "2", "48"}},
                                           CustomSourceCase{"WideVersion0", 595, "0", {"1", "2", "21", "48"}},
                                           CustomSourceCase{"NarrowVersion4", 200, "4", {"1", "2", "21", "48"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OrderCase {
    const char* name;
    const char* version;
    std::vector<std::string> expected;
};

class PreferredSourceOrder : public PaperSourceFilter, public ::testing::WithParamInterface<OrderCase> {};

// The paper model prefers the roll for a narrow custom paper; by priority
// the rear tray and the cassette lead, the unranked sources follow.
TEST_P(PreferredSourceOrder, OnlyVersionFourLeavesThePreferredSourcesWhereThePriorityPutsThem) {
    // Only the version differs between the cases; the paper is 200 by 500 pt in both, so the two
    // orders can be compared.
    setSourceInfoVersion(GetParam().version);
    make();
    store({{"PageSize", "Custom"}, {"QARN_Size", "-1"}});
    setPaper(200, 500);
    auto preferred = paper().preferredPaperSources();
    // Checks the starting point: the roll "48" is the one preferred source. If the model preferred
    // another, the orders expected below would prove nothing about the move.
    ASSERT_EQ(cf::count(preferred.get()), 1);
    ASSERT_EQ(text(cf::as<CFStringRef>(CFArrayGetValueAtIndex(preferred.get(), 0))), "48");
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_EQ(selectable("QARN_PSrc"), GetParam().expected);
}

// Version 0 moves the preferred "48" to the front and drops "21". Version 4 keeps "21" and leaves
// "48" last, although the model prefers it there too.
INSTANTIATE_TEST_SUITE_P(Versions, PreferredSourceOrder,
                         ::testing::Values(OrderCase{"Version0", "0", {"48", "1", "2"}},
                                           OrderCase{"Version4", "4", {"1", "2", "21", "48"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A source information line without a spec names no version: a custom
// paper then classifies like a named size, so nothing is preferred or
// removed and the priority alone orders the sources.
TEST_F(PaperSourceFilter, ASourceInfoLineWithoutASpecClassifiesACustomPaperLikeANamedSize) {
    setSourceInfoVersion("");
    make();
    store({{"PageSize", "Custom"}, {"QARN_Size", "-1"}});
    setPaper(200, 500);
    // The same 200 by 500 pt paper loses "21" under version 0, so the full list at the end can
    // only come from the missing version.
    EXPECT_EQ(paper().availablePaperSizeType(), paper_size_type::kNamedSize);
    EXPECT_EQ(text(paper().paperSizeType()), "1");
    EXPECT_EQ(paper().preferredPaperSources().get(), nullptr);
    EXPECT_EQ(text(paper().defaultPaperSource()), "");
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_EQ(selectable("QARN_PSrc"), (std::vector<std::string>{"1", "2", "21", "48"}));
}

struct LevelFiveCase {
    const char* name;
    std::int32_t clientInfo;
    bool levelFive;
    std::vector<std::string> expected;
};

class LevelFiveSources : public PaperSourceFilter, public ::testing::WithParamInterface<LevelFiveCase> {};

// A model without a roll and a custom paper wider than its custom sizes:
// under the level-5 command set the bordered sources go, and the converter
// filters only then.
TEST_P(LevelFiveSources, AnOverwidePaperLosesTheBorderedSourcesUnderLevelFive) {
    // Changes the command type from 2 to 3. The group is written with two digits, $01, so that the
    // 3 after it is not read as part of the group number; $13 would name group 13.
    if (GetParam().levelFive)
        edit(std::string(kModelFolder) + "/PrinterInfo.xml", R"((<key>CommandType</key>\s*<integer>)2<)", "$013<");
    make(GetParam().clientInfo);
    // The roll has to leave both lists. Taken only from the selectable one it would still be in
    // the full list, and the model would not count as one without a roll.
    ASSERT_EQ(range("QARN_PSrc")->removeFromAllDataRange(CFSTR("48")), kNoErr);
    ASSERT_EQ(range("QARN_PSrc")->removeDataRangeValue(CFSTR("48")), kNoErr);
    store({{"PageSize", "Custom"}, {"QARN_Size", "-1"}});
    setPaper(1200, 1500);
    // Makes sure that the 1200 pt paper counts as too wide exactly in the level-five cases, so the
    // file edit has really taken effect.
    ASSERT_EQ(paper().isPaperWidthExceededMaxSizeWhenKWMQRLv5(), GetParam().levelFive);
    ASSERT_EQ(filter(), kNoErr);
    EXPECT_EQ(selectable("QARN_PSrc"), GetParam().expected);
}

// Without level five the dialog still loses "21" while the converter keeps all three sources. With
// it both end on an empty list, so code that reads this range has to cope with no selectable
// source.
INSTANTIATE_TEST_SUITE_P(Clients, LevelFiveSources,
                         ::testing::Values(LevelFiveCase{"Dialog", 1, false, {"1", "2"}},
                                           LevelFiveCase{"DialogLevelFive", 1, true, {}},
                                           LevelFiveCase{"Converter", 3, false, {"1", "2", "21"}},
                                           LevelFiveCase{"ConverterLevelFive", 3, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- borderless printing ---------------------------------------------------------------

struct BorderlessCase {
    // The field autoExpand is not set up by the test but checked against the model's
    // classification before the filter runs; keeps says whether choice "1" is still offered.
    const char* name;
    bool twoChoices;
    bool custom;
    double width;
    bool autoExpand;
    bool keeps;
};

class BorderlessCases : public PaperRangesTest, public ::testing::WithParamInterface<BorderlessCase> {};

TEST_P(BorderlessCases, ACustomPaperWithTwoBorderlessChoicesLosesBorderless) {
    // The constraint names source "1", which is stored below, and takes borderless choice "2" away
    // there. That leaves two of the three choices.
    if (GetParam().twoChoices) appendToPPD("*UIConstraints: *QARN_PSrc 1 *QARN_Bdls 2");
    make();
    store({{"QARN_PSrc", "1"}});
    if (GetParam().custom) store({{"PageSize", "Custom"}});
    if (GetParam().custom) setPaper(GetParam().width, 500);
    // The classification is a set of bits, so the one flag is masked out instead of comparing the
    // whole value.
    ASSERT_EQ((paper().availablePaperSizeType() & paper_size_type::kRollAutoExpand) != 0, GetParam().autoExpand);
    ASSERT_EQ(dm_->updateBorderlessPrintingDataRange(range("QARN_Bdls"), CFSTR("QARN_Bdls")), kNoErr);
    EXPECT_EQ(offers("QARN_Bdls", "1"), GetParam().keeps);
}

// Borderless goes only when three things meet: two choices, a custom paper, and no automatic roll
// expansion. Each of the other cases changes one of them and keeps "1". The width 0 of the named
// case is not used, as only a custom paper is resized.
INSTANTIATE_TEST_SUITE_P(Cases, BorderlessCases,
                         ::testing::Values(BorderlessCase{"TwoChoicesCustom", true, true, 200, false, false},
                                           BorderlessCase{"TwoChoicesCustomAutoExpanding", true, true, 595, true, true},
                                           BorderlessCase{"ThreeChoicesCustom", false, true, 200, false, true},
                                           BorderlessCase{"TwoChoicesNamed", true, false, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- roll fit sides and expansion purpose ---------------------------------------------------

class FitSides : public PaperRangesTest {
protected:
    // An ASSERT in a helper ends only the helper, not the test that called it, so a failing filter
    // here still lets the caller's checks run and report.
    void filterAll() {
        ASSERT_EQ(dm_->updateRollFitSideDataRange(range("QARN_RFitSide"), CFSTR("QARN_RFitSide")), kNoErr);
        ASSERT_EQ(dm_->updateExpandPurposeDataRange(range("QARN_ExpaPurp"), CFSTR("QARN_ExpaPurp")), kNoErr);
        ASSERT_EQ(dm_->updateOutputSizeSettingDataRange(range("QARN_OutSizSt"), CFSTR("QARN_OutSizSt")), kNoErr);
    }
};

TEST_F(FitSides, BothSidesUnsupportedRemoveEveryFitToRoll) {
    // Both rolls of the sample are wider than its largest custom paper.
    make();
    setPaper(595, 842);
    // Page expansion has to be on, since neither the fit-side nor the purpose filter acts without
    // it.
    store({{"QARN_ExpaPage", "1"}});
    filterAll();
    EXPECT_EQ(selectable("QARN_RFitSide"), (std::vector<std::string>{}));
    EXPECT_FALSE(offers("QARN_ExpaPurp", "0"));
    // Choice "11" goes together with "1" here, while the test below keeps it, so the two do not
    // hang on the same condition.
    EXPECT_EQ(selectable("QARN_OutSizSt"), (std::vector<std::string>{"0", "41", "42"}));
}

TEST_F(FitSides, WithoutAnyFitSideNoSideIsEveryFitSide) {
    // A 600 pt roll takes A4 either way.
    editPPD(R"(1224\.57)", "600");
    make();
    store({{"QARN_RoWd", "432"}});
    // A model whose fit-side option offers nothing counts no side.
    for (const char* side : {"0", "1"}) ASSERT_EQ(range("QARN_RFitSide")->removeFromAllDataRange(str(side).get()), kNoErr);
    setPaper(595, 842);
    store({{"QARN_ExpaPage", "1"}});
    filterAll();
    // No unsupported side out of no sides at all is 0 equal to 0, which reads as "every side is
    // unsupported". Purpose "0" and output size "1" therefore go, although the roll is wide
    // enough.
    EXPECT_FALSE(offers("QARN_ExpaPurp", "0"));
    EXPECT_FALSE(offers("QARN_OutSizSt", "1"));
    EXPECT_TRUE(offers("QARN_OutSizSt", "11"));
}

// The same 595 by 842 pt paper loses both sides when expansion is on, so what stays here stays
// because of the stored "0" and not because of its size.
TEST_F(FitSides, WithoutPageExpansionNeitherFilterActs) {
    make();
    setPaper(595, 842);
    store({{"QARN_ExpaPage", "0"}});
    ASSERT_EQ(dm_->updateRollFitSideDataRange(range("QARN_RFitSide"), CFSTR("QARN_RFitSide")), kNoErr);
    ASSERT_EQ(dm_->updateExpandPurposeDataRange(range("QARN_ExpaPurp"), CFSTR("QARN_ExpaPurp")), kNoErr);
    EXPECT_EQ(selectable("QARN_RFitSide"), (std::vector<std::string>{"0", "1"}));
    EXPECT_TRUE(offers("QARN_ExpaPurp", "0"));
}

}  // namespace

