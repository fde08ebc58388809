// PrintRollSwitchDecisionerTest.cpp - the roll switch decision over a data
// manager double: which roll each rule picks from the roll data and the
// current path, media, paper and rotation; the roll width it gives; and
// roll data of the wrong kinds.
#include "PaperDecisionDataManagerDouble.hpp"

#include "paper/CKAVULCPrintRollSwitchDecisioner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using paper_test::PaperDecisionDataManagerDouble;

// Runs the roll decision on settings and roll data written as plain pairs and compares the chosen
// roll with the expected one. The table cases start from rollPath and judged, which supply a base
// that each case overrides, and dictionaryOf turns the roll data into what the decisioner takes.
// In each test the data manager is set up first, since the decisioner returns -50 for roll data
// without one. The single tests after the table follow one decisioner through several reports, to
// check what it keeps and how it reads odd values.
struct RollCase {
    std::string name;
    std::map<std::string, std::string> values;
    // An empty list stands for a printer that reports nothing, not even judgement support;
    // judged() gives the supporting kind.
    std::vector<std::pair<std::string, double>> rollData;
    // In the unit rollDataLength returns, which is a fifth of the reported roll width: 8640 is
    // compared as 1728 and 6120 as 1224.
    double paperWidth;
    double paperLength;
    // 1 or 2 for a roll, 0 where the paper source is absent or a sheet one.
    std::int32_t expectedSwitch;
};

// The roll path at automatic feed, the printer judging: its own choice
// open, media not compared, width by margin.
std::map<std::string, std::string> rollPath(std::map<std::string, std::string> extra = {}) {
    std::map<std::string, std::string> values{{"QARN_PSrc", "48"}, {"QARN_FdSo", "11"}, {"QARN_Medi", "5"},
                                              {"QARN_ExpaPage", "1"}, {"QARN_ARot", "1"}};
    // An extra pair overrides the base value of the same key, so a case names just what differs
    // from the automatic roll path.
    for (auto& [k, v] : extra) values[k] = v;
    return values;
}

// Merges by key: judged({{"Roll1Width", 4210}}) keeps Roll2Width at 6120 and still has six
// entries, while a key such as ActiveRoll is added as a seventh.
std::vector<std::pair<std::string, double>> judged(std::vector<std::pair<std::string, double>> extra) {
    std::vector<std::pair<std::string, double>> data{{"PPJudgmentInfoWidth", 1}, {"PPJudgmentInfoMedia", 0},
                                                     {"PPJudgmentInfoRollSwitch", 0}, {"PaperWidthSensor", 1},
                                                     {"Roll1Width", 8640}, {"Roll2Width", 6120}};
    for (auto& e : extra) {
        bool replaced = false;
        // The comma puts both assignments under the if, so replaced is set just on a match.
        for (auto& d : data)
            if (d.first == e.first) d.second = e.second, replaced = true;
        if (!replaced) data.push_back(e);
    }
    return data;
}

cf::Ref<CFDictionaryRef> dictionaryOf(const std::vector<std::pair<std::string, double>>& entries) {
    auto d = cf::mutableDictionary();
    for (const auto& [key, value] : entries) {
        // The key and value temporaries give up their references at the end of this statement; the
        // dictionary's own references keep them alive.
        CFDictionarySetValue(d.get(), cf::string(key).get(), cf::number(value).get());
    }
    return d;
}

class RollSwitchDecision : public ::testing::TestWithParam<RollCase> {};

TEST_P(RollSwitchDecision, PicksTheRollTheRulesGive) {
    const RollCase& c = GetParam();
    PaperDecisionDataManagerDouble dm;
    // Source 48 is the one given a paper type; the cases with source 1 or with no source expect 0.
    dm.paperTypes["48"] = 2;
    dm.values = c.values;
    dm.setPaper(c.paperWidth, c.paperLength);
    auto decisioner = cf::make<CKAVULCPrintRollSwitchDecisioner>();
    // Has to come before the roll data, which is judged against this data manager's settings.
    ASSERT_EQ(decisioner->setupPrintRollSwitchDecisioner(&dm), kNoErr);
    ASSERT_EQ(decisioner->setPrinterStatusDataInfo(dictionaryOf(c.rollData).get()), kNoErr);
    EXPECT_EQ(decisioner->printRollSwitch(), c.expectedSwitch);
}

// With the judged() widths, a 1200 by 1700 paper leaves 28 of roll 1 when turned (1728 - 1700) and
// 24 of roll 2 when upright (1224 - 1200). Roll 1 is still expected, so the leftover width alone
// does not decide; with rotation off, 1700 no longer lies across roll 1 and roll 2 wins. A paper
// 1226 wide is accepted on the 1224 roll, but one 1300 wide is not. In the exact width cases 4210
// gives 842 for the 841 side, and 5950 gives 1190 for the long side.
const RollCase kRollCases[] = {
    {"NoPaperSource", {{"QARN_FdSo", "3"}}, judged({}), 1200, 1700, 0},
    {"SheetPaperSource", {{"QARN_PSrc", "1"}, {"QARN_FdSo", "3"}}, judged({}), 1200, 1700, 0},
    {"RollFunctionTakesRoll2", rollPath(), judged({{"PPJudgmentInfoRollfunction", 1}, {"PPJudgmentInfoRollSwitch", 1}}),
     1200, 1700, 2},
    {"PrintersOwnChoice", rollPath(), judged({{"PPJudgmentInfoRollSwitch", 1}}), 100, 100, 1},
    {"NoJudgementFeedSource3", rollPath({{"QARN_FdSo", "3"}}), judged({}), 100, 100, 2},
    {"FeedSource3", rollPath({{"QARN_FdSo", "3"}}), {}, 100, 100, 2},
    {"FeedSource4", rollPath({{"QARN_FdSo", "4"}}), {}, 100, 100, 1},
    // The media rule, without judgement support (media compared).
    {"MediaOnRoll1", rollPath(), {{"Roll1MediaID", 5}, {"Roll2MediaID", 7}}, 100, 100, 1},
    {"MediaOnRoll2", rollPath(), {{"Roll1MediaID", 7}, {"Roll2MediaID", 5}}, 100, 100, 2},
    {"MediaOnNeitherTakesActiveRoll", rollPath(), {{"Roll1MediaID", 7}, {"Roll2MediaID", 9}, {"ActiveRoll", 2}}, 100,
     100, 2},
    {"SameMediaOnBothRunsTheWidthRule", rollPath(),
     {{"Roll1MediaID", 7}, {"Roll2MediaID", 7}, {"PaperWidthSensor", 1}, {"Roll1Width", 8640}, {"Roll2Width", 6120}},
     1200, 1700, 1},
    {"AutomaticMediaRunsTheWidthRule", rollPath({{"QARN_IsMedAut", "1"}}),
     {{"Roll1MediaID", 5}, {"Roll2MediaID", 7}, {"PaperWidthSensor", 1}, {"Roll1Width", 8640}, {"Roll2Width", 6120}},
     1200, 1700, 1},
    // The width rule.
    {"RotatedRoll1LeavesLessMargin", rollPath(), judged({}), 1200, 1700, 1},
    {"UnrotatedRoll2LeavesLessMargin", rollPath({{"QARN_ARot", "0"}}), judged({}), 1200, 1700, 2},
    {"HighSpeedForbidsRotation", rollPath({{"QARN_HiPS", "1"}}), judged({}), 1200, 1700, 2},
    {"SlackLetsTheNarrowRollFit", rollPath({{"QARN_ARot", "0"}}), judged({}), 1226, 1700, 2},
    {"OnlyRoll1Fits", rollPath(), judged({}), 1300, 1700, 1},
    {"ExactWidthOfTheShortSide", rollPath(), judged({{"PPJudgmentInfoWidth", 2}, {"Roll1Width", 4210}}), 841, 1190,
     1},
    {"ExactWidthOfTheLongSideWhenTurned", rollPath(),
     judged({{"PPJudgmentInfoWidth", 2}, {"Roll1Width", 4210}, {"Roll2Width", 5950}}), 841, 1190, 2},
    // The remaining-length rule: roll 2 has less left, too little.
    {"StrictRemainTakesTheLongerRoll", rollPath({{"QARN_ARot", "0"}}),
     judged({{"PPJudgmentInfoWidth", 0}, {"PPJudgmentInfoRemain", 1}, {"Roll1PaperRemain", 10000},
             {"Roll2PaperRemain", 5000}}),
     1200, 1700, 1},
    {"LenientRemainKeepsTheShorterRoll", rollPath({{"QARN_ARot", "0"}}),
     judged({{"PPJudgmentInfoWidth", 0}, {"PPJudgmentInfoRemain", 2}, {"Roll1PaperRemain", 10000},
             {"Roll2PaperRemain", 5000}}),
     1200, 1700, 2},
    {"EqualRemainsPreferRoll2", rollPath({{"QARN_ARot", "0"}}),
     judged({{"PPJudgmentInfoWidth", 0}, {"PPJudgmentInfoRemain", 1}, {"Roll1PaperRemain", 10000},
             {"Roll2PaperRemain", 10000}}),
     1200, 1700, 2},
    {"NeitherLongEnoughTakesActiveRoll", rollPath({{"QARN_ARot", "0"}}),
     judged({{"PPJudgmentInfoWidth", 0}, {"PPJudgmentInfoRemain", 1}, {"Roll1PaperRemain", 5000},
             {"Roll2PaperRemain", 5000}, {"ActiveRoll", 1}}),
     1200, 1700, 1},
    {"NeitherRollFitsTakesActiveRoll", rollPath(), judged({{"Roll1Width", 1000}, {"Roll2Width", 1000}, {"ActiveRoll", 2}}),
     1200, 1700, 2},
};

// Google Test needs these names to be unique within the suite and free of blanks and punctuation,
// so new cases must keep to that.
INSTANTIATE_TEST_SUITE_P(Rules, RollSwitchDecision, ::testing::ValuesIn(kRollCases),
                         [](const auto& info) { return info.param.name; });

// A decision on the double at the roll path with a small paper.
cf::Ref<CKAVULCPrintRollSwitchDecisioner*> onRollPath(PaperDecisionDataManagerDouble& dm) {
    dm.paperTypes["48"] = 2;
    dm.values = rollPath();
    dm.setPaper(100, 100);
    auto decisioner = cf::make<CKAVULCPrintRollSwitchDecisioner>();
    // The decisioner goes back to dm on later calls, which is how the tests can change dm.values
    // afterwards; dm must therefore outlive the decisioner returned here.
    decisioner->setupPrintRollSwitchDecisioner(&dm);
    return decisioner;
}

TEST(RollSwitchDecisionTest, WidthOfTheChosenRoll) {
    // Declared before the decisioner so that it is destroyed after it.
    PaperDecisionDataManagerDouble dm;
    auto decisioner = onRollPath(dm);
    EXPECT_EQ(decisioner->printRollPaperWidth(), 0.0) << "no roll data";
    EXPECT_EQ(cf::utf8(decisioner->printRollSwitchValueString().get()), "0");

    // Automatic on a sheet path: the narrower roll.
    dm.values["QARN_PSrc"] = "1";
    ASSERT_EQ(decisioner->setPrinterStatusDataInfo(dictionaryOf({{"Roll1Width", 8640}, {"Roll2Width", 6120}}).get()),
              kNoErr);
    // 6120 / 5 = 1224, against 1728 for roll 1.
    EXPECT_DOUBLE_EQ(decisioner->printRollPaperWidth(), 1224.0);

    // The path is changed before the new roll data goes in, so that data is judged on the roll
    // path.
    dm.values["QARN_PSrc"] = "48";
    // Media 5 matches the path's QARN_Medi. Roll 2 reports no media, which reads as 0 and so
    // differs, and the media rule picks roll 1.
    ASSERT_EQ(decisioner->setPrinterStatusDataInfo(
                  dictionaryOf({{"Roll1Width", 8640}, {"Roll2Width", 6120}, {"Roll1MediaID", 5}}).get()),
              kNoErr);
    EXPECT_EQ(decisioner->printRollSwitch(), 1);
    EXPECT_DOUBLE_EQ(decisioner->printRollPaperWidth(), 1728.0);
    EXPECT_EQ(cf::utf8(decisioner->printRollSwitchValueString().get()), "1");

    // An active roll other than 1 and 2 taken as the switch.
    ASSERT_EQ(decisioner->setPrinterStatusDataInfo(
                  dictionaryOf({{"Roll1Width", 8640}, {"Roll2Width", 6120}, {"Roll1MediaID", 7},
                                {"Roll2MediaID", 9}, {"ActiveRoll", 3}})
                      .get()),
              kNoErr);
    // Neither 7 nor 9 is the path's media 5, so the active roll is returned unchanged. The width
    // and the value string know just rolls 1 and 2 and fall back to 0.
    EXPECT_EQ(decisioner->printRollSwitch(), 3);
    EXPECT_EQ(decisioner->printRollPaperWidth(), 0.0);
    EXPECT_EQ(cf::utf8(decisioner->printRollSwitchValueString().get()), "0");
}

TEST(RollSwitchDecisionTest, JudgementSupportStaysOnOnceReported) {
    PaperDecisionDataManagerDouble dm;
    auto decisioner = onRollPath(dm);
    decisioner->setPrinterStatusDataInfo(dictionaryOf({{"PPJudgmentInfoWidth", 1}}).get());
    EXPECT_TRUE(decisioner->isSupportStatusInfo());
    // This report lacks PPJudgmentInfoWidth, yet the support seen in the first one stays on and
    // lets the roll switch value of 2 count.
    decisioner->setPrinterStatusDataInfo(dictionaryOf({{"PPJudgmentInfoRollSwitch", 2}}).get());
    EXPECT_TRUE(decisioner->isSupportStatusInfo());
    EXPECT_EQ(decisioner->printRollSwitch(), 2) << "the printer's own choice still counts";
    // Null roll data is accepted once a data manager is set, and it does not reset the support
    // flag.
    EXPECT_EQ(decisioner->setPrinterStatusDataInfo(nullptr), kNoErr);
    EXPECT_TRUE(decisioner->isSupportStatusInfo());
}

TEST(RollSwitchDecisionTest, NoDataManagerFails) {
    auto decisioner = cf::make<CKAVULCPrintRollSwitchDecisioner>();
    // The dictionary is empty but not null, so the -50 comes from the missing data manager.
    EXPECT_EQ(decisioner->setPrinterStatusDataInfo(dictionaryOf({}).get()), -50);
    EXPECT_EQ(decisioner->updatePrintSettingData(), -50);
}

// Roll data as a client may hand it: numbers as strings, values of other
// kinds, non-finite and huge numbers.
TEST(RollSwitchDecisionTest, RollDataOfAnyKindReadsSafely) {
    auto d = cf::mutableDictionary();
    // Taking the value as a CFTypeRef reference lets strings, numbers, an array and a boolean go
    // through one helper.
    auto set = [&](const char* key, cf::Ref<CFTypeRef> value) {
        CFDictionarySetValue(d.get(), cf::string(key).get(), value.get());
    };
    set("Roll1Width", cf::string(" 8640"));
    set("Roll2Width", cf::number(std::numeric_limits<double>::quiet_NaN()));
    set("Roll1PaperRemain", cf::number(std::numeric_limits<double>::infinity()));
    set("Roll2PaperRemain", cf::number(1e300));
    set("ActiveRoll", cf::number(1e300));
    set("Roll1MediaID", cf::mutableArray());
    set("PPJudgmentInfoRollSwitch", cf::string("2x"));
    set("PaperWidthSensor", cf::retain<CFTypeRef>(kCFBooleanTrue));

    // Left without values at first, so the conversions can be checked before any paper source
    // makes a roll decision possible.
    PaperDecisionDataManagerDouble dm;
    auto decisioner = cf::make<CKAVULCPrintRollSwitchDecisioner>();
    decisioner->setupPrintRollSwitchDecisioner(&dm);
    ASSERT_EQ(decisioner->setPrinterStatusDataInfo(d.get()), kNoErr);
    EXPECT_TRUE(decisioner->isPrintRollPaperWidthSensorOn());
    // The leading blank is skipped: 8640 / 5 = 1728.
    EXPECT_DOUBLE_EQ(decisioner->rollDataLength("Roll1Width"), 1728.0);
    // NaN and infinity both read as 0, while a finite 1e300 is kept and divided by five.
    EXPECT_EQ(decisioner->rollDataLength("Roll2Width"), 0.0);
    EXPECT_EQ(decisioner->rollDataLength("Roll1PaperRemain"), 0.0);
    EXPECT_DOUBLE_EQ(decisioner->rollDataLength("Roll2PaperRemain"), 2e299);
    // Integers are clamped to the 32-bit range, since converting 1e300 directly would be
    // undefined.
    EXPECT_EQ(decisioner->rollDataInteger("ActiveRoll"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(decisioner->rollDataInteger("Roll1MediaID"), 0);
    // Reading stops at the first character that is not a digit, so "2x" gives 2.
    EXPECT_EQ(decisioner->rollDataInteger("PPJudgmentInfoRollSwitch"), 2);
    EXPECT_EQ(decisioner->rollDataInteger("Missing"), 0);
    EXPECT_EQ(decisioner->printRollSwitch(), 0) << "no paper source";

    dm.paperTypes["48"] = 2;
    dm.values = rollPath({{"QARN_Medi", "7"}});
    dm.setPaper(1200, 1700);
    // Judges the roll data already held against the new settings, without a new report.
    EXPECT_EQ(decisioner->updatePrintSettingData(), kNoErr);
    // The roll switch value of 2 is not taken, as judgement support was not reported here. Both
    // media read as 0, one from an array and one missing, so they count as equal and the width
    // rule runs; roll 1's 1728 holds the paper and roll 2's width is 0.
    EXPECT_EQ(decisioner->printRollSwitch(), 1) << "roll 2's NaN width fits nothing";
}

}  // namespace
