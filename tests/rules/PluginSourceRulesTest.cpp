// PluginSourceRulesTests.cpp - the rule kinds as the machine plug-in source
// builds them: each accessor answers its kind's manager, one malformed
// attribute leaves only its own kind absent, and run-time lines reach the
// managers and leave them as before once removed.
#include "rules/PluginTextSource.hpp"

#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"
#include "tests/harness/TestNames.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = CKAVULCAttributeManagerKind;
using test_plugin::sourceFromText;
using test_plugin::str;
using test_plugin::u8;

// The values are chosen to match the lookups below. The constraint has nothing before its bar,
// which puts it among the forced ones, and the preset order line names QARN_Medi as the keyword
// whose value completes a preset spec.
constexpr const char* kRules =
    "*QARNLinkValue: \"*MediaType Photo|*Quality Fast|*Quality Normal\"\n"
    "*QARNLinkValueWithPreviousCondition MediaType,Photo: \"*Quality Fast|*Quality Normal\"\n"
    "*QARNConditionValue Quality,2: \"*MediaType Photo|High\"\n"
    "*QARNConstrainedValue: \"*MediaType Plain|*Quality Normal|*Ink Black\"\n"
    "*QARNUIConstraint: \"|*Duplex DuplexTumble\"\n"
    "*QARNUICurrentValueFix: \"*QARN_Medi CD|*PageSize *QARN_PSrc\"\n"
    "*QARNPresetKeywordOrder Photo: \"*QARN_Medi\"\n"
    "*QARNPreset Photo,Glossy: \"*Quality High\"\n"
    "*QARNHelpTag Quality/HelpQuality: \"\"\n";

// Whether each of the source's fourteen rule managers is there.
std::vector<bool> present(CKAVULCAttributeDataType* source) {
    // The position in the vector is the numeric value of the kind, which is what lets the
    // malformed test clear one entry by its kind.
    std::vector<bool> out;
    for (int k = 0; k < kCKAVULCAttributeManagerKindCount; ++k)
        out.push_back(source->attributeManager(static_cast<Kind>(k)) != nullptr);
    return out;
}

TEST(PluginSourceRules, AnswersEachKindsOwnManager) {
    auto source = sourceFromText(kRules);
    ASSERT_TRUE(source);
    // The pattern repeats for each kind: cf::as gives the manager as its own class, a null result
    // ends the test before it is used, and a lookup then has to find the line from kRules. A
    // manager handed out by the wrong accessor would fail one of these steps.
    auto* links = cf::as<CKAVULCPPDLinkValueAttributeManager*>(source->ppdLinkValueAttributeManager());
    ASSERT_NE(links, nullptr);
    EXPECT_EQ(cf::count(links->ppdLinkValuesToKeyword(str("MediaType").get(), str("Photo").get()).get()), 1);
    auto* previous = cf::as<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager*>(
        source->ppdLinkValueWithPreviousConditionAttributeManager());
    ASSERT_NE(previous, nullptr);
    EXPECT_TRUE(previous->isContainsKeyword(str("MediaType").get()));
    auto* conditions = cf::as<CKAVULCPPDConditionValueAttributeManager*>(source->ppdConditionValueAttributeManager());
    ASSERT_NE(conditions, nullptr);
    EXPECT_NE(conditions->conditionValueAttributeForKeyword(str("Quality").get()), nullptr);
    auto* constrained =
        cf::as<CKAVULCPPDConstrainedValueAttributeManager*>(source->ppdConstrainedValueAttributeManager());
    ASSERT_NE(constrained, nullptr);
    // Constrained values are looked up by the keyword of the middle part: Quality in "*MediaType
    // Plain|*Quality Normal|*Ink Black".
    EXPECT_EQ(cf::count(constrained->ppdConstrainedValuesToKeyword(str("Quality").get())), 1);
    auto* constraints =
        cf::as<CKAVULCPPDMultiUIConstraintAttributeManager*>(source->ppdMultiUIConstraintAttributeManager());
    ASSERT_NE(constraints, nullptr);
    // A constraint without a condition is reported as keyword and choice joined by a comma.
    EXPECT_EQ(test_plugin::strings(constraints->forceConstraintInfos()),
              std::vector<std::string>{"Duplex,DuplexTumble"});
    auto* fixes = cf::as<CKAVULCPPDUICurrentValueFixAttributeManager*>(source->ppdUICurrentValueFixAttributeManager());
    ASSERT_NE(fixes, nullptr);
    EXPECT_EQ(cf::count(fixes->ppdUICurrentValueFixAttributes()), 1);
    auto* presets = cf::as<CKAVULCPPDPresetAttributeManager*>(source->ppdPresetAttributeManager());
    ASSERT_NE(presets, nullptr);
    // The preset is found from a keyword and the current values. The order line for Photo names
    // QARN_Medi, whose value here is Glossy, and together they match the spec "Photo,Glossy".
    auto glossy = cf::mutableDictionary();
    CFDictionarySetValue(glossy.get(), str("QARN_Medi").get(), str("Glossy").get());
    ASSERT_NE(presets->ppdPresetAttributeToPresetKeyword(str("Photo").get(), glossy.get()), nullptr);
}

// The kind is the source's own enumeration, so it can index the vector from present() directly.
struct MalformedCase {
    Kind kind;
    const char* line;
};

class PluginSourceMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PluginSourceMalformed, LeavesOnlyItsOwnKindAbsent) {
    auto source = sourceFromText(std::string(kRules) + GetParam().line + "\n");
    // The source itself must survive a malformed rule; only the manager of that kind may be
    // missing.
    ASSERT_TRUE(source);
    // All kinds are expected at first, including those for which kRules has no line, because a
    // kind without lines still has a manager.
    std::vector<bool> expected(kCKAVULCAttributeManagerKindCount, true);
    expected[static_cast<int>(GetParam().kind)] = false;
    EXPECT_EQ(present(source.get()), expected) << GetParam().line;
    EXPECT_NE(source->ppdOptionManager(), nullptr);
}

// Each line is refused for its form and not for its keywords. The link line lacks its third part,
// for example, and the constraint line has nothing after its bar.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PluginSourceMalformed,
    ::testing::Values(MalformedCase{Kind::LinkValue, "*QARNLinkValue: \"*MediaType Photo|*Quality Fast\""},
                      MalformedCase{Kind::LinkValueWithPreviousCondition,
                                    "*QARNLinkValueWithPreviousCondition Quality: \"|*Ink Black\""},
                      MalformedCase{Kind::ConditionValue, "*QARNConditionValue Ink: \"*ColorMode Mono\""},
                      MalformedCase{Kind::ConstrainedValue, "*QARNConstrainedValue: \"|*Quality Normal\""},
                      MalformedCase{Kind::MultiUIConstraint, "*QARNUIConstraint: \"*QARN_Medi Photo|\""},
                      MalformedCase{Kind::UICurrentValueFix, "*QARNUICurrentValueFix: \"*QARN_Medi CD\""},
                      MalformedCase{Kind::Preset, "*QARNPreset Photo: \"*Quality High* Ink\""}),
                         cdmtest::IndexedNameBy<&MalformedCase::line>{});

// A rendering of what the lookups answer, to compare before, while and after.
std::vector<std::string> snapshot(CKAVULCMachinePluginType* source) {
    std::vector<std::string> out;
    // Writes the values of one list in order and closes it with a bar entry. Without that mark, a
    // rule that moved from the end of one list to the start of the next would leave the snapshot
    // unchanged.
    auto values = [&](CFArrayRef list) {
        for (CFTypeRef item : cf::items(list)) out.push_back(u8(cf::as<CKAVULCPPDAttribute*>(item)->valueString()));
        out.push_back("|");
    };
    // The managers are used here without a null check, so a snapshot may only be taken of a source
    // on which all the queried kinds are present.
    auto* links = cf::as<CKAVULCPPDLinkValueAttributeManager*>(source->ppdLinkValueAttributeManager());
    values(links->ppdLinkValuesToKeyword(str("MediaType").get(), str("Photo").get()).get());
    auto* conditions = cf::as<CKAVULCPPDConditionValueAttributeManager*>(source->ppdConditionValueAttributeManager());
    // Conditions are read in two ways: the sorted list shows all of them, and the lookup by
    // keyword shows which one wins for Quality.
    values(conditions->sortedPPDConditionValueAttributes(source->ppdOptionManager()).get());
    auto* quality = conditions->conditionValueAttributeForKeyword(str("Quality").get());
    out.push_back(quality ? u8(quality->valueString()) : "<none>");
    auto* constrained =
        cf::as<CKAVULCPPDConstrainedValueAttributeManager*>(source->ppdConstrainedValueAttributeManager());
    values(constrained->ppdConstrainedValuesToKeyword(str("Quality").get()));
    auto* constraints =
        cf::as<CKAVULCPPDMultiUIConstraintAttributeManager*>(source->ppdMultiUIConstraintAttributeManager());
    values(constraints->ppdUIConstraintsToKeyword(str("Duplex").get()));
    for (const auto& force : test_plugin::strings(constraints->forceConstraintInfos())) out.push_back(force);
    values(cf::as<CKAVULCPPDUICurrentValueFixAttributeManager*>(source->ppdUICurrentValueFixAttributeManager())
               ->ppdUICurrentValueFixAttributes());
    auto* presets = cf::as<CKAVULCPPDPresetAttributeManager*>(source->ppdPresetAttributeManager());
    // The same values as in the accessor test, so the file's Photo,Glossy preset is found until a
    // run-time line with the same spec takes its place.
    auto glossy = cf::mutableDictionary();
    CFDictionarySetValue(glossy.get(), str("QARN_Medi").get(), str("Glossy").get());
    auto* preset = presets->ppdPresetAttributeToPresetKeyword(str("Photo").get(), glossy.get());
    out.push_back(preset ? u8(preset->valueString()) : "<none>");
    auto* previous = cf::as<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager*>(
        source->ppdLinkValueWithPreviousConditionAttributeManager());
    values(previous->ppdAttributes());
    return out;
}

TEST(PluginSourceRules, RuntimeLinesComeAndGoWithoutDisturbingFileRules) {
    auto source = sourceFromText(kRules);
    ASSERT_TRUE(source);
    const auto before = snapshot(source.get());
    auto lines = cf::mutableArray();
    // There is one line for each of the seven kinds, aimed at the keywords that the snapshot
    // queries, so that an addition shows up next to the file's rule.
    for (const char* line :
         {"*QARNLinkValue:\"*MediaType Photo||*Ink Photo\"", "*QARNConditionValue Quality/x:\"|Fast\"",
          "*QARNConstrainedValue:\"|*Quality Fast|\"", "*QARNUIConstraint:\"|*Duplex DuplexNoTumble\"",
          "*QARNUICurrentValueFix:\"|*ColorModel\"", "*QARNPreset Photo,Glossy/x:\"*Quality Fast\"",
          "*QARNLinkValueWithPreviousCondition MediaType,Photo/x:\"|*Ink Black\""})
        CFArrayAppendValue(lines.get(), str(line).get());
    // Receives the record of what was added. It has to be kept, since the removal below takes it
    // to find the lines again.
    cf::Ref<CFMutableDictionaryRef> added;
    ASSERT_EQ(source->addMachinePluginAttributes(lines.get(), &added), kNoErr);
    // Read in the order of snapshot(). Link, constrained, constraint and fix lists keep the file's
    // rule first and the added one after it. In the sorted conditions the added "|Fast" comes
    // first, and it also wins the lookup for Quality. The preset answers "*Quality Fast" instead
    // of the file's "*Quality High". The added constraint has no condition either, yet the forced
    // list still holds only the file's entry.
    const std::vector<std::string> whileAdded = {
        "*MediaType Photo|*Quality Fast|*Quality Normal", "*MediaType Photo||*Ink Photo", "|", "|Fast",
        "*MediaType Photo|High", "|", "|Fast", "*MediaType Plain|*Quality Normal|*Ink Black", "|*Quality Fast|", "|",
        "|*Duplex DuplexTumble", "|*Duplex DuplexNoTumble", "|", "Duplex,DuplexTumble",
        "*QARN_Medi CD|*PageSize *QARN_PSrc", "|*ColorModel", "|", "*Quality Fast",
        // Run-time lines never reach the previous-condition manager.
        "*Quality Fast|*Quality Normal", "|"};
    EXPECT_EQ(snapshot(source.get()), whileAdded);
    ASSERT_EQ(source->removeMachinePluginAttributeInfos(added.get()), kNoErr);
    // Equality with the first snapshot checks more than the absence of the added lines: the file's
    // condition and preset, hidden meanwhile, must answer again, and the order within each list
    // must be as it was.
    EXPECT_EQ(snapshot(source.get()), before);
}

}  // namespace

namespace {

// Bad run-time lines: a stray escape fails the whole addition before any
// manager sees it; a malformed rule value fails at its own kind's manager.
TEST(PluginSourceRules, BadRuntimeLinesLeaveTheRulesAsTheyWere) {
    auto source = sourceFromText(kRules);
    ASSERT_TRUE(source);
    // Taken once, before either line. Both lines go to the same source, so anything left behind by
    // the first would also show in the second comparison.
    const auto before = snapshot(source.get());
    for (const char* line : {"*QARNLinkValue:\"*MediaType <zz>||*Ink Photo\"", "*QARNLinkValue:\"*MediaType Photo|\""}) {
        // Each line gets an array and a result reference of its own, so that the second addition
        // is not judged by what the first left in them.
        auto lines = cf::mutableArray();
        CFArrayAppendValue(lines.get(), str(line).get());
        cf::Ref<CFMutableDictionaryRef> added;
        EXPECT_EQ(source->addMachinePluginAttributes(lines.get(), &added), kParamErr) << line;
        // A failed addition hands out no record, so the caller has nothing to remove afterwards.
        // The source must therefore have undone any partial work itself, which the next check
        // confirms.
        EXPECT_FALSE(added) << line;
        EXPECT_EQ(snapshot(source.get()), before) << line;
    }
}

}  // namespace
