// The end of an update run: settling chains run to their end, the pass that
// applies nothing is always taken, and rule data that never settles fails
// with -50 as soon as a pass comes back to an earlier state, whatever the
// size of the model, keeps what it stored and leaves the data manager usable.
#include "engine/UpdateTestSupport.hpp"

#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <optional>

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

// The chain's change from the top, after every option is back at A.
OSStatus setChainFrom(const DM& dm, int top, int longest) {
    EXPECT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr);
    for (int i = 1; i <= longest; ++i) {
        EXPECT_EQ(dm->setDataValueToDataManager(str("A").get(), str("QARN_Chn" + std::to_string(i)).get()), kNoErr);
    }
    return dm->setDataValue(str("B").get(), str("QARN_Chn" + std::to_string(top)).get());
}

TEST_F(UpdatePassLimit, AChainOfKOptionsSettlesInAtMostKPlusTwoPasses) {
    constexpr int kLongest = 70;
    addToPPD(chain(kLongest));
    auto dm = setUp(1);
    EXPECT_EQ(dm->updatePassCeiling(), data_manager::kUpdatePassCeiling);
    for (int k : {1, 2, 10, kLongest}) {
        ASSERT_EQ(setChainFrom(dm, k, kLongest), kNoErr) << k;
        EXPECT_LE(dm->updateCounters().lastRunPasses, k + 2) << k;
        EXPECT_GE(dm->updateCounters().lastRunPasses, k) << "one option per pass";
        for (int i = 1; i <= k; ++i) EXPECT_EQ(value(dm, "QARN_Chn" + std::to_string(i)), "B") << k << " " << i;
    }
}

// The ceiling counts the passes that apply something: a run that needs all
// of them still takes the quiet pass that ends it; one more fails there.
TEST_F(UpdatePassLimit, TheQuietPassThatEndsARunIsNeverCutByTheCeiling) {
    constexpr int kLongest = 40;
    addToPPD(chain(kLongest));
    auto dm = setUp(1);
    ASSERT_EQ(setChainFrom(dm, kLongest, kLongest), kNoErr);
    const std::int64_t passes = dm->updateCounters().lastRunPasses;
    ASSERT_GE(passes, kLongest);

    dm->setUpdatePassCeiling(passes - 1);
    EXPECT_EQ(setChainFrom(dm, kLongest, kLongest), kNoErr);
    EXPECT_EQ(dm->updateCounters().lastRunPasses, passes);

    dm->setUpdatePassCeiling(passes - 2);
    EXPECT_EQ(setChainFrom(dm, kLongest, kLongest), kParamErr);
    EXPECT_EQ(dm->updateCounters().lastRunPasses, passes - 1);
    EXPECT_EQ(dm->updateCounters().cyclesFound, 0) << "no state came back";
    EXPECT_EQ(value(dm, "QARN_Chn1"), "B") << "what was stored stays";
}

// n further options the rules never touch.
std::string idleOptions(int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += pickOne("QARN_Idle" + std::to_string(i), 200 + i, "A", {"A", "B"});
    return lines;
}

TEST_F(UpdatePassLimit, RulesThatNeverSettleFailOnceAPassRepeatsAndTheNextOperationWorks) {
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
    const std::string samplePPD = readText(ppdPath());
    for (const Case& c : cases) {
        // The passes a cycle takes do not grow with the options around it.
        std::optional<std::int64_t> passesWithoutIdleOptions;
        for (int idle : {0, 400}) {
            SCOPED_TRACE(std::string(c.name) + ", idle options " + std::to_string(idle));
            addToPPD(pickOne("QARN_CycOn", 110, "Off", {"Off", "On"}) + pickOne("QARN_CycX", 111, "A", {"A", "B"}) +
                     pickOne("QARN_CycY", 112, "A", {"A", "B"}) + idleOptions(idle) + c.rules);
            rules.constrained = {{"QARN_DSPr", "Off"}};
            auto dm = setUp(1);
            ASSERT_EQ(value(dm, "QARN_DSPr"), "Off");
            const CKAVULCDataManagerUpdateCounters before = dm->updateCounters();
            EXPECT_EQ(set(dm, c.keyword, "On"), kParamErr);
            const CKAVULCDataManagerUpdateCounters& after = dm->updateCounters();
            EXPECT_EQ(after.runsStarted, before.runsStarted + 1);
            EXPECT_EQ(after.cyclesFound, before.cyclesFound + 1);
            EXPECT_LE(after.lastRunPasses, 12);
            if (!passesWithoutIdleOptions) passesWithoutIdleOptions = after.lastRunPasses;
            EXPECT_EQ(after.lastRunPasses, *passesWithoutIdleOptions);
            EXPECT_EQ(value(dm, c.keyword), "On") << "what was stored stays";
            EXPECT_EQ(set(dm, c.keyword, "Off"), kNoErr);
            EXPECT_LE(dm->updateCounters().lastRunPasses, 3);
            EXPECT_EQ(value(dm, "QARN_DSPr"), "Off");
            ASSERT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr);
            EXPECT_EQ(dm->updateCounters().lastRunPasses, 1) << "settled";
            write("ZanvoPixelJet770.ppd", samplePPD);
        }
    }
}

}  // namespace
