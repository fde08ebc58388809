// PresetTests.cpp - presets, keyword orders and the look-up of a preset's
// variant by a condition.
#include "RuleValuesSupport.hpp"

#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "tests/harness/TestNames.hpp"

#include <optional>

namespace {

using namespace rvtest;

// Parses preset values into keyword and choice pairs, reads keyword orders, and looks presets up
// through a manager built from a short plug-in text. The parse tests make attributes directly from
// a value and a specifier. The PresetLookup tests must call load first, since later calls go
// through the manager it sets. A lookup through found is judged by the specifier string of the
// preset it returns, which tells variants of one name apart.
struct PresetCase {
    const char* value;
    Pairs pairs;
};

class PresetParse : public RuleKindTest, public ::testing::WithParamInterface<PresetCase> {};

TEST_P(PresetParse, GivesParallelKeywordsAndChoices) {
    auto preset = make<CKAVULCPPDPresetAttribute>(GetParam().value, "Photo");
    ASSERT_TRUE(preset);
    Strings keywords, choices;
    // choices[i] belongs to keywords[i], so an empty choice still takes its place in the list.
    for (const auto& [keyword, choice] : GetParam().pairs) {
        keywords.push_back(keyword);
        choices.push_back(choice);
    }
    EXPECT_EQ(strings(preset->presetKeywords()), keywords);
    EXPECT_EQ(strings(preset->presetChoices()), choices);
    EXPECT_EQ(pairs(preset->presetDictionary().get()), GetParam().pairs);
    EXPECT_EQ(text(preset->attributeKeyword()), "Photo");
}

// A line break before an asterisk separates pairs as a blank does. A keyword without a choice gets
// an empty one, and an empty value still makes a preset, with no pairs.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, PresetParse,
                         ::testing::Values(PresetCase{"*QARN_Medi Glossy *ColorModel Color",
                                                      {{"QARN_Medi", "Glossy"}, {"ColorModel", "Color"}}},
                                           PresetCase{"*QARN_Medi Glossy\n*ColorModel Color",
                                                      {{"QARN_Medi", "Glossy"}, {"ColorModel", "Color"}}},
                                           PresetCase{"*QARN_Medi", {{"QARN_Medi", ""}}}, PresetCase{"", {}}),
                         cdmtest::IndexedNameBy<&PresetCase::value>{});

// The blank right after the second asterisk leaves that piece without a keyword, and this one
// piece is enough to reject the whole value.
TEST_F(RuleKindTest, PresetWithAConditionPieceWithoutKeywordIsNotMade) {
    EXPECT_FALSE(make<CKAVULCPPDPresetAttribute>("*QARN_Medi Glossy* ColorModel Color", "Photo"));
}

TEST_F(RuleKindTest, KeywordOrderReadsItsKeywordsOnEachCall) {
    auto order = make<CKAVULCPPDPresetKeywordOrderAttribute>("*QARN_Medi  *ColorModel ", "Photo");
    ASSERT_TRUE(order);
    EXPECT_EQ(text(order->presetKeyword()), "Photo");
    EXPECT_EQ(text(order->attributeKeyword()), "Photo");
    auto first = order->keywords();
    EXPECT_EQ(strings(first.get()), (Strings{"QARN_Medi", "ColorModel"}));
    // first is still held here, so the second array cannot reuse its address, and a differing
    // pointer proves that a new array was made.
    EXPECT_NE(order->keywords().get(), first.get());
}

class PresetLookup : public RuleKindTest {
protected:
    void load(const std::string& pluginText) {
        manager = CKAVULCPPDPresetAttributeManager::initWithPPDFileType(&source(pluginText));
        ASSERT_TRUE(manager);
    }
    // The first pair of the preset found, or "<none>".
    std::string found(const char* name, const Pairs* condition) {
        auto conditionDictionary = condition ? dictionary(*condition) : nullptr;
        CKAVULCPPDPresetAttribute* preset =
            manager->ppdPresetAttributeToPresetKeyword(str(name).get(), conditionDictionary.get());
        return preset ? text(preset->specifierString()) : "<none>";
    }
    cf::Ref<CKAVULCPPDPresetAttributeManager*> manager;
};

// The order names QARN_Medi before ColorModel, so the key is the preset name and then those two
// values, joined by commas. The condition's own order and its extra Quality pair do not matter:
// the second case still gives "Photo,Glossy,Color".
TEST_F(PresetLookup, BuildsTheVariantKeyFromTheKeywordOrder) {
    load(
        "*QARNPresetKeywordOrder Photo: \"*QARN_Medi *ColorModel\"\n"
        "*QARNPreset Photo: \"*Quality High\"\n"
        "*QARNPreset Photo,Glossy,Color: \"*Quality High *Ink Photo\"\n"
        "*QARNPreset Photo,Plain,Gray: \"*Quality Normal\"\n"
        "*QARNPreset Photo,Plain,(null): \"*Quality Fast\"\n"
        "*QARNPreset QARNDefault: \"*Quality Normal\"\n");
    struct Case {
        const char* name;
        std::optional<Pairs> condition;
        const char* spec;
    };
    // A name with an order does not fall back to the plain name: Glossy alone gives
    // "Photo,Glossy,(null)", which no preset has, and Photo without a condition finds nothing
    // although a plain Photo preset is loaded. QARNDefault has no order, so its name is the key
    // whatever the condition.
    const Case cases[] = {
        {"Photo", Pairs{{"QARN_Medi", "Plain"}, {"ColorModel", "Gray"}}, "Photo,Plain,Gray"},
        {"Photo", Pairs{{"ColorModel", "Color"}, {"QARN_Medi", "Glossy"}, {"Quality", "Fast"}}, "Photo,Glossy,Color"},
        // A value the condition lacks stands as "(null)" in the key.
        {"Photo", Pairs{{"QARN_Medi", "Plain"}}, "Photo,Plain,(null)"},
        {"Photo", Pairs{{"QARN_Medi", "Glossy"}}, "<none>"},
        {"Photo", std::nullopt, "<none>"},
        {"QARNDefault", std::nullopt, "QARNDefault"},
        {"QARNDefault", Pairs{{"QARN_Medi", "Plain"}}, "QARNDefault"},
        {"Missing", std::nullopt, "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(found(c.name, c.condition ? &*c.condition : nullptr), c.spec) << c.name;
    }
    ASSERT_NE(manager->presetKeywordOrderAttributeToPresetKeyword(str("Photo").get()), nullptr);
    EXPECT_EQ(manager->presetKeywordOrderAttributeToPresetKeyword(str("QARNDefault").get()), nullptr);
    EXPECT_EQ(manager->ppdPresetAttributeToPresetKeyword(nullptr, nullptr), nullptr);
}

TEST_F(PresetLookup, WithoutAnOrderFindsTheNameItselfAndTheLaterOfTwo) {
    load(
        "*QARNPreset Photo: \"*Quality High\"\n"
        "*QARNPreset Photo: \"*Quality Fast\"\n");
    Pairs condition{{"QARN_Medi", "Plain"}};
    CKAVULCPPDPresetAttribute* preset =
        manager->ppdPresetAttributeToPresetKeyword(str("Photo").get(), dictionary(condition).get());
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(pairs(preset->presetDictionary().get()), (Pairs{{"Quality", "Fast"}}));
    // The later preset wins the look-up, but the earlier one stays in the list.
    EXPECT_EQ(cf::count(manager->ppdPresetAttributes()), 2);
}

}  // namespace
