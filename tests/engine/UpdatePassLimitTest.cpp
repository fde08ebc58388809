// The pass limit of an update run: settling chains run to their end, rule
// data that never settles fails with -50 after exactly the limit's passes,
// keeps what it stored and leaves the data manager usable.
#include "engine/UpdateTestSupport.hpp"

#include "ppd/CKAVULCPPDOptionManager.hpp"

using namespace update_test;

namespace {

// k options QARN_ChnI (A, B; default A): option I + 1 at B removes A from
// option I, so setting the last to B moves one option per pass.
std::string chain(int k) {
    std::string lines;
    for (int i = 1; i <= k; ++i) lines += pickOne("QARN_Chn" + std::to_string(i), 100 + i, "A", {"A", "B"});
    for (int i = 1; i < k; ++i) {
        lines += "*UIConstraints: *QARN_Chn" + std::to_string(i + 1) + " B *QARN_Chn" + std::to_string(i) + " A\n";
    }
    return lines;
}

// While QARN_CycOn is On, X and Y remove each other's choices so that the
// pair walks (A,A) (A,B) (B,B) (B,A) without end.
constexpr char kFlipRules[] =
    "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycX A|*QARN_CycY A\"\n"
    "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycY B|*QARN_CycX A\"\n"
    "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycX B|*QARN_CycY B\"\n"
    "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycY A|*QARN_CycX B\"\n";

class UpdatePassLimit : public UpdateEngine {};

TEST_F(UpdatePassLimit, TheLimitIsTheFloorOrFourPassesPerOption) {
    auto dm = setUp(1);
    const auto options = static_cast<std::int64_t>(dm->ppdOptionManager()->sortedPPDOptions().size());
    ASSERT_LT(4 * options, 256);
    EXPECT_EQ(dm->updatePassLimit(), 256);
}

TEST_F(UpdatePassLimit, AChainOfKOptionsSettlesInAtMostKPlusTwoPasses) {
    constexpr int kLongest = 70;  // more than the floor's options: its limit is 4 per option
    addToPPD(chain(kLongest));
    auto dm = setUp(1);
    const auto options = static_cast<std::int64_t>(dm->ppdOptionManager()->sortedPPDOptions().size());
    EXPECT_EQ(dm->updatePassLimit(), 4 * options);
    for (int k : {1, 2, 10, kLongest}) {
        ASSERT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr);
        for (int i = 1; i <= kLongest; ++i) store(dm, "QARN_Chn" + std::to_string(i), "A");
        ASSERT_EQ(set(dm, "QARN_Chn" + std::to_string(k), "B"), kNoErr) << k;
        EXPECT_LE(dm->updateCounters().lastRunPasses, k + 2) << k;
        EXPECT_GE(dm->updateCounters().lastRunPasses, k) << "one option per pass";
        for (int i = 1; i <= k; ++i) EXPECT_EQ(value(dm, "QARN_Chn" + std::to_string(i)), "B") << k << " " << i;
    }
}

TEST_F(UpdatePassLimit, RulesThatNeverSettleFailAfterExactlyTheLimitAndTheNextOperationWorks) {
    struct Case {
        const char* name;
        std::string rules;
        const char* keyword;  // its "On" starts the chase, "Off" ends it
    };
    const Case cases[] = {
        // A forced constrained value that its constraint keeps unselectable.
        {"forced constrained value", "*QARNUIConstraint: \"*QARN_CycOn On|*QARN_DSPr Off\"\n", "QARN_CycOn"},
        {"constraints that flip each other", kFlipRules, "QARN_CycOn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addToPPD(pickOne("QARN_CycOn", 110, "Off", {"Off", "On"}) + pickOne("QARN_CycX", 111, "A", {"A", "B"}) +
                 pickOne("QARN_CycY", 112, "A", {"A", "B"}) + c.rules);
        rules.constrained = {{"QARN_DSPr", "Off"}};
        auto dm = setUp(1);
        ASSERT_EQ(value(dm, "QARN_DSPr"), "Off");
        const std::int64_t runs = dm->updateCounters().runsStarted;
        EXPECT_EQ(set(dm, c.keyword, "On"), kParamErr);
        EXPECT_EQ(dm->updateCounters().lastRunPasses, dm->updatePassLimit());
        EXPECT_EQ(dm->updateCounters().runsStarted, runs + 1);
        EXPECT_EQ(value(dm, c.keyword), "On") << "what was stored stays";
        EXPECT_EQ(set(dm, c.keyword, "Off"), kNoErr);
        EXPECT_LE(dm->updateCounters().lastRunPasses, 3);
        EXPECT_EQ(value(dm, "QARN_DSPr"), "Off");
        ASSERT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr);
        EXPECT_EQ(dm->updateCounters().lastRunPasses, 1) << "settled";
        // A fresh tree for the next case.
        editPPD("\\*OpenUI \\*QARN_CycOn[\\s\\S]*?(\\*% End of ZanvoPixelJet770.ppd)", "$1");
    }
}

}  // namespace
