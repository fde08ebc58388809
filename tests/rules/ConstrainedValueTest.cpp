// ConstrainedValueTests.cpp - constrained values: the three fields, the
// extra values and the list per constrained keyword.
#include "RuleValuesSupport.hpp"

#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "tests/harness/TestNames.hpp"

namespace {

using namespace rvtest;

// A value has three fields parted by bars: the conditions, the constrained keyword with its
// fallback choice, and extra values to set. The members hold what each field should parse to.
struct ConstrainedCase {
    const char* value;
    Strings conditionOptions, conditionChoices;
    const char* keyword;
    const char* choice;
    Pairs linkValues;
};

class ConstrainedValueParse : public RuleKindTest, public ::testing::WithParamInterface<ConstrainedCase> {};

// The index key must equal the constrained keyword from the middle field, since these attributes
// have no spec to be indexed by.
TEST_P(ConstrainedValueParse, GivesConditionsFallbackAndExtraValues) {
    const ConstrainedCase& c = GetParam();
    auto rule = make<CKAVULCPPDConstrainedValueAttribute>(c.value);
    ASSERT_TRUE(rule);
    EXPECT_EQ(strings(rule->conditionOptions()), c.conditionOptions);
    EXPECT_EQ(strings(rule->conditionChoices()), c.conditionChoices);
    EXPECT_EQ(text(rule->constrainedValueKeyword()), c.keyword);
    EXPECT_EQ(text(rule->attributeKeyword()), c.keyword);
    EXPECT_EQ(text(rule->constrainedValueChoice()), c.choice);
    EXPECT_EQ(pairs(rule->constrainedLinkValues()), c.linkValues);
}

// Any of the three parts may lack its text: no conditions, an empty fallback or no extra values.
// Of "Normal Extra" just the first word is taken. When "*Ink Black*Ink Color" names Ink twice the
// last value wins. In the last case Border on the new line counts, but the "*Ink Color" after a
// space does not replace Black.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, ConstrainedValueParse,
    ::testing::Values(ConstrainedCase{"*MediaType Plain|*Quality Normal|*Ink Black",
                                      {"MediaType"},
                                      {"Plain"},
                                      "Quality",
                                      "Normal",
                                      {{"Ink", "Black"}}},
                      ConstrainedCase{"|*Quality Fast|", {}, {}, "Quality", "Fast", {}},
                      ConstrainedCase{"*MediaType Photo*Ink|*Quality High|*Ink Photo*Border Off",
                                      {"MediaType", "Ink"},
                                      {"Photo", ""},
                                      "Quality",
                                      "High",
                                      {{"Ink", "Photo"}, {"Border", "Off"}}},
                      ConstrainedCase{"|*Quality|", {}, {}, "Quality", "", {}},
                      ConstrainedCase{"|*Quality Normal Extra|", {}, {}, "Quality", "Normal", {}},
                      ConstrainedCase{
                          "|*Quality Normal|*Ink Black*Ink Color", {}, {}, "Quality", "Normal", {{"Ink", "Color"}}},
                      ConstrainedCase{"|*Quality Normal|*Ink Black\n*Border Off *Ink Color",
                                      {},
                                      {},
                                      "Quality",
                                      "Normal",
                                      {{"Ink", "Black"}, {"Border", "Off"}}}),
                         cdmtest::IndexedNameBy<&ConstrainedCase::value>{});

class ConstrainedValueMalformed : public RuleKindTest, public ::testing::WithParamInterface<const char*> {};

// A malformed value gives no attribute at all, not one with some fields left empty.
TEST_P(ConstrainedValueMalformed, IsNotMade) { EXPECT_FALSE(make<CKAVULCPPDConstrainedValueAttribute>(GetParam())); }

// Exactly two bars are needed, so a value without extra values must still end in one; one bar or
// three are rejected. The middle field must name a keyword, and a star followed by a space is
// refused in the extra values too.
INSTANTIATE_TEST_SUITE_P(Values, ConstrainedValueMalformed,
                         ::testing::Values("*MediaType Plain|*Quality Normal",
                                           "*MediaType Plain|*Quality Normal|*Ink Black|*Border Off",
                                           "*MediaType Plain||*Ink Black",        // no constrained keyword
                                           "*MediaType Plain| \t |",             // blank pair
                                           "|*Quality Normal|* Ink Black", ""),
                         cdmtest::IndexedTextName{});

// Two of the three lines constrain Quality, and the test expects both under that key.
TEST_F(RuleKindTest, ConstrainedValuesAreListedPerKeywordInFileOrder) {
    auto& plugin = source(
        "*QARNConstrainedValue: \"*MediaType Plain|*Quality Normal|\"\n"
        "*QARNConstrainedValue: \"|*Ink Black|\"\n"
        "*QARNConstrainedValue: \"|*Quality Fast|*Ink Black\"\n");
    auto manager = CKAVULCPPDConstrainedValueAttributeManager::initWithPPDFileType(&plugin);
    ASSERT_TRUE(manager);
    // This makes the index keep an array per keyword, so a later line does not replace an earlier
    // one.
    EXPECT_TRUE(manager->isArrayAttributeInfoValue());
    Strings fallbacks;
    for (CFTypeRef item : cf::items(manager->ppdConstrainedValuesToKeyword(str("Quality").get())))
        fallbacks.push_back(text(cf::as<CKAVULCPPDConstrainedValueAttribute*>(item)->constrainedValueChoice()));
    // File order is kept: Normal comes from the first line and Fast from the third.
    EXPECT_EQ(fallbacks, (Strings{"Normal", "Fast"}));
    // The third line sets Ink as an extra value but does not constrain it, so Ink lists just the
    // second line.
    EXPECT_EQ(cf::count(manager->ppdConstrainedValuesToKeyword(str("Ink").get())), 1);
    // A keyword that no line constrains gives null, not an empty list.
    EXPECT_EQ(manager->ppdConstrainedValuesToKeyword(str("Border").get()), nullptr);
}

}  // namespace
