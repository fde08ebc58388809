// The sample model's own rules through the engine: the matte preset and its
// nested photo preset, the auto-priority presets of both sources and the
// ink constraints on two-sided printing.
#include "engine/RuleEngineTestSupport.hpp"

namespace dm_test {
namespace {

struct SampleCase {
    const char* name;
    Pairs current;
    std::pair<const char*, const char*> change;
    Pairs expected;
};

class SampleLinks : public RuleEngineTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleLinks, Settle) {
    const SampleCase& c = GetParam();
    make();
    store(c.current);
    ASSERT_EQ(set(c.change.first, c.change.second), kNoErr);
    EXPECT_EQ(values(c.expected), c.expected);
}

const SampleCase kSampleCases[] = {
    {"GlossyPaperChain", {{"QARN_ColorMode", "Mono"}}, {"QARN_Medi", "2"},
     {{"QARN_PrintQuality", "High"}, {"QARN_ColorMode", "Color"}}},
    {"MattePaperWithColourInkAppliesThePhotoPresetLast", {{"QARN_Ink_", "1"}}, {"QARN_Medi", "3"},
     {{"QARN_PrintQuality", "High"}, {"QARNProfileSpec", "Matte"}}},
    {"MattePaperWithBlackInk", {{"QARN_Ink_", "2"}}, {"QARN_Medi", "3"},
     {{"QARN_PrintQuality", "Standard"}, {"QARNProfileSpec", "Matte"}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, SampleLinks, ::testing::ValuesIn(kSampleCases),
                         [](const ::testing::TestParamInfo<SampleCase>& info) { return std::string(info.param.name); });

// The plug-in's variants follow priority and media; the PPD's the priority.
TEST_F(RuleEngineTest, SampleAutoPresetOfEitherSource) {
    make();
    store({{"QARN_APri", "0"}, {"QARN_Medi", "2"}, {"QARN_PrintQuality", "Draft"}});
    ASSERT_EQ(dm_->setQARNPresetAdjustCurrentSetting(str("QARNAutoPreset").get()), kNoErr);
    EXPECT_EQ(value("QARN_PrintQuality"), "High");
    store({{"QARN_APri", "2"}, {"QARN_Medi", "1"}});
    ASSERT_EQ(dm_->setQARNPresetAdjustCurrentSetting(str("QARNAutoPreset").get()), kNoErr);
    EXPECT_EQ(value("QARN_ColorMode"), "Mono");
}

// The ink is part of the two-sided constraints: they name the medium and
// the ink, so what-if ranges on the medium alone leave two-sided printing,
// and the conditions of the envelope list both inks.
TEST_F(RuleEngineTest, SampleInkConstraintsOnTwoSidedPrinting) {
    make();
    cf::Ref<CFArrayRef> range;
    ASSERT_EQ(dm_->dataSpecRangeForKey(str("QARN_Ink_").get(), str("QARN_Medi").get(), str("20").get(), range), kNoErr);
    EXPECT_EQ(cf::count(range.get()), 2);
    cf::Ref<CFArrayRef> conditions;
    ASSERT_EQ(dm_->constraintConditionsForKey(str("QARN_DSPr").get(), str("On").get(), str("QARN_Ink_").get(),
                                              str("2").get(), conditions),
              kNoErr);
    EXPECT_EQ(cf::count(conditions.get()), 1);
}

}  // namespace
}  // namespace dm_test
