// The values derived once an update has settled: the page keywords from the
// page size's driver name, the maker's condition values (the PPD's last)
// and the extend items.
#include "engine/UpdateTestSupport.hpp"

using namespace update_test;

namespace {

TEST_F(UpdateEngine, ThePageKeywordsFollowThePageSizesDriverName) {
    struct Case {
        const char* pageSize;
        const char* size;
        const char* source;  // "QARN_PSrc" afterwards
        const char* custom;
    };
    const Case cases[] = {
        {"A4", "4", "1", "0"},
        {"A4.Borderless", "4", "21", "0"},
        {"QARN_4_2", "4", "2", "0"},
        // Everything between the first and the last "_" is the size code.
        {"QARN_2_5_1", "2_5", "1", "0"},
        // A custom size leaves the source alone.
        {"Custom", "-1", "7", "1"},
        {"NoDriverName", "-1", "7", "1"},
    };
    auto dm = setUp(1);
    for (const Case& c : cases) {
        store(dm, "PageSize", c.pageSize);
        store(dm, "QARN_PSrc", "7");
        ASSERT_EQ(dm->updateConditionDataValues(), kNoErr) << c.pageSize;
        EXPECT_EQ(value(dm, "PageRegion"), c.pageSize);
        EXPECT_EQ(value(dm, "QARN_Size"), c.size) << c.pageSize;
        EXPECT_EQ(value(dm, "QARN_PSrc"), c.source) << c.pageSize;
        EXPECT_EQ(value(dm, "QARN_IsCsPSiz"), c.custom) << c.pageSize;
    }
}

TEST_F(UpdateEngine, ADriverNameWithASingleSeparatorFailsAndKeepsWhatWasStored) {
    auto dm = setUp(1);
    store(dm, "PageSize", "QARN_4");
    EXPECT_EQ(dm->updateConditionDataValues(), kParamErr);
    EXPECT_EQ(value(dm, "PageRegion"), "QARN_4") << "stored before the failure";
    store(dm, "PageSize", "A4");
    EXPECT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr) << "and the next one works";
}

TEST_F(UpdateEngine, ConditionValuesTakeTheFirstHoldingLineTheRangeAdmitsAndThePPDsStand) {
    // The plug-in governs the profile too; the PPD's result stays.
    appendToPlugin("*QARNConditionValue QARNProfileSpec,1: \"|Glossy\"\n");
    // A first holding line whose choice the range lacks falls through.
    appendToPlugin("*QARNConditionValue QARN_DSPr,1: \"*QARN_Medi 3|Sideways\n*QARN_Medi 3|On\"\n");
    auto dm = setUp(1);
    struct Case {
        const char* medium;
        const char* profile;
        const char* twoSided;
    };
    for (const Case& c : {Case{"1", "Plain", "Off"}, Case{"3", "Matte", "On"}}) {
        store(dm, "QARN_Medi", c.medium);
        store(dm, "QARN_DSPr", "Off");
        ASSERT_EQ(dm->updateConditionDataValues(), kNoErr);
        EXPECT_EQ(value(dm, "QARNProfileSpec"), c.profile) << c.medium;
        EXPECT_EQ(value(dm, "QARN_DSPr"), c.twoSided) << c.medium;
    }
}

TEST_F(UpdateEngine, AnExtendItemTakesTheFirstChoiceWhoseLineHoldsWithItsValues) {
    addToPPD(pickOne("QARN_TstT", 80, "B", {"A", "B", "C"}));
    // A and C hold with one-sided printing; B's line sets nothing and never
    // selects.
    appendToPlugin("*QARNExtendItemInfo QARN_TstT,A: \"|@@A|*QARN_DSPr Off|\"\n"
                   "*QARNExtendItemInfo QARN_TstT,B: \"|@@B||\"\n"
                   "*QARNExtendItemInfo QARN_TstT,C: \"|@@C|*QARN_DSPr Off|\"\n");
    auto dm = setUp(1);
    struct Case {
        const char* twoSided;
        const char* expected;
    };
    for (const Case& c : {Case{"Off", "A"}, Case{"On", "B"}}) {
        store(dm, "QARN_TstT", "B");
        store(dm, "QARN_DSPr", c.twoSided);
        ASSERT_EQ(dm->updateExtendItemConditionDataValues(), kNoErr);
        EXPECT_EQ(value(dm, "QARN_TstT"), c.expected) << c.twoSided;
    }
}

}  // namespace
