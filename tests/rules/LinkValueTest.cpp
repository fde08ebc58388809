// LinkValueTests.cpp - linked values with and without previous condition:
// parse, lookup keys, the lookups of both managers.
#include "RuleValuesSupport.hpp"

#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"
#include "tests/harness/TestNames.hpp"

namespace {

using namespace rvtest;

// One row of the parse test: the quoted value of a rule and what it should give. The condition
// vectors pair up by index, as do the link vectors. An empty string in linkToChoices marks a link
// without a choice, which the test expects to be a preset.
struct LinkValueCase {
    const char* value;
    const char* key;
    Strings conditionOptions, conditionChoices, linkToKeywords, linkToChoices;
};

class LinkValueParse : public RuleKindTest, public ::testing::WithParamInterface<LinkValueCase> {};

TEST_P(LinkValueParse, GivesKeyConditionsAndLinkToItems) {
    const LinkValueCase& c = GetParam();
    auto rule = make<CKAVULCPPDLinkValueAttribute>(c.value);
    ASSERT_TRUE(rule);
    // The key is the from-pair of the first field written as "keyword,choice". The comma stays
    // when the choice is missing, as in "ColorMode,".
    EXPECT_EQ(text(rule->attributeKeyword()), c.key);
    EXPECT_EQ(strings(rule->linkConditionOptions()), c.conditionOptions);
    EXPECT_EQ(strings(rule->linkConditionChoices()), c.conditionChoices);
    // Has to be fatal: the loop below uses the rule's own count to index the expected vectors, and
    // a larger count would read past their ends.
    ASSERT_EQ(rule->linkToItemCount(), static_cast<std::int32_t>(c.linkToKeywords.size()));
    for (std::int32_t i = 0; i < rule->linkToItemCount(); ++i) {
        EXPECT_EQ(text(rule->linkToKeywordAtIndex(i)), c.linkToKeywords[i]);
        EXPECT_EQ(text(rule->linkToChoiceAtIndex(i)), c.linkToChoices[i]);
        // "*FinePreset" has no choice and is a preset; "*Ink Black" has one and is an ordinary
        // link.
        EXPECT_EQ(rule->isLinkToPresetAtIndex(i), c.linkToChoices[i].empty());
    }
}

// The rows cover a plain rule, two links joined without a blank ("*Ink Black*FinePreset" splits at
// the second "*"), conditions spread over two lines where "*Quality" has an empty choice, and a
// rule with neither conditions nor links, which is still valid.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, LinkValueParse,
    ::testing::Values(
        LinkValueCase{"*MediaType Photo|*Quality Fast|*Quality Normal",
                      "MediaType,Photo",
                      {"Quality"},
                      {"Fast"},
                      {"Quality"},
                      {"Normal"}},
        LinkValueCase{"*ColorMode||*Ink Black*FinePreset", "ColorMode,", {}, {}, {"Ink", "FinePreset"}, {"Black", ""}},
        LinkValueCase{"*MediaType Photo|*Quality\n*Ink Color|*Quality High",
                      "MediaType,Photo",
                      {"Quality", "Ink"},
                      {"", "Color"},
                      {"Quality"},
                      {"High"}},
        LinkValueCase{"*Duplex None||", "Duplex,None", {}, {}, {}, {}}),
                         cdmtest::IndexedNameBy<&LinkValueCase::value>{});

class LinkValueMalformed : public RuleKindTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LinkValueMalformed, IsNotMade) { EXPECT_FALSE(make<CKAVULCPPDLinkValueAttribute>(GetParam())); }

// A value needs exactly two "|", a from keyword, and a keyword directly after each "*". In the
// last row a good link precedes the bad one, and the rule is refused all the same.
INSTANTIATE_TEST_SUITE_P(Values, LinkValueMalformed,
                         ::testing::Values("*MediaType Photo|*Quality Fast",                       // one "|"
                                           "*Ink Black|*Quality Fast|*Quality Normal|*Ink Color",  // three
                                           "", "*MediaType Photo",
                                           "|*Quality Fast|*Quality Normal",      // no from keyword
                                           " \t ||*Quality Normal",               // blank from-pair
                                           "*MediaType Photo|* Quality Fast|",    // condition without keyword
                                           "*MediaType Photo||*Quality Normal* Ink"),
                         cdmtest::IndexedTextName{});

TEST_F(RuleKindTest, LinkValueLookupListsExactChoiceRulesBeforeAnyChoiceRules) {
    // The any-choice rule "*MediaType " comes first in the text but is expected last in the
    // result, so the order must come from the two lookup keys and not from the text alone.
    auto& plugin = source(
        "*QARNLinkValue: \"*MediaType ||*Border Off\"\n"
        "*QARNLinkValue: \"*MediaType Photo||*Quality High\"\n"
        "*QARNLinkValue: \"*MediaType Plain||*Quality Fast\"\n"
        "*QARNLinkValue: \"*MediaType Photo|*Ink Color|*Ink Photo\"\n");
    auto manager = CKAVULCPPDLinkValueAttributeManager::initWithPPDFileType(&plugin);
    ASSERT_TRUE(manager);
    // Two of the rules above share the key "MediaType,Photo", so a key has to lead to a list of
    // rules and not to a single one.
    EXPECT_TRUE(manager->isArrayAttributeInfoValue());

    auto values = [&](const char* keyword, const char* choice) {
        auto list = manager->ppdLinkValuesToKeyword(str(keyword).get(), str(choice).get());
        // A lookup without matches must still give a list, an empty one, because the loop below
        // walks it without a further check.
        EXPECT_TRUE(list);
        Strings out;
        for (CFTypeRef item : cf::items(list.get()))
            out.push_back(text(cf::as<CKAVULCPPDAttribute*>(item)->valueString()));
        return out;
    };
    // The key "MediaType,Photo" gives its two rules in text order, then the key "MediaType," adds
    // the Border rule. The rule for Plain stays out.
    EXPECT_EQ(values("MediaType", "Photo"),
              (Strings{"*MediaType Photo||*Quality High", "*MediaType Photo|*Ink Color|*Ink Photo",
                       "*MediaType ||*Border Off"}));
    // No rule names Glossy, so only the any-choice rule is left.
    EXPECT_EQ(values("MediaType", "Glossy"), (Strings{"*MediaType ||*Border Off"}));
    // An empty choice makes both keys "MediaType,": its rules come once.
    EXPECT_EQ(values("MediaType", ""), (Strings{"*MediaType ||*Border Off"}));
    // Quality occurs as a link but never as a from keyword, so it triggers nothing.
    EXPECT_EQ(values("Quality", "High"), Strings{});
}

TEST_F(RuleKindTest, LinkValueWithPreviousConditionParsesOneRecordPerLine) {
    // The value comes first and the spec second. The empty line between the two rule lines must
    // not turn into a record of its own.
    auto rule = make<CKAVULCPPDLinkValueWithPreviousConditionAttribute>(
        "*Quality Fast|*Quality Normal\n\n*Quality High*Ink Color|*Ink Photo*FinePreset", "MediaType,Photo");
    ASSERT_TRUE(rule);
    EXPECT_EQ(text(rule->keyword()), "MediaType");
    EXPECT_EQ(text(rule->choice()), "Photo");
    EXPECT_EQ(text(rule->attributeKeyword()), "MediaType,Photo");
    ASSERT_EQ(rule->valueConditionInfoCount(), 2u);
    CKAVULCLinkValueConditionInfo* second = rule->valueConditionInfoAtIndex(1);
    ASSERT_NE(second, nullptr);
    // The two conditions of the line are joined without a blank, so the "*" alone separates them.
    EXPECT_EQ(strings(second->conditionOptions()), (Strings{"Quality", "Ink"}));
    EXPECT_EQ(strings(second->conditionChoices()), (Strings{"High", "Color"}));
    EXPECT_EQ(strings(second->linkToKeywords()), (Strings{"Ink", "FinePreset"}));
    EXPECT_EQ(second->linkToItemCount(), 2u);
    EXPECT_FALSE(second->isLinkToPresetAtIndex(0));
    EXPECT_TRUE(second->isLinkToPresetAtIndex(1));
    // One field supplies both the links and the set values. The preset is in the dictionary too,
    // with an empty string as its value.
    EXPECT_EQ(pairs(second->setValueDictionary()), (Pairs{{"Ink", "Photo"}, {"FinePreset", ""}}));
    // Index 2 equals the count: a position past the end gives null.
    EXPECT_EQ(rule->valueConditionInfoAtIndex(2), nullptr);

    // The spec keeps its comma but has no choice, and the line has no condition. Both are valid,
    // and the choice reads as empty.
    auto anyChoice = make<CKAVULCPPDLinkValueWithPreviousConditionAttribute>("|*Ink Black", "Quality,");
    ASSERT_TRUE(anyChoice);
    EXPECT_EQ(text(anyChoice->choice()), "");
}

// The spec is the part between the attribute name and the colon, such as "MediaType,Photo"; the
// value is the quoted part.
struct MalformedPrevious {
    const char* spec;
    const char* value;
};

class LinkValueWithPreviousConditionMalformed : public RuleKindTest,
                                                public ::testing::WithParamInterface<MalformedPrevious> {};

TEST_P(LinkValueWithPreviousConditionMalformed, IsNotMade) {
    // The arguments are in the opposite order to the struct's fields. Both are plain C strings, so
    // the compiler would not notice if they were swapped.
    EXPECT_FALSE(make<CKAVULCPPDLinkValueWithPreviousConditionAttribute>(GetParam().value, GetParam().spec));
}

// The first two rows pair a good value with a bad spec, one without a choice and one with a second
// comma. The others have a good spec and a bad value: no "|", two of them, a bad line after a good
// one, and a blank after "*". The first two rows share a value, so the value alone could not give
// each test the distinct name that GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(SpecsAndLines, LinkValueWithPreviousConditionMalformed,
                         ::testing::Values(MalformedPrevious{"MediaType", "*Quality Fast|*Quality Normal"},
                                           MalformedPrevious{"MediaType,Photo,Glossy", "*Quality Fast|*Quality Normal"},
                                           MalformedPrevious{"MediaType,Photo", "*Quality Fast"},
                                           MalformedPrevious{"MediaType,Photo", "*Quality Fast|*Ink Photo|*Ink Color"},
                                           MalformedPrevious{"MediaType,Photo", "|*Ink Photo\n*Quality Fast"},
                                           MalformedPrevious{"MediaType,Photo", "* Quality Fast|*Ink Photo"}),
                         cdmtest::IndexedNameBy<&MalformedPrevious::value>{});

class LinkValueWithPreviousConditionLookup : public RuleKindTest {
protected:
    void SetUp() override {
        // Two rules share MediaType,Photo, with the rule for Quality between them, so a lookup has
        // to collect both and keep their text order.
        auto& plugin = source(
            "*QARNLinkValueWithPreviousCondition MediaType,Photo: \"*Quality Fast|*Quality Normal\n"
            "*Quality High*Ink Color|*Ink Photo\"\n"
            "*QARNLinkValueWithPreviousCondition Quality,: \"|*Ink Black\"\n"
            "*QARNLinkValueWithPreviousCondition MediaType,Photo: \"*Ink|*Border Off\"\n"
            "*QARNLinkValueWithPreviousCondition MediaType,Plain: \"|*Quality Fast\"\n");
        manager = CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::initWithPPDFileType(&plugin);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // manager without checking it again.
        ASSERT_TRUE(manager);
    }

    // The set values of each record found, one entry per record.
    std::vector<Pairs> found(const char* keyword, const char* choice, const Pairs& previous) {
        auto records = manager->linkValueConditionInfoForKeyword(str(keyword).get(), str(choice).get(),
                                                                 dictionary(previous).get());
        // A lookup that finds nothing is expected to give an empty list and not null.
        EXPECT_TRUE(records);
        std::vector<Pairs> out;
        for (CFTypeRef item : cf::items(records.get()))
            out.push_back(pairs(cf::as<CKAVULCLinkValueConditionInfo*>(item)->setValueDictionary()));
        return out;
    }

    cf::Ref<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager*> manager;
};

TEST_F(LinkValueWithPreviousConditionLookup, TakesTheFirstHoldingLineOfEachRule) {
    using Found = std::vector<Pairs>;
    // In the first rule the Fast line fails and the second line holds, as both Quality High and
    // Ink Color are set. The other rule adds its own record, so the result has one entry for each
    // rule that holds.
    EXPECT_EQ(found("MediaType", "Photo", {{"Quality", "High"}, {"Ink", "Color"}}),
              (Found{{{"Ink", "Photo"}}, {{"Border", "Off"}}}));
    // Fast satisfies the first line, which ends the search within that rule; the second rule is
    // still asked.
    EXPECT_EQ(found("MediaType", "Photo", {{"Quality", "Fast"}}),
              (Found{{{"Quality", "Normal"}}, {{"Border", "Off"}}}));
    // "*Ink" holds for any value of Ink, also none.
    EXPECT_EQ(found("MediaType", "Photo", {{"Quality", "Normal"}}), (Found{{{"Border", "Off"}}}));
    // There is no rule for Glossy and none for "MediaType,", so the list is empty.
    EXPECT_EQ(found("MediaType", "Glossy", {{"Quality", "Fast"}}), Found{});
    // "Quality," is found by the empty choice only: no fall-back to any choice.
    EXPECT_EQ(found("Quality", "", {}), (Found{{{"Ink", "Black"}}}));
    EXPECT_EQ(found("Quality", "High", {}), Found{});
}

TEST_F(LinkValueWithPreviousConditionLookup, KnowsItsTriggerKeywords) {
    // MediaType starts three of the four rules but is listed once, in order of first appearance.
    EXPECT_EQ(strings(manager->ppdAttributeKeywords()), (Strings{"MediaType", "Quality"}));
    EXPECT_TRUE(manager->isContainsKeyword(str("MediaType").get()));
    EXPECT_TRUE(manager->isContainsKeyword(str("Quality").get()));
    // Ink occurs only in conditions and links, and these do not make a keyword a trigger.
    EXPECT_FALSE(manager->isContainsKeyword(str("Ink").get()));
    EXPECT_FALSE(manager->isContainsKeyword(nullptr));
    // Counts the two rules for Photo; the rule for Plain has a key of its own.
    EXPECT_EQ(cf::count(manager->linkValueWithPreviousConditionAttributeForKeyword(str("MediaType").get(),
                                                                                   str("Photo").get())),
              2);
    // Without a rule this lookup gives null, whereas linkValueConditionInfoForKeyword gives an
    // empty list. Callers have to treat the two differently.
    EXPECT_EQ(manager->linkValueWithPreviousConditionAttributeForKeyword(str("Ink").get(), str("").get()), nullptr);
}

}  // namespace
