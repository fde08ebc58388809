// Presets and constrained values on the sample model with rule lines of
// each case: the variant the keyword order chooses, the PPD before the
// plug-in, nested presets, the preset keyword set and the fall-back of the
// paper source.
#include "engine/RuleEngineTestSupport.hpp"

#include "engine/CKAVULCDataKeywordManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttribute.hpp"

namespace dm_test {
namespace {

// Runs the rule engine on the sample model and checks what its presets and constrained values do
// to the stored settings. A test first adds or edits rule lines, then calls make(), then stores
// the current values, and only then applies a preset or asks for a constrained value. Preset
// results are read back as keyword and value pairs, so a case checks just the keywords it lists.
// Both table-driven suites append their PPD lines before make(), because the engine answers from
// the rules it was made with.
struct PresetCase {
    const char* name;
    std::string ppdLines;
    std::string pluginLines;
    Pairs current;
    const char* preset;
    Pairs expected;
    // Success is the default because an unknown preset, or one without a matching variant, is no
    // error: it returns kNoErr and leaves the values alone. A case names another status where the
    // call has to fail.
    OSStatus status = kNoErr;
};

class Presets : public RuleEngineTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(Presets, ApplyTheirVariant) {
    const PresetCase& c = GetParam();
    if (!c.ppdLines.empty()) appendToPPD(c.ppdLines);
    if (!c.pluginLines.empty()) appendToPlugin(c.pluginLines);
    make();
    store(c.current);
    // EXPECT rather than ASSERT, so the values are still compared after a failing preset. The
    // kParamErr case needs that: it also checks that QARN_exmg stays "2".
    EXPECT_EQ(dm_->setQARNPresetAdjustCurrentSetting(str(c.preset).get()), c.status);
    // values() takes the keywords from the pairs it is given and reads their current values, so
    // the expected list serves as both the question and the answer.
    EXPECT_EQ(values(c.expected), c.expected);
}

// A preset of both sources: the PPD's variants follow the media, the
// plug-in's the borderless setting.
constexpr char kPPDBothPreset[] = "*QARNPresetKeywordOrder QARNBothPreset: \"*QARN_Medi\"\n"
                                  "*QARNPreset QARNBothPreset,2: \"*QARN_DryingTime 30\"";
// This variant also sets QARN_exmg, which the PPD's variant does not. That tells the sources
// apart: with media 2 the PPD's variant applies and QARN_exmg stays "2", so the two are not
// merged; with media 1 the plug-in's applies and it becomes "0".
constexpr char kPluginBothPreset[] = "*QARNPresetKeywordOrder QARNBothPreset: \"*QARN_Bdls\"\n"
                                     "*QARNPreset QARNBothPreset,0: \"*QARN_DryingTime 15 *QARN_exmg 0\"";

// The nested case shows that values are stored one by one from left to right. The outer variant 0
// stores QARN_exmg 0, the inner preset then reads that 0 and picks its own variant 0, which stores
// QARN_exmg 1, Thin and drying time 5. Back in the outer preset, drying time 30 replaces the 5.
// The result is 1, Thin and 30; applying the inner preset first or last would give other values.
const PresetCase kPresetCases[] = {
    {"VariantOfTheCurrentValuesInOrder", "", "", {{"QARN_Medi", "3"}, {"QARN_Bdls", "1"}}, "QARNBorderlessPreset",
     {{"QARN_exmg", "1"}, {"QARN_DryingTime", "5"}}},
    {"NoVariantForTheCurrentValuesChangesNothing", "", "", {{"QARN_Medi", "1"}, {"QARN_Bdls", "1"}},
     "QARNBorderlessPreset", {{"QARN_exmg", "2"}, {"QARN_DryingTime", "5"}}},
    {"PPDVariantHidesThePlugin", kPPDBothPreset, kPluginBothPreset, {{"QARN_Medi", "2"}, {"QARN_Bdls", "0"}},
     "QARNBothPreset", {{"QARN_DryingTime", "30"}, {"QARN_exmg", "2"}}},
    {"PluginWhenThePPDHasNoMatchingVariant", kPPDBothPreset, kPluginBothPreset,
     {{"QARN_Medi", "1"}, {"QARN_Bdls", "0"}}, "QARNBothPreset", {{"QARN_DryingTime", "15"}, {"QARN_exmg", "0"}}},
    {"PluginWhenThePPDHasNoKeywordOrder", "*QARNPreset QARNBothPreset: \"*QARN_DryingTime 30\"", kPluginBothPreset,
     {{"QARN_Bdls", "0"}}, "QARNBothPreset", {{"QARN_DryingTime", "15"}}},
    {"PresetWithoutKeywordOrderIsNeverApplied", "", "*QARNPreset QARNLonePreset: \"*QARN_DryingTime 30\"", {},
     "QARNLonePreset", {{"QARN_DryingTime", "5"}}},
    {"UnknownPresetChangesNothing", "", "", {}, "QARNNoSuchPreset", {{"QARN_DryingTime", "5"}}},
    {"NestedPresetAppliesAtItsPlace", "",
     "*QARNPresetKeywordOrder QARNOuterPreset: \"*QARN_Bdls\"\n"
     "*QARNPreset QARNOuterPreset,0: \"*QARN_exmg 0 *QARNInnerPreset *QARN_DryingTime 30\"\n"
     "*QARNPresetKeywordOrder QARNInnerPreset: \"*QARN_exmg\"\n"
     "*QARNPreset QARNInnerPreset,0: \"*QARN_exmg 1 *QARN_PaperThickness Thin *QARN_DryingTime 5\"",
     {{"QARN_Bdls", "0"}}, "QARNOuterPreset",
     {{"QARN_exmg", "1"}, {"QARN_PaperThickness", "Thin"}, {"QARN_DryingTime", "30"}}},
    {"KeywordOfTheOrderWithoutValueFails", "",
     "*QARNPresetKeywordOrder QARNBadPreset: \"*QARN_NotAnOption\"\n*QARNPreset QARNBadPreset,1: \"*QARN_exmg 0\"", {},
     "QARNBadPreset", {{"QARN_exmg", "2"}}, kParamErr},
    {"PresetsStoreWithoutLinks", "", "*QARNPresetKeywordOrder QARNLinkPreset: \"*QARN_Bdls\"\n"
                                     "*QARNPreset QARNLinkPreset,0: \"*QARN_Medi 2\"",
     {{"QARN_Bdls", "0"}}, "QARNLinkPreset", {{"QARN_Medi", "2"}, {"QARN_PrintQuality", "Standard"}}},
};

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, Presets, ::testing::ValuesIn(kPresetCases),
                         [](const ::testing::TestParamInfo<PresetCase>& info) { return std::string(info.param.name); });

// Each string's reference ends with its statement, so the array has to retain what is appended to
// it.
cf::Ref<CFArrayRef> list(const std::vector<std::string>& items) {
    auto a = cf::mutableArray();
    for (const auto& item : items) CFArrayAppendValue(a.get(), str(item).get());
    return a;
}

// Copies the texts out of the array, so the result does not change when the array's owner adds to
// it later.
std::vector<std::string> strings(CFArrayRef a) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(a)) out.push_back(text(cf::as<CFStringRef>(item)));
    return out;
}

TEST_F(RuleEngineTest, PresetValuesStoreAsManyPairsAsTheShorterList) {
    make();
    // The values come first and the keywords second. The third value, "30", has no keyword and is
    // dropped, which is why the drying time still reads "5" below.
    ASSERT_EQ(dm_->setPresetDataValues(list({"0", "Thin", "30"}).get(), list({"QARN_exmg", "QARN_PaperThickness"}).get()),
              kNoErr);
    EXPECT_EQ(values({{"QARN_exmg", ""}, {"QARN_PaperThickness", ""}, {"QARN_DryingTime", ""}}),
              (Pairs{{"QARN_exmg", "0"}, {"QARN_PaperThickness", "Thin"}, {"QARN_DryingTime", "5"}}));
    // The other way round: one value for two keywords stores the first pair and is still a
    // success.
    ASSERT_EQ(dm_->setPresetDataValues(list({"1"}).get(), list({"QARN_exmg", "QARN_PaperThickness"}).get()), kNoErr);
    EXPECT_EQ(value("QARN_exmg"), "1");
}

TEST_F(RuleEngineTest, PresetKeywordSetRecordsEachKeywordOnce) {
    make();
    CKAVULCDataKeywordManager* set = dm_->presetDataKeywordManager();
    ASSERT_TRUE(set);
    // A snapshot from before the first store. The sample may already have recorded keywords, so
    // the test counts what is added and not the total.
    const auto before = strings(set->dataKeywords());
    ASSERT_EQ(dm_->setPresetDataValues(list({"0", "Thin", "1"}).get(),
                                       list({"QARN_exmg", "QARN_PaperThickness", "QARN_exmg"}).get()),
              kNoErr);
    // The dictionary form records into the same set as the two lists do, so QARN_exmg is now
    // stored for the third time.
    ASSERT_EQ(dm_->setPresetDataValues(dictionary({{"QARN_exmg", "2"}}).get()), kNoErr);
    auto after = strings(set->dataKeywords());
    EXPECT_EQ(std::count(after.begin(), after.end(), "QARN_exmg"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "QARN_PaperThickness"), 1);
    // Three stores of QARN_exmg and one of QARN_PaperThickness add two keywords, so neither was in
    // the set before.
    EXPECT_EQ(after.size(), before.size() + 2);
}

TEST_F(RuleEngineTest, PresetDictionaryStoresValuesBeforeItsPresets) {
    appendToPlugin("*QARNPresetKeywordOrder QARNTestPreset: \"*QARN_exmg\"\n"
                   "*QARNPreset QARNTestPreset,0: \"*QARN_PaperThickness Thin\"");
    make();
    // The preset has a variant for QARN_exmg 0 only, so it finds one only if the "0" of the same
    // dictionary is stored first. A dictionary has no order of its own, so the method must sort
    // presets from values itself.
    ASSERT_EQ(dm_->setPresetDataValues(dictionary({{"QARNTestPreset", ""}, {"QARN_exmg", "0"}}).get()), kNoErr);
    EXPECT_EQ(value("QARN_PaperThickness"), "Thin");
}

TEST_F(RuleEngineTest, KeywordOrderOfThePPDElseThePlugin) {
    appendToPPD("*QARNPresetKeywordOrder QARNBorderlessPreset: \"*QARN_Medi\"");
    make();
    cf::Ref<CFArrayRef> order;
    ASSERT_EQ(dm_->presetKeywordOrderKeywords(str("QARNBorderlessPreset").get(), order), kNoErr);
    EXPECT_EQ(strings(order.get()), (std::vector<std::string>{"QARN_Medi"}));
    // The appended PPD line does not name this preset, so its order comes from the plug-in.
    ASSERT_EQ(dm_->presetKeywordOrderKeywords(str("QARNPaperConfigPreset").get(), order), kNoErr);
    EXPECT_EQ(strings(order.get()), (std::vector<std::string>{"QARN_MediaGroup"}));
    // An unknown preset is a success without an order. The reference still held the previous
    // answer, so this also shows that the call clears it.
    ASSERT_EQ(dm_->presetKeywordOrderKeywords(str("QARNNoSuchPreset").get(), order), kNoErr);
    EXPECT_FALSE(order);
}

// ---- constrained values ------------------------------------------------------------

struct ConstrainedCase {
    const char* name;
    Pairs current;
    const char* keyword;
    const char* choice;  // nullptr: none
    Pairs linkValues;    // empty: none
};

class ConstrainedValues : public RuleEngineTest, public ::testing::WithParamInterface<ConstrainedCase> {};

TEST_P(ConstrainedValues, ComeFromThePPDFirst) {
    const ConstrainedCase& c = GetParam();
    // The bars divide a rule into its condition, the constrained choice and the extra values. With
    // media 2 this one gives drying time 30 and the link QARN_exmg 1. With media 1 it does not
    // hold, and the plug-in's rule gives "0" without links.
    appendToPPD("*QARNConstrainedValue: \"*QARN_Medi 2|*QARN_DryingTime 30|*QARN_exmg 1\"");
    make();
    store(c.current);
    auto choice = dm_->constrainedValueForKeyword(str(c.keyword).get());
    EXPECT_EQ(text(choice), c.choice ? c.choice : "<none>");
    auto links = dm_->constrainedLinkValuesForKeyword(str(c.keyword).get());
    Pairs found;
    for (auto [k, v] : cf::entries(links.get()))
        found.emplace_back(text(cf::as<CFStringRef>(k)), text(cf::as<CFStringRef>(v)));
    // The pairs are compared in order, so a case with two links lists them in the order
    // cf::entries gives.
    EXPECT_EQ(found, c.linkValues);
}

// The QARN_PSrc case relies on a sample rule with nothing before its first bar. Having no
// condition to fail, it holds even for media 20 and gives source 1 with two links.
const ConstrainedCase kConstrainedCases[] = {
    {"PPDRuleWhoseConditionHolds", {{"QARN_Medi", "2"}}, "QARN_PrintQuality", "Standard", {{"QARNProfileSpec", "Glossy"}}},
    {"NoRuleHolds", {{"QARN_Medi", "1"}}, "QARN_PrintQuality", nullptr, {}},
    {"PPDRuleBeforeThePlugin", {{"QARN_Medi", "2"}}, "QARN_DryingTime", "30", {{"QARN_exmg", "1"}}},
    {"PluginWhenNoPPDRuleHolds", {{"QARN_Medi", "1"}}, "QARN_DryingTime", "0", {}},
    {"RuleWithEmptyConditionAlwaysHolds", {{"QARN_Medi", "20"}}, "QARN_PSrc", "1",
     {{"QARN_DSPr", "Off"}, {"QARN_Medi", "1"}}},
    {"KeywordWithoutRules", {}, "QARN_PaperThickness", nullptr, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ConstrainedValues, ::testing::ValuesIn(kConstrainedCases),
                         [](const ::testing::TestParamInfo<ConstrainedCase>& info) {
                             return std::string(info.param.name);
                         });

// Without a holding rule the paper source falls back to the paper model's
// default source, which brings no extra values.
TEST_F(RuleEngineTest, PaperSourceFallsBackToTheDefaultPaperSource) {
    // Removes the unconditional QARN_PSrc rule, which would otherwise hold first and hide the
    // fall-back. The first argument is a regular expression, hence the escaped bars and stars.
    editPPD(R"(\*QARNConstrainedValue: "\|\*QARN_PSrc 1\|\*QARN_DSPr Off \*QARN_Medi 1"\n)", "");
    make();
    // Set after make(), and changed twice more below without another make(): the default source is
    // read at the time of each question and not kept.
    paper_.defaultSource = "2";
    EXPECT_EQ(text(dm_->constrainedValueForKeyword(str("QARN_PSrc").get())), "2");
    EXPECT_FALSE(dm_->constrainedLinkValuesForKeyword(str("QARN_PSrc").get()));
    // An empty default source gives no value at all, not an empty string.
    paper_.defaultSource = "";
    EXPECT_FALSE(dm_->constrainedValueForKeyword(str("QARN_PSrc").get()));
    paper_.defaultSource = "2";
    // The source is filled again, so the missing value below can come only from the failing
    // status.
    paper_.status = kParamErr;
    EXPECT_FALSE(dm_->constrainedValueForKeyword(str("QARN_PSrc").get()));
}

}  // namespace
}  // namespace dm_test
