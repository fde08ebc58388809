// MalformedKindsTests.cpp - one malformed attribute leaves only its own
// kind without a manager; building a manager stays linear in its attributes.
#include "RuleValuesSupport.hpp"

#include "rules/CKAVULCPPDConditionValueAttributeManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttributeManager.hpp"
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"
#include "tests/harness/TestNames.hpp"

#include <chrono>

namespace {

using namespace rvtest;

// One valid line of each kind, in the plug-in file's syntax.
constexpr const char* kValidLines =
    "*QARNLinkValue: \"*MediaType Photo|*Quality Fast|*Quality Normal\"\n"
    "*QARNLinkValueWithPreviousCondition MediaType,Photo: \"*Quality Fast|*Quality Normal\"\n"
    "*QARNConditionValue Quality,2: \"*MediaType Photo|High\"\n"
    "*QARNConstrainedValue: \"*MediaType Plain|*Quality Normal|*Ink Black\"\n"
    "*QARNUIConstraint: \"*QARN_Medi Photo|*QARN_Bdls 1\"\n"
    "*QARNUICurrentValueFix: \"*QARN_Medi CD|*PageSize *QARN_PSrc\"\n"
    "*QARNPresetKeywordOrder Photo: \"*QARN_Medi\"\n"
    "*QARNPreset Photo,Glossy: \"*Quality High\"\n";

// The values index the vector that built() returns, so their order must match its list: kFix is 5,
// and the current value fix manager is the sixth entry there. A new kind needs the same place in
// both, before kKindCount, which gives the size of the expected vectors.
enum Kind { kLink, kPrevious, kCondition, kConstrained, kConstraint, kFix, kPreset, kKindCount };

// Which managers the source gives, by kind.
std::vector<bool> built(CKAVULCAttributeDataType* source) {
    // Each manager is made from the source, turned into true or false and released again, so every
    // call builds all seven anew. An empty reference counts as false.
    return {bool(CKAVULCPPDLinkValueAttributeManager::initWithPPDFileType(source)),
            bool(CKAVULCPPDLinkValueWithPreviousConditionAttributeManager::initWithPPDFileType(source)),
            bool(CKAVULCPPDConditionValueAttributeManager::initWithPPDFileType(source)),
            bool(CKAVULCPPDConstrainedValueAttributeManager::initWithPPDFileType(source)),
            bool(CKAVULCPPDMultiUIConstraintAttributeManager::initWithPPDFileType(source)),
            bool(CKAVULCPPDUICurrentValueFixAttributeManager::initWithPPDFileType(source)),
            bool(CKAVULCPPDPresetAttributeManager::initWithPPDFileType(source))};
}

// The line is kept without its line break, which the test adds, so that it can also serve in the
// test name and in the failure message.
struct MalformedCase {
    Kind kind;
    const char* line;
};

// Joins the fixture, which supplies source(), with the parameter that carries one malformed line.
class MalformedAttribute : public RuleKindTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedAttribute, LeavesOnlyItsOwnKindWithoutManager) {
    std::vector<bool> expected(kKindCount, true);
    // The valid lines are tried alone first. Any manager missing in the second check is then due
    // to the added line and not to the shared text.
    EXPECT_EQ(built(&source(kValidLines)), expected);
    expected[GetParam().kind] = false;
    // The bad line follows a valid line of the same kind, so this also shows that one refused
    // attribute costs the whole manager, even though its other lines parse.
    EXPECT_EQ(built(&source(std::string(kValidLines) + GetParam().line + "\n")), expected) << GetParam().line;
}

// Most kinds get two lines that break in different ways. For the link kind, the first has two
// parts between bars where the valid line has three, and the second has three parts but nothing
// before the first bar. The test names are formed from the line member.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MalformedAttribute,
    ::testing::Values(MalformedCase{kLink, "*QARNLinkValue: \"*MediaType Photo|*Quality Fast\""},
                      MalformedCase{kLink, "*QARNLinkValue: \"|*Quality Fast|*Quality Normal\""},
                      MalformedCase{kPrevious, "*QARNLinkValueWithPreviousCondition MediaType: \"|*Quality Normal\""},
                      MalformedCase{kPrevious,
                                    "*QARNLinkValueWithPreviousCondition A,B: \"|*Ink Black\n*Quality Fast\""},
                      MalformedCase{kCondition, "*QARNConditionValue Ink: \"*ColorMode Mono\""},
                      MalformedCase{kCondition, "*QARNConditionValue Ink: \"* ColorMode Mono|Black\""},
                      MalformedCase{kConstrained, "*QARNConstrainedValue: \"*MediaType Plain||*Ink Black\""},
                      MalformedCase{kConstrained, "*QARNConstrainedValue: \"|*Quality Normal|*Ink Black|\""},
                      MalformedCase{kConstraint, "*QARNUIConstraint: \"*QARN_Medi Photo\""},
                      MalformedCase{kConstraint, "*QARNUIConstraint: \"*QARN_Medi Photo|\""},
                      MalformedCase{kFix, "*QARNUICurrentValueFix: \"*QARN_Medi CD *PageSize\""},
                      MalformedCase{kPreset, "*QARNPreset Photo: \"*Quality High* Ink Photo\""}),
                         cdmtest::IndexedNameBy<&MalformedCase::line>{});

// A kind without any lines still gets a manager, an empty one. A missing manager therefore means
// that a line was refused, not that there was nothing to read.
TEST_F(RuleKindTest, ASourceWithoutRulesGivesEmptyManagers) {
    auto& empty = source("*Other: \"value\"\n");
    EXPECT_EQ(built(&empty), std::vector<bool>(kKindCount, true));
    auto links = CKAVULCPPDLinkValueAttributeManager::initWithPPDFileType(&empty);
    EXPECT_EQ(cf::count(links->ppdAttributes()), 0);
    EXPECT_EQ(cf::count(links->ppdLinkValuesToKeyword(str("MediaType").get(), str("Photo").get()).get()), 0);
}

// Loads n rules of every kind, all under a few keys; answers the seconds.
double loadSeconds(RuleKindTest& test, CKAVULCAttributeDataType* source) {
    // The clock is a steady one, so a change of the system time cannot distort the span. The span
    // covers building the seven managers; the source() calls are made by the test beforehand.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(built(source), std::vector<bool>(kKindCount, true));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string manyRules(int n) {
    std::string text;
    // Each round adds seven lines, one for each kind. Link, condition and constrained rules share
    // seven keys through i % 7, so their lists under one key grow long. The previous-condition,
    // constraint and preset lines carry i itself, so their distinct entries grow with n. Round 8,
    // for example, gives M1, Key8, Q1, D8 and P8.
    for (int i = 0; i < n; ++i) {
        const std::string k = std::to_string(i % 7);
        text += "*QARNLinkValue: \"*MediaType M" + k + "||*Quality Q\"\n";
        text += "*QARNLinkValueWithPreviousCondition Key" + std::to_string(i) + ",C: \"|*Ink I\"\n";
        text += "*QARNConditionValue Q" + k + ": \"|C\"\n";
        text += "*QARNConstrainedValue: \"|*Quality Q" + k + "|\"\n";
        // Nothing stands before the bar, so the constraint has no condition, and the changing
        // choice makes each one a separate entry.
        text += "*QARNUIConstraint: \"|*Duplex D" + std::to_string(i) + "\"\n";
        text += "*QARNUICurrentValueFix: \"|*PageSize\"\n";
        text += "*QARNPreset P" + std::to_string(i) + ": \"*Quality Q\"\n";
    }
    return text;
}

// Many rules, many distinct trigger keywords and force entries: eight times
// the rules may not take far more than eight times as long.
TEST_F(RuleKindTest, BuildingManagersIsLinearInTheirAttributes) {
    auto& small = source(manyRules(1000));
    auto& large = source(manyRules(8000));
    loadSeconds(*this, &small);  // warm-up
    // The small source is built once before this measurement, so that first-use costs do not
    // inflate the small time and loosen the limit.
    const double smallTime = loadSeconds(*this, &small);
    const double largeTime = loadSeconds(*this, &large);
    // Eight times the rules should take about 8 times as long, and quadratic work about 64 times;
    // the limit of 24 lies between the two. The 0.05 s absorbs timer noise in short runs. With
    // 0.01 s for the small source the limit is 0.29 s, where linear work needs about 0.08 s and
    // quadratic about 0.64 s.
    EXPECT_LT(largeTime, smallTime * 24 + 0.05) << smallTime << " s, then " << largeTime << " s";
}

}  // namespace
