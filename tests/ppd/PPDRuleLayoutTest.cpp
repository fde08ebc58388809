// PPDRuleLayoutTest.cpp - the maker's rules in a PPD written with a closing
// quote on a line of its own and indented lines: libcups keeps those line
// feeds and blanks in the value, and the rules still name their options and
// choices.
#include "PPDTestSupport.hpp"

#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

#include <gtest/gtest.h>

using namespace ppdtest;

namespace {

// Feeds three kinds of rule with stray line feeds and indentation through the PPD reader, then
// checks the parsed keywords and choices exactly. Each rule kind is reached through its own
// manager on the opened PPD, and this helper flattens the returned arrays for comparison. A line
// feed or blank left on a keyword or choice would break a lookup or an equality check.
std::vector<std::string> strings(CFArrayRef list) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(list)) out.push_back(utf8(cf::as<CFStringRef>(item)));
    return out;
}

TEST(PPDRuleLayout, ClosingQuoteOnItsOwnLine) {
    // Each value breaks elsewhere: between two conditions, before the closing quote, and right
    // after a bar.
    const std::string rules =
        "*QARNUIConstraint: \"*QARN_Medi 2\n"
        "   *QARN_ColorMode Mono|*QARN_Bdls 1\n"
        "\"\n"
        "*QARNUICurrentValueFix: \"*QARN_Medi 3|*PageSize *QARN_PSrc\n"
        "\"\n"
        "*QARNConstrainedValue: \"*QARN_Medi 2|*QARN_Qual High|\n"
        "  *QARN_Bdls 0\n"
        "  \"\n";
    TempFolder folder;
    auto ppd = openByPath(folder.write("layout.ppd", ppdText(rules)));
    ASSERT_TRUE(ppd);

    auto* constraints =
        cf::as<CKAVULCPPDMultiUIConstraintAttributeManager*>(ppd->ppdMultiUIConstraintAttributeManager());
    ASSERT_NE(constraints, nullptr);
    // The constraint is filed under the keyword after the bar, QARN_Bdls with choice 1. The two
    // conditions before it become parallel arrays: index 0 is QARN_Medi with 2, index 1 is
    // QARN_ColorMode with Mono.
    auto* borderless = cf::at<CKAVULCPPDMultiUIConstraintAttribute*>(
        constraints->ppdUIConstraintsToKeyword(str("QARN_Bdls").get()), 0);
    ASSERT_NE(borderless, nullptr);
    EXPECT_EQ(utf8(borderless->constraintChoice()), "1");
    EXPECT_EQ(strings(borderless->conditionOptions()), (std::vector<std::string>{"QARN_Medi", "QARN_ColorMode"}));
    EXPECT_EQ(strings(borderless->conditionChoices()), (std::vector<std::string>{"2", "Mono"}));

    auto* fixes = cf::as<CKAVULCPPDUICurrentValueFixAttributeManager*>(ppd->ppdUICurrentValueFixAttributeManager());
    ASSERT_NE(fixes, nullptr);
    auto* fix = cf::at<CKAVULCPPDUICurrentValueFixAttribute*>(fixes->ppdUICurrentValueFixAttributes(), 0);
    ASSERT_NE(fix, nullptr);
    // QARN_PSrc is the last word before the line feed, so it must come out without it.
    EXPECT_EQ(strings(fix->uiFixValueKeywordArray()), (std::vector<std::string>{"PageSize", "QARN_PSrc"}));

    auto* constrained = cf::as<CKAVULCPPDConstrainedValueAttributeManager*>(ppd->ppdConstrainedValueAttributeManager());
    ASSERT_NE(constrained, nullptr);
    // Filed under the middle part, QARN_Qual with High. The part after the second bar becomes a
    // linked value, QARN_Bdls to 0, despite the line feeds and blanks around it.
    auto* quality = cf::at<CKAVULCPPDConstrainedValueAttribute*>(
        constrained->ppdConstrainedValuesToKeyword(str("QARN_Qual").get()), 0);
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(utf8(quality->constrainedValueChoice()), "High");
    const CFTypeRef borderlessValue = CFDictionaryGetValue(quality->constrainedLinkValues(), str("QARN_Bdls").get());
    EXPECT_EQ(utf8(cf::as<CFStringRef>(borderlessValue)), "0");
}

}  // namespace
