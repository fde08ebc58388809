// What-if ranges and constraint conditions on the sample model with
// constraint lines of each case.
#include "engine/RuleEngineTestSupport.hpp"

namespace dm_test {
namespace {

using Strings = std::vector<std::string>;

// Keeps the array's order, so the comparisons built on it check the order of choices and
// conditions as well as their content.
Strings strings(CFArrayRef a) {
    Strings out;
    for (CFTypeRef item : cf::items(a)) out.push_back(text(cf::as<CFStringRef>(item)));
    return out;
}

// One what-if question: which choices of key remain if condition held. Empty ppdLines or
// pluginLines leave that source as the sample has it, and expected lists the remaining choices in
// range order.
struct SpecRangeCase {
    const char* name;
    std::string ppdLines;
    std::string pluginLines;
    const char* key;
    std::pair<const char*, const char*> condition;
    Strings expected;
};

class WhatIfRanges : public RuleEngineTest, public ::testing::WithParamInterface<SpecRangeCase> {};

// Rules are appended before make, so the engine that make builds starts with them in its PPD or
// plug-in.
TEST_P(WhatIfRanges, LeaveTheChoicesTheConstraintsAllow) {
    const SpecRangeCase& c = GetParam();
    if (!c.ppdLines.empty()) appendToPPD(c.ppdLines);
    if (!c.pluginLines.empty()) appendToPlugin(c.pluginLines);
    // Client kind 2 decides the client-info cases below: a pair of QARNClientInfo 2 matches this
    // engine, while a pair naming 1 does not.
    make(2);
    // The empty strings are placeholders: values looks up the keywords it is given and returns
    // them with what the engine holds now. The snapshot is taken before the question so that it
    // can be compared afterwards.
    const auto valuesBefore = values({{"QARN_exmg", ""}, {"QARN_DSPr", ""}, {"QARN_Medi", ""}});
    const auto rangeBefore = strings(dm_->dataRangeForKeyword(str(c.key).get()).get());
    cf::Ref<CFArrayRef> range;
    ASSERT_EQ(dm_->dataSpecRangeForKey(str(c.key).get(), str(c.condition.first).get(), str(c.condition.second).get(),
                                       range),
              kNoErr);
    EXPECT_EQ(strings(range.get()), c.expected);
    // The condition is hypothetical. Asking about it must change neither a current value nor the
    // stored range of the keyword, otherwise a client that merely probes a choice would disturb
    // the settings.
    EXPECT_EQ(values(valuesBefore), valuesBefore);
    EXPECT_EQ(strings(dm_->dataRangeForKeyword(str(c.key).get()).get()), rangeBefore);
}

// The multi-option cases start from exmg's choices 0, 1 and 2. A rule "DryingTime 15|exmg 1" asked
// with drying time 15 takes out 1 and leaves 0 and 2. With Bdls 1 as a second condition the rule
// is ignored and the three choices stay. With QARNClientInfo 2 directly after the drying time it
// counts again, even with Bdls 1 third, but the same two pairs in reverse order do not count.
const SpecRangeCase kSpecRangeCases[] = {
    // The system data conditions of the sample take 15 s out of the all list.
    {"KeywordWithoutConstraintsKeepsItsAllList", "", "", "QARN_DryingTime", {"QARN_Medi", "2"}, {"0", "5", "30"}},
    {"PPDConstraintOfTheCondition", "", "", "QARN_DSPr", {"QARN_Medi", "20"}, {"Off"}},
    {"PPDConstraintOfAnotherChoice", "", "", "QARN_DSPr", {"QARN_Medi", "1"}, {"Off", "On"}},
    {"PPDConstraintWithoutChoiceEmptiesTheRange", "*UIConstraints: *QARN_Medi 3 *QARN_PaperThickness", "",
     "QARN_PaperThickness", {"QARN_Medi", "3"}, {}},
    // The plug-in's constraint without conditions stays out: exmg 0 remains.
    {"MultiOptionRuleOfTheConditionAlone", "", "*QARNUIConstraint: \"*QARN_DryingTime 15|*QARN_exmg 1\"", "QARN_exmg",
     {"QARN_DryingTime", "15"}, {"0", "2"}},
    {"MultiOptionRuleOfThePPD", "*QARNUIConstraint: \"*QARN_DryingTime 15|*QARN_exmg 2\"", "", "QARN_exmg",
     {"QARN_DryingTime", "15"}, {"0", "1"}},
    {"MultiOptionRuleWithAnOrdinaryPairDoesNotCount", "",
     "*QARNUIConstraint: \"*QARN_DryingTime 15 *QARN_Bdls 1|*QARN_exmg 1\"", "QARN_exmg", {"QARN_DryingTime", "15"},
     {"0", "1", "2"}},
    {"MultiOptionRuleWithTheClientKindCountsWhateverAThirdPairSays", "",
     "*QARNUIConstraint: \"*QARN_DryingTime 15 *QARNClientInfo 2 *QARN_Bdls 1|*QARN_exmg 1\"", "QARN_exmg",
     {"QARN_DryingTime", "15"}, {"0", "2"}},
    {"MultiOptionRuleOfAnotherClientKind", "", "*QARNUIConstraint: \"*QARN_DryingTime 15 *QARNClientInfo 1|*QARN_exmg 1\"",
     "QARN_exmg", {"QARN_DryingTime", "15"}, {"0", "1", "2"}},
    {"ClientKindAsTheFirstPairDoesNotCount", "",
     "*QARNUIConstraint: \"*QARNClientInfo 2 *QARN_DryingTime 15|*QARN_exmg 1\"", "QARN_exmg",
     {"QARN_DryingTime", "15"}, {"0", "1", "2"}},
    {"MultiOptionRuleWithoutChoiceEmptiesTheRange", "", "*QARNUIConstraint: \"*QARN_DryingTime 15|*QARN_exmg\"",
     "QARN_exmg", {"QARN_DryingTime", "15"}, {}},
};

// The case name becomes part of the test name, so it has to be unique in the table and made of
// letters, digits and underscores; GoogleTest rejects others.
INSTANTIATE_TEST_SUITE_P(Cases, WhatIfRanges, ::testing::ValuesIn(kSpecRangeCases),
                         [](const ::testing::TestParamInfo<SpecRangeCase>& info) {
                             return std::string(info.param.name);
                         });

// Each condition as its keyword and choice lists.
using Condition = std::pair<Strings, Strings>;

// The two lists of a condition run in parallel: keyword i belongs to choice i. {PageSize,
// QARN_PSrc} with {Custom, 2} therefore means custom size and source 2 together.
std::vector<Condition> conditionsOf(CFArrayRef conditions) {
    std::vector<Condition> out;
    for (CFTypeRef item : cf::items(conditions)) {
        auto d = cf::as<CFDictionaryRef>(item);
        out.emplace_back(strings(cf::get<CFArrayRef>(d, str("keywords").get())),
                         strings(cf::get<CFArrayRef>(d, str("choices").get())));
    }
    return out;
}

TEST_F(RuleEngineTest, ConstraintConditionsOfEverySourceInOrder) {
    // One rule that must be found and one that must not, for the PPD's share of the answer: both
    // name the custom size, but the second constrains another feed source.
    appendToPPD("*UIConstraints: *PageSize Custom *QARN_FdSo\n"
                "*QARNUIConstraint: \"*QARN_Medi 2 *PageSize Custom|*QARN_FdSo 4\"");
    // The plug-in's share: a rule that matches outright, one with no constrained choice, and one
    // whose page size differs. The question below names no paper source or client kind, yet the
    // rules that carry such extra pairs are still returned with them.
    appendToPlugin("*QARNUIConstraint: \"*PageSize Custom *QARN_PSrc 2|*QARN_FdSo 2\"\n"
                   "*QARNUIConstraint: \"*PageSize Custom *QARNClientInfo 1|*QARN_FdSo\"\n"
                   "*QARNUIConstraint: \"*PageSize A4|*QARN_FdSo 2\"");
    make();
    cf::Ref<CFArrayRef> conditions;
    // Asks what stands against feed source 2 when the page size is custom. The expected order is
    // the PPD's constraint first, then the plug-in's in the order they were appended.
    ASSERT_EQ(dm_->constraintConditionsForKey(str("QARN_FdSo").get(), str("2").get(), str("PageSize").get(),
                                              str("Custom").get(), conditions),
              kNoErr);
    // The rule on feed source 4 says nothing of 2; the one on A4 does not
    // name the custom size. The empty constrained choice counts for every
    // choice; the client-info pair stays in its condition.
    EXPECT_EQ(conditionsOf(conditions.get()),
              (std::vector<Condition>{{{"PageSize"}, {"Custom"}},
                                      {{"PageSize", "QARN_PSrc"}, {"Custom", "2"}},
                                      {{"PageSize", "QARNClientInfo"}, {"Custom", "1"}}}));
    // The caller gets an immutable array, so it cannot alter the answer in place.
    EXPECT_FALSE(cf::isMutable(conditions.get()));

    // Reuses the same reference for a second question; the result holds the new conditions alone,
    // with nothing left over from the first.
    ASSERT_EQ(dm_->constraintConditionsForKey(str("QARN_DSPr").get(), str("On").get(), str("QARN_Medi").get(),
                                              str("20").get(), conditions),
              kNoErr);
    // The PPD's own constraint, then the sample plug-in's on the ink.
    EXPECT_EQ(conditionsOf(conditions.get()),
              (std::vector<Condition>{{{"QARN_Medi"}, {"20"}},
                                      {{"QARN_Medi", "QARN_Ink_"}, {"20", "1"}},
                                      {{"QARN_Medi", "QARN_Ink_"}, {"20", "2"}}}));
}

// An unknown keyword is an error, not an empty answer: an empty range is a valid result when a
// constraint forbids everything. The out reference stays empty after both failures.
TEST_F(RuleEngineTest, KeywordThatIsNoOptionFailsBothQuestions) {
    make();
    cf::Ref<CFArrayRef> out;
    EXPECT_EQ(dm_->dataSpecRangeForKey(str("QARN_NotAnOption").get(), str("QARN_Medi").get(), str("1").get(), out),
              kParamErr);
    EXPECT_EQ(dm_->constraintConditionsForKey(str("QARN_NotAnOption").get(), str("1").get(), str("QARN_Medi").get(),
                                              str("1").get(), out),
              kParamErr);
    EXPECT_FALSE(out);
}

TEST_F(RuleEngineTest, ClientInfoTestNeedsAPairOfTheKind) {
    make(3);
    // Builds one of the two parallel arrays; the calls below pass the choices first and the
    // keywords second.
    auto pairs = [](const Strings& items) {
        auto a = cf::mutableArray();
        for (const auto& item : items) CFArrayAppendValue(a.get(), str(item).get());
        return a;
    };
    // The engine is of kind 3. The pair at index 1 names it, and the later pair naming 2 does not
    // undo the match.
    EXPECT_TRUE(dm_->isMatchedClientInfoCondition(pairs({"1", "3", "2"}).get(),
                                                  pairs({"QARN_Medi", "QARNClientInfo", "QARNClientInfo"}).get()));
    // Here kind 2 comes first, and the later pair naming 3 does not rescue the match. The order of
    // client-info pairs therefore matters.
    EXPECT_FALSE(dm_->isMatchedClientInfoCondition(pairs({"2", "3"}).get(),
                                                   pairs({"QARNClientInfo", "QARNClientInfo"}).get()));
    // The choice 3 alone is not enough; it has to stand beside the client-info keyword.
    EXPECT_FALSE(dm_->isMatchedClientInfoCondition(pairs({"3"}).get(), pairs({"QARN_Medi"}).get()));
}

}  // namespace
}  // namespace dm_test
