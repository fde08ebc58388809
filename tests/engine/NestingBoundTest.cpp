// The one bound on nested link steps and preset applications: cyclic rule
// data ends with -50 and keeps what it stored, rule data without cycles is
// never cut short, and the ceiling is reached without exhausting the stack.
#include "engine/RuleEngineTestSupport.hpp"

#include <string>

namespace dm_test {
namespace {

struct CycleCase {
    const char* name;
    std::string pluginLines;
    std::pair<const char*, const char*> change;
    Pairs kept;
};

class Cycles : public RuleEngineTest, public ::testing::WithParamInterface<CycleCase> {};

TEST_P(Cycles, EndWithParamErrAtTheBound) {
    const CycleCase& c = GetParam();
    appendToPlugin(c.pluginLines);
    make();
    EXPECT_EQ(set(c.change.first, c.change.second), kParamErr);
    EXPECT_EQ(values(c.kept), c.kept);
    // The data manager stays usable.
    EXPECT_EQ(set("QARN_Medi", "2"), kNoErr);
    EXPECT_EQ(value("QARN_PrintQuality"), "High");
}

const CycleCase kCycleCases[] = {
    {"LinksSettingEachOtherBack",
     "*QARNLinkValue: \"*QARN_exmg 0||*QARN_DryingTime 30\"\n"
     "*QARNLinkValue: \"*QARN_DryingTime 30||*QARN_exmg 0\"",
     {"QARN_exmg", "0"}, {{"QARN_exmg", "0"}, {"QARN_DryingTime", "30"}}},
    {"PresetNamingItself",
     "*QARNLinkValue: \"*QARN_PhotoEnhance True||*QARNSelfPreset\"\n"
     "*QARNPresetKeywordOrder QARNSelfPreset: \"*QARN_Bdls\"\n"
     "*QARNPreset QARNSelfPreset,0: \"*QARN_exmg 1 *QARNSelfPreset\"",
     {"QARN_PhotoEnhance", "True"}, {{"QARN_PhotoEnhance", "True"}, {"QARN_exmg", "1"}}},
    {"LinkToAPresetWhoseVariantNamesItAgainThroughAnother",
     "*QARNLinkValue: \"*QARN_DryingTime 30||*QARNFirstPreset\"\n"
     "*QARNPresetKeywordOrder QARNFirstPreset: \"*QARN_Bdls\"\n"
     "*QARNPreset QARNFirstPreset,0: \"*QARN_exmg 0 *QARNSecondPreset\"\n"
     "*QARNPresetKeywordOrder QARNSecondPreset: \"*QARN_exmg\"\n"
     "*QARNPreset QARNSecondPreset,0: \"*QARN_PaperThickness Thin *QARNFirstPreset\"",
     {"QARN_DryingTime", "30"}, {{"QARN_DryingTime", "30"}, {"QARN_exmg", "0"}, {"QARN_PaperThickness", "Thin"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Cycles, ::testing::ValuesIn(kCycleCases),
                         [](const ::testing::TestParamInfo<CycleCase>& info) { return std::string(info.param.name); });

// n options QARN_Chain0 ... each with the choices 0 and 1, and a link from
// each one's 1 to the next one's 1.
std::string chainOfOptions(int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) {
        const std::string k = "QARN_Chain" + std::to_string(i);
        lines += "*OpenUI *" + k + "/" + k + ": PickOne\n*Default" + k + ": 0\n*" + k + " 0/No: \"0\"\n*" + k +
                 " 1/Yes: \"1\"\n*CloseUI: *" + k + "\n";
        if (i + 1 < n)
            lines += "*QARNLinkValue: \"*" + k + " 1||*QARN_Chain" + std::to_string(i + 1) + " 1\"\n";
    }
    return lines;
}

// An acyclic chain longer than the floor runs to its end: the bound counts
// the model's own link items.
TEST_F(RuleEngineTest, AcyclicChainAsLongAsTheOptionListSettles) {
    constexpr int kOptions = 400;
    appendToPlugin(chainOfOptions(kOptions));
    make();
    EXPECT_GT(dm_->linkNestingLimit(), static_cast<std::uint32_t>(kOptions));
    ASSERT_EQ(set("QARN_Chain0", "1"), kNoErr);
    EXPECT_EQ(value("QARN_Chain" + std::to_string(kOptions - 1)), "1");
}

TEST_F(RuleEngineTest, BoundIsTheRuleItemsAboveTheFloor) {
    make();
    const std::uint32_t limit = dm_->linkNestingLimit();
    EXPECT_GT(limit, data_manager::kLinkNestingFloor);
    EXPECT_LT(limit, data_manager::kLinkNestingFloor + 200);
}

// A model with more link items than the ceiling: the chain stops at the
// ceiling with -50, without running out of stack, and keeps what it set.
TEST_F(RuleEngineTest, NestingToTheCeilingDoesNotOverflowTheStack) {
    const int kSteps = static_cast<int>(data_manager::kLinkNestingCeiling) + 500;
    std::string lines = "*OpenUI *QARN_Step/Step: PickOne\n*DefaultQARN_Step: 0\n*QARN_Step 0/Zero: \"0\"\n"
                        "*CloseUI: *QARN_Step\n";
    for (int i = 0; i < kSteps; ++i)
        lines += "*QARNLinkValue: \"*QARN_Step " + std::to_string(i) + "||*QARN_Step " + std::to_string(i + 1) + "\"\n";
    appendToPlugin(lines);
    make();
    EXPECT_EQ(dm_->linkNestingLimit(), data_manager::kLinkNestingCeiling);
    EXPECT_EQ(set("QARN_Step", "1"), kParamErr);
    // The change itself is the first level; the last step stored is the
    // one the ceiling refused to propagate.
    EXPECT_EQ(value("QARN_Step"), std::to_string(data_manager::kLinkNestingCeiling + 1));
}

}  // namespace
}  // namespace dm_test
