// UIConstraintTests.cpp - multi-option UI constraints (parse, skip test,
// index, force list) and current-value fixes.
#include "RuleValuesSupport.hpp"

#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"
#include "tests/harness/TestNames.hpp"

namespace {

using namespace rvtest;

// Parses rule values of the form "conditions|target" into rule objects, then checks how a manager
// collects such rules from plug-in text. The parameterized suites feed one value at a time to
// make<>, which gives an object on success and an empty result for a malformed value. The manager
// tests build a source from several attribute lines and check what is listed, what can be looked
// up by keyword and in which order. Constraint rules name one constrained option and choice and
// are indexed by that option. Current-value fixes name a list of keywords to hold and have no
// index.
struct ConstraintCase {
    const char* value;
    // The two lists run in parallel: entry i of the choices belongs to entry i of the options. A
    // condition without a choice holds an empty string at its place, so "*QARN_Medi
    // Photo\n*ColorModel" gives {"Photo", ""} and the indexes still match.
    Strings conditionOptions, conditionChoices;
    const char* keyword;
    // An empty string stands for a constrained keyword without a choice, as in "*ColorModel
    // Gray|*QARN_Bdls", which is still a valid rule.
    const char* choice;
    bool skipped;
};

class MultiUIConstraintParse : public RuleKindTest, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(MultiUIConstraintParse, GivesConditionsConstrainedPairAndSkip) {
    const ConstraintCase& c = GetParam();
    auto rule = make<CKAVULCPPDMultiUIConstraintAttribute>(c.value);
    // The assertion ends the case when the value did not parse, before the empty result would be
    // dereferenced below.
    ASSERT_TRUE(rule);
    EXPECT_EQ(strings(rule->conditionOptions()), c.conditionOptions);
    EXPECT_EQ(strings(rule->conditionChoices()), c.conditionChoices);
    EXPECT_EQ(text(rule->constraintKeyword()), c.keyword);
    // The rule reports its constrained option as its attribute keyword, not one of its conditions.
    // A fix rule has none, which goes with the missing index of its manager.
    EXPECT_EQ(text(rule->attributeKeyword()), c.keyword);
    EXPECT_EQ(text(rule->constraintChoice()), c.choice);
    EXPECT_EQ(rule->isSkip(), c.skipped);
}

// The rows fence in the skip flag from several sides. It is set for a single PageSize condition
// against QARN_PSrc, with choice A4 or with no choice. It is clear when the choice is Custom, when
// ColorModel is a second condition, when there is no condition, and when the constrained option is
// QARN_Medi instead. A newline separates conditions just as a space does.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, MultiUIConstraintParse,
    ::testing::Values(ConstraintCase{"*QARN_Medi Photo *ColorModel Gray|*QARN_Bdls 1",
                                     {"QARN_Medi", "ColorModel"},
                                     {"Photo", "Gray"},
                                     "QARN_Bdls",
                                     "1",
                                     false},
                      ConstraintCase{"*QARN_Medi Photo\n*ColorModel|*Duplex DuplexTumble",
                                     {"QARN_Medi", "ColorModel"},
                                     {"Photo", ""},
                                     "Duplex",
                                     "DuplexTumble",
                                     false},
                      ConstraintCase{"|*Duplex DuplexTumble", {}, {}, "Duplex", "DuplexTumble", false},
                      ConstraintCase{"*PageSize A4|*QARN_PSrc 2", {"PageSize"}, {"A4"}, "QARN_PSrc", "2", true},
                      ConstraintCase{
                          "*PageSize Custom|*QARN_PSrc 2", {"PageSize"}, {"Custom"}, "QARN_PSrc", "2", false},
                      ConstraintCase{"*ColorModel Gray *PageSize A4|*QARN_PSrc 2",
                                     {"ColorModel", "PageSize"},
                                     {"Gray", "A4"},
                                     "QARN_PSrc",
                                     "2",
                                     false},
                      ConstraintCase{"*PageSize|*QARN_PSrc 2", {"PageSize"}, {""}, "QARN_PSrc", "2", true},
                      ConstraintCase{"|*QARN_PSrc 2", {}, {}, "QARN_PSrc", "2", false},
                      ConstraintCase{"*PageSize A4|*QARN_Medi 2", {"PageSize"}, {"A4"}, "QARN_Medi", "2", false},
                      ConstraintCase{"*ColorModel Gray|*QARN_Bdls", {"ColorModel"}, {"Gray"}, "QARN_Bdls", "", false}),
                         cdmtest::IndexedNameBy<&ConstraintCase::value>{});

class MultiUIConstraintMalformed : public RuleKindTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MultiUIConstraintMalformed, IsNotMade) { EXPECT_FALSE(make<CKAVULCPPDMultiUIConstraintAttribute>(GetParam())); }

// Exactly one bar is expected, so a value with none and a value with two both fail. The
// constrained side has to name a keyword, and a star followed by a space names none.
INSTANTIATE_TEST_SUITE_P(Values, MultiUIConstraintMalformed,
                         ::testing::Values("*QARN_Medi Photo", "*ColorModel Gray|*QARN_Bdls 1|*Duplex",
                                           "*QARN_Medi CD|",          // no constrained keyword
                                           "*QARN_Medi CD| \n",       // blank pair
                                           "* QARN_Medi CD|*Duplex None", ""),
                         cdmtest::IndexedTextName{});

// Five lines go in and four rules are listed, because "*PageSize A4|*QARN_PSrc 2" is a skipped
// rule and is dropped while the list is built. The Custom variant for the same keyword stays.
TEST_F(RuleKindTest, MultiUIConstraintsAreListedByConstrainedKeywordWithoutSkippedOnes) {
    auto& plugin = source(
        "*QARNUIConstraint: \"*QARN_Medi Photo|*Duplex DuplexTumble\"\n"
        "*QARNUIConstraint: \"*PageSize A4|*QARN_PSrc 2\"\n"
        "*QARNUIConstraint: \"|*Duplex DuplexNoTumble\"\n"
        "*QARNUIConstraint: \"*PageSize Custom|*QARN_PSrc 2\"\n"
        "*QARNUIConstraint: \"|*QARN_Bdls\"\n");
    auto manager = CKAVULCPPDMultiUIConstraintAttributeManager::initWithPPDFileType(&plugin);
    ASSERT_TRUE(manager);
    EXPECT_TRUE(manager->isArrayAttributeInfoValue());
    EXPECT_EQ(cf::count(manager->ppdAttributes()), 4);
    // The choices are gathered in the order the lookup gives them, so the comparison also proves
    // that rules sharing a keyword keep their order in the text, with or without a condition.
    Strings duplex;
    for (CFTypeRef item : cf::items(manager->ppdUIConstraintsToKeyword(str("Duplex").get())))
        duplex.push_back(text(cf::as<CKAVULCPPDMultiUIConstraintAttribute*>(item)->constraintChoice()));
    EXPECT_EQ(duplex, (Strings{"DuplexTumble", "DuplexNoTumble"}));
    // Two lines constrain QARN_PSrc; one of them is skipped, so a count of 1 shows that the index
    // leaves it out as well as the full list.
    ASSERT_EQ(cf::count(manager->ppdUIConstraintsToKeyword(str("QARN_PSrc").get())), 1);
    EXPECT_EQ(
        text(
            cf::at<CKAVULCPPDAttribute*>(manager->ppdUIConstraintsToKeyword(str("QARN_PSrc").get()), 0)->valueString()),
        "*PageSize Custom|*QARN_PSrc 2");
    // QARN_Medi occurs as a condition only, and conditions are not index keys, so the lookup gives
    // null and not an empty array.
    EXPECT_EQ(manager->ppdUIConstraintsToKeyword(str("QARN_Medi").get()), nullptr);
    // Rules without conditions always apply and form the force list as "keyword,choice". The comma
    // stays when the choice is empty, so "|*QARN_Bdls" becomes "QARN_Bdls,".
    EXPECT_EQ(strings(manager->forceConstraintInfos()), (Strings{"Duplex,DuplexNoTumble", "QARN_Bdls,"}));
}

TEST_F(RuleKindTest, MultiUIConstraintManagerOfASourceWithoutConstraintsIsEmpty) {
    auto manager = CKAVULCPPDMultiUIConstraintAttributeManager::initWithPPDFileType(&source("*Other: \"x\"\n"));
    ASSERT_TRUE(manager);
    EXPECT_EQ(cf::count(manager->ppdAttributes()), 0);
    // Callers see two kinds of nothing: the force list is an existing array with no entries, while
    // a keyword without constraints gives null.
    ASSERT_NE(manager->forceConstraintInfos(), nullptr);
    EXPECT_EQ(cf::count(manager->forceConstraintInfos()), 0);
    EXPECT_EQ(manager->ppdUIConstraintsToKeyword(str("Duplex").get()), nullptr);
}

struct FixCase {
    const char* value;
    // Conditions are paired by index as in the constraint rules. The keywords come from the right
    // of the bar and carry no choices.
    Strings conditionOptions, conditionChoices, keywords;
};

class CurrentValueFixParse : public RuleKindTest, public ::testing::WithParamInterface<FixCase> {};

TEST_P(CurrentValueFixParse, GivesConditionsAndKeywordsToHold) {
    auto rule = make<CKAVULCPPDUICurrentValueFixAttribute>(GetParam().value);
    ASSERT_TRUE(rule);
    EXPECT_EQ(strings(rule->conditionOptions()), GetParam().conditionOptions);
    EXPECT_EQ(strings(rule->conditionChoices()), GetParam().conditionChoices);
    EXPECT_EQ(strings(rule->uiFixValueKeywordArray()), GetParam().keywords);
    // A fix may hold several keywords at once, so there is no single one to report as its own.
    EXPECT_EQ(rule->attributeKeyword(), nullptr);
}

// Unlike a constraint, a fix may have nothing after the bar and then holds an empty keyword list.
// In "|  *PageSize   QARN_PSrc " the runs of spaces are ignored and the star is optional, giving
// PageSize and QARN_PSrc.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, CurrentValueFixParse,
    ::testing::Values(FixCase{"*QARN_Medi CD|*PageSize *QARN_PSrc", {"QARN_Medi"}, {"CD"}, {"PageSize", "QARN_PSrc"}},
                      FixCase{"|*ColorModel", {}, {}, {"ColorModel"}},
                      FixCase{"*QARN_Medi CD|", {"QARN_Medi"}, {"CD"}, {}},
                      FixCase{"|  *PageSize   QARN_PSrc ", {}, {}, {"PageSize", "QARN_PSrc"}}),
                         cdmtest::IndexedNameBy<&FixCase::value>{});

class CurrentValueFixMalformed : public RuleKindTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CurrentValueFixMalformed, IsNotMade) { EXPECT_FALSE(make<CKAVULCPPDUICurrentValueFixAttribute>(GetParam())); }

// The bar is required even though either side of it may be empty, and a second bar is refused
// rather than read as a further list.
INSTANTIATE_TEST_SUITE_P(Values, CurrentValueFixMalformed,
                         ::testing::Values("*QARN_Medi CD *PageSize", "|*PageSize|*QARN_PSrc",
                                           "* QARN_Medi CD|*PageSize", ""),
                         cdmtest::IndexedTextName{});

TEST_F(RuleKindTest, CurrentValueFixesHaveNoIndexAndKeepFileOrder) {
    auto& plugin = source(
        "*QARNUICurrentValueFix: \"*QARN_Medi CD|*PageSize *QARN_PSrc\"\n"
        "*QARNUICurrentValueFix: \"|*ColorModel\"\n");
    auto manager = CKAVULCPPDUICurrentValueFixAttributeManager::initWithPPDFileType(&plugin);
    ASSERT_TRUE(manager);
    Strings firstKeywords;
    // Taking element 0 requires that each fix in the source text has at least one keyword; a line
    // such as "*QARN_Medi CD|" would leave nothing to index here.
    for (CFTypeRef item : cf::items(manager->ppdUICurrentValueFixAttributes()))
        firstKeywords.push_back(
            strings(cf::as<CKAVULCPPDUICurrentValueFixAttribute*>(item)->uiFixValueKeywordArray())[0]);
    EXPECT_EQ(firstKeywords, (Strings{"PageSize", "ColorModel"}));
    // ColorModel is the first keyword of the second fix, and the lookup still gives null: fixes
    // are reached through the ordered list.
    EXPECT_EQ(manager->ppdAttributeForKeyword(str("ColorModel").get()), nullptr);
}

}  // namespace
