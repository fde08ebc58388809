// SampleRulesTests.cpp - the sample model's rules, as its PPD and its
// machine plug-in carry them: every kind loads, and the look-ups answer what
// the rules say.
#include "RuleValuesSupport.hpp"

#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

namespace {

using namespace rvtest;

// Both tests take their files from below this directory: the PPD from ppd, the plug-in's data from
// root.
const std::string kSampleDir = std::string(CDM_SOURCE_DIR) + "/sample";

// The link-to items of the first rule for the keyword and choice.
Pairs firstLinks(CKAVULCAttributeDataType* source, const char* keyword, const char* choice) {
    auto* links = cf::as<CKAVULCPPDLinkValueAttributeManager*>(source->ppdLinkValueAttributeManager());
    // The marker keeps a kind that failed to load apart from an empty result, which means that no
    // rule matched.
    if (!links) return {{"<no manager>", ""}};
    // This reference owns the list and the rule below is borrowed from it, so it must live until
    // the loop is done.
    auto rules = links->ppdLinkValuesToKeyword(str(keyword).get(), str(choice).get());
    auto* rule = cf::at<CKAVULCPPDLinkValueAttribute*>(rules.get(), 0);
    if (!rule) return {};
    Pairs out;
    for (std::int32_t i = 0; i < rule->linkToItemCount(); ++i)
        out.emplace_back(text(rule->linkToKeywordAtIndex(i)), text(rule->linkToChoiceAtIndex(i)));
    return out;
}

// Finds the preset that fits the name and the values in condition, and lists what it sets. The
// pairs come in the dictionary's own order, so the expected lists depend on that order too. No
// fitting preset gives an empty list.
Pairs presetPairs(CKAVULCAttributeDataType* source, const char* name, const Pairs& condition) {
    auto* presets = cf::as<CKAVULCPPDPresetAttributeManager*>(source->ppdPresetAttributeManager());
    if (!presets) return {{"<no manager>", ""}};
    auto* preset = presets->ppdPresetAttributeToPresetKeyword(str(name).get(), dictionary(condition).get());
    return preset ? pairs(preset->presetDictionary().get()) : Pairs{};
}

// Uses EXPECT, so one run reports each missing kind. It does not stop the test, which is why some
// look-ups after it check for null again.
void expectEveryKindLoaded(CKAVULCAttributeDataType* source) {
    EXPECT_NE(source->ppdLinkValueAttributeManager(), nullptr);
    EXPECT_NE(source->ppdLinkValueWithPreviousConditionAttributeManager(), nullptr);
    EXPECT_NE(source->ppdConditionValueAttributeManager(), nullptr);
    EXPECT_NE(source->ppdConstrainedValueAttributeManager(), nullptr);
    EXPECT_NE(source->ppdMultiUIConstraintAttributeManager(), nullptr);
    EXPECT_NE(source->ppdUICurrentValueFixAttributeManager(), nullptr);
    EXPECT_NE(source->ppdPresetAttributeManager(), nullptr);
}

// Adds nothing to RuleKindTest; a class of its own gives these tests their own suite name.
class SampleRules : public RuleKindTest {};

// Asks the managers loaded from the PPD for rules of the sample. The expected values are that
// file's contents, so a change to its rules must be matched here.
TEST_F(SampleRules, PPDCarriesEveryKind) {
    CKAVULCPPDFileTypeContext context;
    context.clientInfo = kCKAVULCClientInfoConverter;
    context.attributeAnalyzeManager = cache;
    auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(str(kSampleDir + "/ppd/ZanvoPixelJet770.ppd").get(), context);
    ASSERT_TRUE(ppd);
    expectEveryKindLoaded(ppd.get());

    // A chain: glossy paper asks for high quality, high quality for colour.
    EXPECT_EQ(firstLinks(ppd.get(), "QARN_Medi", "2"), (Pairs{{"QARN_PrintQuality", "High"}}));
    // The look-up goes one step: QARN_Medi 2 names QARN_PrintQuality High and leaves out the
    // colour that High asks for in turn. Following the chain is up to the caller.
    EXPECT_EQ(firstLinks(ppd.get(), "QARN_PrintQuality", "High"), (Pairs{{"QARN_ColorMode", "Color"}}));
    // A link that applies a preset, and that preset.
    EXPECT_EQ(firstLinks(ppd.get(), "QARN_Medi", "3"), (Pairs{{"QARNMattePreset", ""}}));
    // The preset is asked for by the name that the link gave, with the ink as condition: 2 leads
    // to the Matte profile.
    EXPECT_EQ(presetPairs(ppd.get(), "QARNMattePreset", {{"QARN_Ink_", "2"}}),
              (Pairs{{"QARN_PrintQuality", "Standard"}, {"QARNProfileSpec", "Matte"}}));
    // With the colour ink it names the photo preset with an empty choice.
    EXPECT_EQ(presetPairs(ppd.get(), "QARNMattePreset", {{"QARN_Ink_", "1"}}),
              (Pairs{{"QARN_PrintQuality", "Standard"}, {"QARNProfileSpec", "Plain"}, {"QARNPhotoPreset", ""}}));

    auto* previous = cf::as<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager*>(
        ppd->ppdLinkValueWithPreviousConditionAttributeManager());
    ASSERT_NE(previous, nullptr);
    // This kind needs two things: the choice, here QARN_Medi 1, and a dictionary of condition
    // values. With the quality at High one rule matches, and it sets the quality to Standard.
    auto found = previous->linkValueConditionInfoForKeyword(str("QARN_Medi").get(), str("1").get(),
                                                            dictionary({{"QARN_PrintQuality", "High"}}).get());
    ASSERT_EQ(cf::count(found.get()), 1);
    EXPECT_EQ(pairs(cf::at<CKAVULCLinkValueConditionInfo*>(found.get(), 0)->setValueDictionary()),
              (Pairs{{"QARN_PrintQuality", "Standard"}}));

    auto* conditions = cf::as<CKAVULCPPDConditionValueAttributeManager*>(ppd->ppdConditionValueAttributeManager());
    auto* profile = conditions->conditionValueAttributeForKeyword(str("QARNProfileSpec").get());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->valueConditionInfoCount(), 4u);

    auto* constrained = cf::as<CKAVULCPPDConstrainedValueAttributeManager*>(ppd->ppdConstrainedValueAttributeManager());
    auto* quality = cf::at<CKAVULCPPDConstrainedValueAttribute*>(
        constrained->ppdConstrainedValuesToKeyword(str("QARN_PrintQuality").get()), 0);
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(pairs(quality->constrainedLinkValues()), (Pairs{{"QARNProfileSpec", "Glossy"}}));

    auto* constraints =
        cf::as<CKAVULCPPDMultiUIConstraintAttributeManager*>(ppd->ppdMultiUIConstraintAttributeManager());
    EXPECT_EQ(cf::count(constraints->ppdUIConstraintsToKeyword(str("QARN_PSrc").get())), 1);
    auto* fixes = cf::as<CKAVULCPPDUICurrentValueFixAttributeManager*>(ppd->ppdUICurrentValueFixAttributeManager());
    EXPECT_EQ(cf::count(fixes->ppdUICurrentValueFixAttributes()), 1);

    // With the same name and media the ink alone changes the answer: 1 gives the Glossy profile, 2
    // gives Auto.
    EXPECT_EQ(presetPairs(ppd.get(), "QARNPhotoPreset", {{"QARN_Medi", "2"}, {"QARN_Ink_", "1"}}),
              (Pairs{{"QARN_PrintQuality", "High"}, {"QARNProfileSpec", "Glossy"}}));
    EXPECT_EQ(presetPairs(ppd.get(), "QARNPhotoPreset", {{"QARN_Medi", "2"}, {"QARN_Ink_", "2"}}),
              (Pairs{{"QARN_PrintQuality", "High"}, {"QARNProfileSpec", "Auto"}}));
    // The media choice 20 begins with 2 but gets no preset, so a shared beginning must not count
    // as a match.
    EXPECT_EQ(presetPairs(ppd.get(), "QARNPhotoPreset", {{"QARN_Medi", "20"}, {"QARN_Ink_", "1"}}),
              Pairs{});
    // The paper source's extra preset of the common information table.
    EXPECT_EQ(presetPairs(ppd.get(), "RollPaper", {{"QARNRollPaperSource", "1"}}), (Pairs{{"QARN_Medi", "2"}}));
    // The two numberings differ: roll source 0 gives media 1, and roll source 1 gives media 2.
    EXPECT_EQ(presetPairs(ppd.get(), "RollPaper", {{"QARNRollPaperSource", "0"}}), (Pairs{{"QARN_Medi", "1"}}));
}

// The plug-in's data file ends up in the same kinds of manager as the PPD, which is why the
// helpers take a CKAVULCAttributeDataType and serve both sources.
TEST_F(SampleRules, MachinePluginCarriesEveryKind) {
    auto path = kSampleDir + "/root/Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat";
    auto plugin = CKAVULCMachinePluginType::initWithMachinePluginFilePath(str(path).get(), nullptr, cache.get());
    ASSERT_TRUE(plugin);
    expectEveryKindLoaded(plugin.get());

    EXPECT_EQ(firstLinks(plugin.get(), "QARN_Bdls", "1"), (Pairs{{"QARN_exmg", "2"}}));
    auto* conditions = cf::as<CKAVULCPPDConditionValueAttributeManager*>(plugin->ppdConditionValueAttributeManager());
    ASSERT_NE(conditions->conditionValueAttributeForKeyword(str("QARN_exmg").get()), nullptr);
    auto* constraints =
        cf::as<CKAVULCPPDMultiUIConstraintAttributeManager*>(plugin->ppdMultiUIConstraintAttributeManager());
    // An entry is a keyword and a choice joined by a comma. The comparison covers the whole list,
    // so a further forced choice would fail it.
    EXPECT_EQ(strings(constraints->forceConstraintInfos()), Strings{"QARN_exmg,0"});
    // The answer holds what the preset sets, not the two condition values it was found by.
    EXPECT_EQ(presetPairs(plugin.get(), "QARNBorderlessPreset",
                          {{"QARN_Medi", "2"}, {"QARN_Bdls", "1"}}),
              (Pairs{{"QARN_exmg", "2"}, {"QARN_DryingTime", "15"}}));
}

}  // namespace
