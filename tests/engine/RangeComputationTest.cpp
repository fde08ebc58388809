// Range computation on the sample: the paper source fixed by the page
// size's driver name, the PPD's constraints, empty-string removals,
// conditionless rules on every pass, and the interface stage's hold of the
// size code.
#include "engine/UpdateTestSupport.hpp"

using namespace update_test;

namespace {

using Choices = std::vector<std::string>;

TEST_F(UpdateEngine, ThePaperSourceOffersTheCodeOfThePageSizesDriverName) {
    struct Case {
        const char* pageSize;
        Choices expected;
    };
    const Case cases[] = {
        {"A4", {"1"}},
        {"A4.Borderless", {"21"}},
        {"QARN_4_2", {"2"}},
        // A driver name whose code the paper source lacks leaves it empty.
        {"QARN_4_77", {}},
        // No driver name: the whole pipeline, whose constraints take the
        // cassette and (without a roll unit) the roll.
        {"Custom", {"1", "21"}},
    };
    auto dm = setUp(2);
    for (const Case& c : cases) {
        store(dm, "PageSize", c.pageSize);
        ASSERT_EQ(dm->updateDataRanges(), kNoErr);
        EXPECT_EQ(selectable(dm, "QARN_PSrc"), c.expected) << c.pageSize;
    }
}

TEST_F(UpdateEngine, AnEmptyConstrainedChoiceEmptiesTheListAndConditionlessRulesHoldOnEveryPass) {
    addToPPD(pickOne("QARN_TstG", 81, "0", {"0", "1"}) + "*UIConstraints: *QARN_TstG 1 *QARN_DSPr\n");
    auto dm = setUp(1);
    // The plug-in's rule without conditions, seen before the interface stage
    // holds "QARN_exmg" at its value.
    ASSERT_EQ(dm->updateDataRanges(), kNoErr);
    EXPECT_EQ(selectable(dm, "QARN_exmg"), (Choices{"1", "2"}));
    ASSERT_EQ(set(dm, "QARN_TstG", "1"), kNoErr);
    EXPECT_EQ(selectable(dm, "QARN_DSPr"), Choices{});
    EXPECT_EQ(value(dm, "QARN_DSPr"), "Off") << "an empty range leaves the value";
    ASSERT_EQ(dm->updateDataRanges(), kNoErr);
    EXPECT_EQ(selectable(dm, "QARN_exmg"), (Choices{"1", "2"}));
    ASSERT_EQ(set(dm, "QARN_TstG", "0"), kNoErr);
    EXPECT_EQ(selectable(dm, "QARN_DSPr"), (Choices{"Off", "On"})) << "removed choices come back";
}

// Many lines on one keyword over few condition keywords: repeated
// conditions, one choice removed by several conditions, a duplicate line,
// and condition keywords read at read time (one the store lacks, one held
// as the any-value choice, which reads as "").
TEST_F(UpdateEngine, ThePPDsConstraintsOnOneKeywordTestEachLineAgainstTheCurrentValues) {
    addToPPD(pickOne("QARN_TstA", 81, "0", {"0", "1", "2"}) + pickOne("QARN_TstB", 82, "0", {"0", "1"}) +
             pickOne("QARN_TstT", 83, "a", {"a", "b", "c", "d", "e"}) +
             "*UIConstraints: *QARN_TstA 1 *QARN_TstT a\n"
             "*UIConstraints: *QARN_TstA 1 *QARN_TstT b\n"
             "*UIConstraints: *QARN_TstB 1 *QARN_TstT a\n"
             "*UIConstraints: *QARN_TstA 2 *QARN_TstT c\n"
             "*UIConstraints: *QARN_TstNone 1 *QARN_TstT d\n"
             "*UIConstraints: *QARN_TstNone *QARN_TstT e\n"
             "*UIConstraints: *QARN_TstA 1 *QARN_TstT a\n"
             "*UIConstraints: *QARN_TstB 1 *QARN_TstT d\n"
             "*UIConstraints: *QARN_TstB 1 *QARN_TstA 0\n"
             "*UIConstraints: *QARN_TstB @@ *QARN_TstT b\n");
    struct Case {
        const char* a;
        const char* b;
        Choices expected;
        Choices expectedA;
    };
    const Case cases[] = {
        {"0", "0", {"a", "b", "c", "d"}, {"0", "1", "2"}},
        {"1", "0", {"c", "d"}, {"0", "1", "2"}},
        {"2", "0", {"a", "b", "d"}, {"0", "1", "2"}},
        {"0", "1", {"b", "c"}, {"1", "2"}},
        {"1", "1", {"c"}, {"1", "2"}},
        {"2", "1", {"b"}, {"1", "2"}},
        {"0", "@@", {"a", "b", "c", "d"}, {"0", "1", "2"}},
        {"1", "@@", {"c", "d"}, {"0", "1", "2"}},
    };
    auto dm = setUp(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " " + c.b);
        store(dm, "QARN_TstA", c.a);
        store(dm, "QARN_TstB", c.b);
        ASSERT_EQ(dm->updateDataRanges(), kNoErr);
        EXPECT_EQ(selectable(dm, "QARN_TstT"), c.expected);
        EXPECT_EQ(selectable(dm, "QARN_TstA"), c.expectedA);
    }
}

TEST_F(UpdateEngine, TheSizeCodeIsHeldAtItsValueForThePrintDialogOnly) {
    for (std::int32_t kind : {1, 2, 3}) {
        auto dm = setUp(kind);
        const Choices held = selectable(dm, "QARN_Size");
        if (kind == 1) {
            EXPECT_EQ(held, Choices{value(dm, "QARN_Size")});
        } else {
            EXPECT_GT(held.size(), 1u) << "kind " << kind;
        }
    }
}

TEST_F(UpdateEngine, ACurrentValueFixRuleHoldsItsKeywordsUntilTheNextUpdate) {
    addToPPD(pickOne("QARN_TstG", 81, "0", {"0", "1"}) + "*QARNUICurrentValueFix: \"*QARN_TstG 1|*QARN_DSPr\"\n");
    auto dm = setUp(1);
    ASSERT_EQ(set(dm, "QARN_TstG", "1"), kNoErr);
    EXPECT_EQ(selectable(dm, "QARN_DSPr"), Choices{"Off"});
    // The next pass starts from the all list again.
    ASSERT_EQ(dm->updateDataRanges(), kNoErr);
    EXPECT_EQ(selectable(dm, "QARN_DSPr"), (Choices{"Off", "On"}));
}

}  // namespace
