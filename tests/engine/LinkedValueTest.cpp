// Linked values on the sample model with rule lines of each case: rule
// order, presets named by links, links on the previous values, extend
// items, the page-size coupling, the colour circle, the client kind, the
// roll presets and failures inside nested steps.
#include "engine/RuleEngineTestSupport.hpp"

namespace dm_test {
namespace {

// Two colour-circle coordinates that take any value.
constexpr char kColorCircleOptions[] = R"(*OpenUI *QARN_CirX/Circle X: PickOne
*DefaultQARN_CirX: @@
*QARN_CirX @@/Any: "0"
*CloseUI: *QARN_CirX
*OpenUI *QARN_CirY/Circle Y: PickOne
*DefaultQARN_CirY: @@
*QARN_CirY @@/Any: "0"
*CloseUI: *QARN_CirY)";

// The custom-size flag, which the sample's options lack.
constexpr char kCustomSizeFlagOption[] = R"(*OpenUI *QARN_IsCsPSiz/Custom Size: PickOne
*DefaultQARN_IsCsPSiz: 0
*QARN_IsCsPSiz 0/No: "0"
*QARN_IsCsPSiz 1/Yes: "1"
*CloseUI: *QARN_IsCsPSiz)";

struct LinkCase {
    const char* name;
    // Lines added to the PPD and to the plug-in are kept apart because some cases depend on which
    // source a rule comes from. An empty string leaves that source as the sample has it.
    std::string ppdLines;
    // A link rule reads as trigger, condition and links, separated by bars. "*QARN_DryingTime
    // 15|*QARN_exmg 0|*QARN_exmg 1" sets QARN_exmg to 1 when QARN_DryingTime becomes 15 while
    // QARN_exmg is 0. An empty middle part means no condition, and a trigger without a choice fits
    // any choice.
    std::string pluginLines;
    Pairs current;   // stored before the change
    // Held apart from the current values, since rules with a previous condition are judged on
    // these even after an earlier rule has changed the current ones.
    Pairs previous;  // the previous values
    std::pair<std::string, std::string> change;
    Pairs expected;
    // Comes last with a default, so only a row that expects a failure has to spell it out.
    OSStatus status = kNoErr;
};

class Links : public RuleEngineTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(Links, PropagateTheChange) {
    const LinkCase& c = GetParam();
    // Rule lines have to be appended before make(), which sets up the data manager from the two
    // sources.
    if (!c.ppdLines.empty()) appendToPPD(c.ppdLines);
    if (!c.pluginLines.empty()) appendToPlugin(c.pluginLines);
    // The first underscore ends the prefix and the last one starts the source code; what lies
    // between is the size code. QARN_4_1 gives size 4 and source 1, QARN_A4_1 gives size A4 and
    // source 1, and QARN_2_5_2 gives size 2_5 and source 2.
    paper_.driverPaperNames = {{"A4", "QARN_4_1"}, {"A4Mended", "QARN_A4_1"}, {"TwoPart", "QARN_2_5_2"}};
    make();
    store(c.current);
    storePrevious(c.previous);
    // A non-fatal check, so the values are still compared when the status is wrong. The failing
    // preset row needs both: an error status and the values stored before the error.
    EXPECT_EQ(set(c.change.first, c.change.second), c.status);
    EXPECT_EQ(values(c.expected), c.expected);
}

// The colour-circle rows follow from a radius of 75. With X set to 60 and Y at 50, 3600 + 2500 =
// 6100 exceeds 75 squared, 5625, so Y is pulled in to the root of 5625 - 3600, which is 45, and
// keeps its sign. With Y at 40 the sum is 5200 and nothing moves. A changed coordinate beyond the
// radius is itself cut to 75, which leaves 0 for the other. A value without digits counts as 0, so
// a Y of 80 may go up to 75.
const LinkCase kLinkCases[] = {
    {"ExactChoiceRulesBeforeAnyChoiceRulesEachInFileOrder", "",
     // The any-choice rule comes first in the file but runs last, and sees
     // what the exact rules set; the second exact rule sees the first.
     "*QARNLinkValue: \"*QARN_DryingTime |*QARN_exmg 1|*QARN_PaperThickness Thick\"\n"
     "*QARNLinkValue: \"*QARN_DryingTime 15||*QARN_exmg 0\"\n"
     "*QARNLinkValue: \"*QARN_DryingTime 15|*QARN_exmg 0|*QARN_exmg 1\"",
     {{"QARN_exmg", "2"}}, {}, {"QARN_DryingTime", "15"},
     {{"QARN_DryingTime", "15"}, {"QARN_exmg", "1"}, {"QARN_PaperThickness", "Thick"}}},
    {"ARuleWhoseConditionFailsIsPassedOver", "",
     "*QARNLinkValue: \"*QARN_DryingTime 15|*QARN_Bdls 1|*QARN_exmg 0\"", {{"QARN_Bdls", "0"}}, {},
     {"QARN_DryingTime", "15"}, {{"QARN_exmg", "2"}}},
    {"ChainOfTheSample", "", "", {{"QARN_ColorMode", "Mono"}}, {}, {"QARN_Medi", "2"},
     {{"QARN_PrintQuality", "High"}, {"QARN_ColorMode", "Color"}}},
    {"EmptyLinkToChoiceAppliesThePreset", "",
     "*QARNLinkValue: \"*QARN_DryingTime 30||*QARN_exmg 1*QARNTestPreset\"\n"
     "*QARNPresetKeywordOrder QARNTestPreset: \"*QARN_exmg\"\n"
     "*QARNPreset QARNTestPreset,1: \"*QARN_PaperThickness Thin\"",
     {}, {}, {"QARN_DryingTime", "30"}, {{"QARN_exmg", "1"}, {"QARN_PaperThickness", "Thin"}}},
    {"PreviousConditionRulesOfBothSourcesOnThePreviousValues", "",
     // The PPD's rule sets Standard; the plug-in's still sees the previous High.
     "*QARNLinkValueWithPreviousCondition QARN_Medi,1: \"*QARN_PrintQuality High|*QARN_DryingTime 15\"",
     {{"QARN_PrintQuality", "High"}}, {{"QARN_PrintQuality", "High"}}, {"QARN_Medi", "1"},
     {{"QARN_PrintQuality", "Standard"}, {"QARN_DryingTime", "15"}}},
    {"PreviousConditionThatDoesNotHold", "", "", {{"QARN_PrintQuality", "High"}}, {{"QARN_PrintQuality", "Draft"}},
     {"QARN_Medi", "1"}, {{"QARN_PrintQuality", "High"}, {"QARN_ColorMode", "Color"}}},
    {"ExtendItemOfThePPDHidesThePluginOne", "*QARNExtendItemInfo QARN_DryingTime,15: \"|@@X|*QARN_exmg 0|\"",
     "*QARNExtendItemInfo QARN_DryingTime,15: \"|@@Y|*QARN_PaperThickness Thick|\"", {}, {},
     {"QARN_DryingTime", "15"}, {{"QARN_exmg", "0"}, {"QARN_PaperThickness", "Auto"}}},
    {"ExtendItemOfThePluginWhenThePPDHasNone", "", "", {}, {}, {"QARN_Medi", "20"},
     {{"QARN_PaperThickness", "Thick"}, {"QARN_DSPr", "Off"}}},
    {"PageSizeSetsSourceAndSize", "", kCustomSizeFlagOption, {{"QARN_PSrc", "2"}, {"QARN_Size", "5"}, {"QARN_IsCsPSiz", "1"}}, {},
     {"PageSize", "A4"}, {{"QARN_PSrc", "1"}, {"QARN_Size", "4"}, {"QARN_IsCsPSiz", "0"}}},
    {"PageSizeSplitsAtTheFirstAndLastUnderscore", "", kCustomSizeFlagOption, {{"QARN_PSrc", "2"}}, {}, {"PageSize", "A4Mended"},
     {{"QARN_PSrc", "1"}, {"QARN_Size", "A4"}, {"QARN_IsCsPSiz", "0"}}},
    {"PageSizeWithUnderscoresInTheSizeCode", "", kCustomSizeFlagOption, {}, {}, {"PageSize", "TwoPart"},
     {{"QARN_PSrc", "2"}, {"QARN_Size", "2_5"}}},
    {"PageSizeOfTheCurrentSourceLeavesTheSourceAlone", "",
     // Setting the source again would run this rule.
     std::string(kCustomSizeFlagOption) + "\n*QARNLinkValue: \"*QARN_PSrc 1||*QARN_exmg 0\"", {{"QARN_PSrc", "1"}, {"QARN_exmg", "2"}}, {},
     {"PageSize", "QARN_5_1"}, {{"QARN_PSrc", "1"}, {"QARN_Size", "5"}, {"QARN_exmg", "2"}}},
    {"PageSizeOfTheCurrentSizeLeavesTheFlag", "", kCustomSizeFlagOption, {{"QARN_Size", "4"}, {"QARN_IsCsPSiz", "1"}}, {},
     {"PageSize", "QARN_4_2"}, {{"QARN_PSrc", "2"}, {"QARN_Size", "4"}, {"QARN_IsCsPSiz", "1"}}},
    {"CustomPageSize", "", kCustomSizeFlagOption, {{"QARN_PSrc", "2"}, {"QARN_Size", "4"}, {"QARN_IsCsPSiz", "0"}}, {},
     {"PageSize", "Custom"}, {{"QARN_PSrc", "2"}, {"QARN_Size", "-1"}, {"QARN_IsCsPSiz", "1"}}},
    {"DriverNameWithOneUnderscoreIsCustom", "", kCustomSizeFlagOption, {{"QARN_PSrc", "2"}}, {}, {"PageSize", "QARN_4"},
     {{"QARN_PSrc", "2"}, {"QARN_Size", "-1"}, {"QARN_IsCsPSiz", "1"}}},
    {"DriverNameWithAnEmptyCodeIsCustom", "", kCustomSizeFlagOption, {{"QARN_PSrc", "2"}}, {}, {"PageSize", "QARN_4_"},
     {{"QARN_PSrc", "2"}, {"QARN_Size", "-1"}}},
    {"ColorCirclePullsTheOtherCoordinateIn", "", kColorCircleOptions, {{"QARN_CirY", "50"}}, {}, {"QARN_CirX", "60"},
     {{"QARN_CirX", "60"}, {"QARN_CirY", "45"}}},
    {"ColorCircleOnTheNegativeSide", "", kColorCircleOptions, {{"QARN_CirY", "-50"}}, {}, {"QARN_CirX", "60"},
     {{"QARN_CirY", "-45"}}},
    {"ColorCircleInsideChangesNothing", "", kColorCircleOptions, {{"QARN_CirY", "40"}}, {}, {"QARN_CirX", "60"},
     {{"QARN_CirY", "40"}}},
    {"ColorCircleOutsideTheRadius", "", kColorCircleOptions, {{"QARN_CirY", "50"}}, {}, {"QARN_CirX", "90"},
     {{"QARN_CirX", "75"}, {"QARN_CirY", "0"}}},
    {"ColorCircleOutsideOnTheNegativeSide", "", kColorCircleOptions, {{"QARN_CirX", "-50"}}, {}, {"QARN_CirY", "-90"},
     {{"QARN_CirX", "0"}, {"QARN_CirY", "-75"}}},
    {"ColorCircleValueWithoutDigitsReadsAsZero", "", kColorCircleOptions, {{"QARN_CirY", "80"}}, {},
     {"QARN_CirX", "none"}, {{"QARN_CirY", "75"}}},
    {"ClientInfoRunsItsLinksAndKeepsTheRealKind", "*QARNLinkValue: \"*QARNClientInfo 1||*QARN_DSPr On\"", "", {}, {},
     {"QARNClientInfo", "1"}, {{"QARNClientInfo", "2"}, {"QARN_DSPr", "On"}}},
    {"LinkToAKeywordTheStoreLacksIsPropagated", "",
     "*QARNLinkValue: \"*QARN_DryingTime 5||*QARN_NotAnOption 1\"\n"
     "*QARNLinkValue: \"*QARN_NotAnOption 1||*QARN_exmg 0\"",
     {}, {}, {"QARN_DryingTime", "5"}, {{"QARN_NotAnOption", "<none>"}, {"QARN_exmg", "0"}}},
    {"FailingPresetInsideALinkEndsTheOutermostCallKeepingEarlierValues", "",
     "*QARNLinkValue: \"*QARN_PhotoEnhance True||*QARN_DryingTime 15\"\n"
     "*QARNLinkValue: \"*QARN_DryingTime 15||*QARN_exmg 0*QARNBadPreset*QARN_PaperThickness Thick\"\n"
     "*QARNPresetKeywordOrder QARNBadPreset: \"*QARN_NotAnOption\"",
     {}, {}, {"QARN_PhotoEnhance", "True"},
     {{"QARN_PhotoEnhance", "True"}, {"QARN_DryingTime", "15"}, {"QARN_exmg", "0"}, {"QARN_PaperThickness", "Auto"}},
     kParamErr},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// characters that googletest accepts there.
INSTANTIATE_TEST_SUITE_P(Cases, Links, ::testing::ValuesIn(kLinkCases),
                         [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Roll presets follow the change of the roll-paper state, not of the source:
// on the sample only the roll feed of the rear tray or the roll source is
// roll paper.
struct RollCase {
    const char* name;
    // Stored as both the current and the previous values, so the change under test is the only
    // difference between the two states.
    Pairs before;
    std::pair<std::string, std::string> change;
    // In these rows 2 means that roll paper was entered and 1 that it was left. 3 is the medium
    // stored beforehand, so it shows that no preset ran.
    const char* media;
};

class RollPresets : public RuleEngineTest, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollPresets, ApplyOnlyWhenTheRollStateChanges) {
    const RollCase& c = GetParam();
    make();
    store(c.before);
    // The marker medium: neither roll preset yields 3 in these rows, so an unwanted preset run
    // shows up as 2 or 1.
    store({{"QARN_Medi", "3"}});
    storePrevious(c.before);
    ASSERT_EQ(set(c.change.first, c.change.second), kNoErr);
    EXPECT_EQ(value("QARN_Medi"), c.media);
}

// Feed source 4 counts as roll paper under paper sources 48 and 1 but not under 2. That is why the
// fourth row enters the roll state by changing only the paper source, from 2 to 1. In the last row
// the feed source is 2, so paper source 1 is still sheets and moving to 2 changes no state.
const RollCase kRollCases[] = {
    {"FeedSourceToRoll", {{"QARN_PSrc", "48"}, {"QARN_FdSo", "1"}}, {"QARN_FdSo", "4"}, "2"},
    {"FeedSourceToSheets", {{"QARN_PSrc", "48"}, {"QARN_FdSo", "4"}}, {"QARN_FdSo", "1"}, "1"},
    {"FeedSourceBetweenSheets", {{"QARN_PSrc", "48"}, {"QARN_FdSo", "1"}}, {"QARN_FdSo", "2"}, "3"},
    {"PaperSourceToRoll", {{"QARN_PSrc", "2"}, {"QARN_FdSo", "4"}}, {"QARN_PSrc", "1"}, "2"},
    {"PaperSourceBetweenSheets", {{"QARN_PSrc", "1"}, {"QARN_FdSo", "2"}}, {"QARN_PSrc", "2"}, "3"},
};

INSTANTIATE_TEST_SUITE_P(Cases, RollPresets, ::testing::ValuesIn(kRollCases),
                         [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

TEST_F(RuleEngineTest, SecondCustomPageSizeChangesNothing) {
    // The rule runs when QARN_Size is set to -1, which makes QARN_exmg a detector for that step.
    appendToPlugin(std::string(kCustomSizeFlagOption) + "\n*QARNLinkValue: \"*QARN_Size -1||*QARN_exmg 0\"");
    make();
    store({{"QARN_Size", "4"}});
    // The size goes from 4 to -1, so the rule runs and QARN_exmg becomes 0.
    ASSERT_EQ(set("PageSize", "Custom"), kNoErr);
    EXPECT_EQ(value("QARN_exmg"), "0");
    // Both detectors are put back while QARN_Size stays at -1. The second change then finds the
    // size already custom, and neither the link nor the flag may be touched; without this reset a
    // repeated run would leave the same values and go unnoticed.
    store({{"QARN_exmg", "2"}, {"QARN_IsCsPSiz", "0"}});
    ASSERT_EQ(set("PageSize", "Custom"), kNoErr);
    EXPECT_EQ(value("QARN_exmg"), "2");
    EXPECT_EQ(value("QARN_IsCsPSiz"), "0");
}

TEST_F(RuleEngineTest, PageSizeFailsWhileThePaperModelCannotName) {
    make();
    // Set after make(), so that set-up succeeds and only the lookup of the paper's driver name
    // fails.
    paper_.status = kParamErr;
    store({{"QARN_Size", "4"}});
    EXPECT_EQ(set("PageSize", "A4"), kParamErr);
    // The failure does not undo the page size itself: it reads A4, while QARN_Size keeps 4 because
    // no size code could be derived.
    EXPECT_EQ(value("PageSize"), "A4");
    EXPECT_EQ(value("QARN_Size"), "4");
}

// Several values: in the dictionary's order, presets of empty choices last.
TEST_F(RuleEngineTest, SetDataValuesSetsInOrderThenAppliesPresets) {
    // QARN_exmg selects the variant of the preset: 0 leads to Thin and 2 to Thick. The sample
    // starts with 2, so applying the preset at its own place, ahead of the QARN_DryingTime link,
    // would give Thick.
    appendToPlugin("*QARNPresetKeywordOrder QARNTestPreset: \"*QARN_exmg\"\n"
                   "*QARNPreset QARNTestPreset,0: \"*QARN_PaperThickness Thin\"\n"
                   "*QARNPreset QARNTestPreset,2: \"*QARN_PaperThickness Thick\"\n"
                   "*QARNLinkValue: \"*QARN_DryingTime 5||*QARN_exmg 0\"");
    make();
    EXPECT_EQ(dm_->setDataValuesAndUpdateLinkedValue(
                  dictionary({{"QARNTestPreset", ""}, {"QARN_DryingTime", "5"}, {"QARN_Medi", "2"}}).get()),
              kNoErr);
    // The preset ran after the link set exmg 0; the medium carried its chain.
    EXPECT_EQ(value("QARN_PaperThickness"), "Thin");
    EXPECT_EQ(value("QARN_PrintQuality"), "High");
    // An empty dictionary is no error.
    EXPECT_EQ(dm_->setDataValuesAndUpdateLinkedValue(dictionary({}).get()), kNoErr);
}

TEST_F(RuleEngineTest, StoreFailureIsReturnedAtOnce) {
    make();
    // This manager is separate from the fixture's dm_ and is never given a PPD.
    auto dm = cf::make<CKAVULCDataManager>();  // no stores
    // The value comes first and the keyword second, the reverse of the fixture's set().
    EXPECT_EQ(dm->setDataValueAndUpdateLinkedValue(str("2").get(), str("QARN_Medi").get()), kParamErr);
}

TEST_F(RuleEngineTest, UpdateClientInfoStoresTheKind) {
    // The kind given to make() differs from the 2 stored next, so the check can only pass if the
    // update overwrites the stored value.
    make(3);
    store({{"QARNClientInfo", "2"}});
    EXPECT_EQ(dm_->updateClientInfoDataValue(), kNoErr);
    EXPECT_EQ(value("QARNClientInfo"), "3");
}

}  // namespace
}  // namespace dm_test
