// Setting the current paper: the custom-paper decision, what is written to
// the data manager and in which order, and what a paper change sets off.
#include "PaperSizeDataManagerTestSupport.hpp"

using namespace papertest;

namespace {

constexpr PMRect kA4Page{8.5, 8.5, 833.5, 586.5};

// A positive d moves every edge outwards, so height and width each grow by twice d; a negative one
// shrinks the rectangle.
PMRect shifted(PMRect r, double d) { return PMRect{r.top - d, r.left - d, r.bottom + d, r.right + d}; }

// The fake owner logs what the manager asks of it, and the tests check that log together with the
// paper that is stored. Each test starts on A4 from source "1".
class SetPaper : public PaperFixture {
protected:
    void SetUp() override {
        owner.ppd = openSamplePPD();
        owner.plugin = openSamplePlugin();
        owner.ranges["QARN_Size"] = FakeRange({"1", "4", "5", "7", "104", "120", "-1"}, {"1", "4", "-1"});
        owner.ranges["QARN_PSrc"] = FakeRange({"1", "2", "21", "48"}, {"1", "2", "21", "48"});
        owner.values = {{"PageSize", "A4"}, {"QARN_Size", "4"}, {"QARN_PSrc", "1"}, {"QARN_ExpaPage", "1"}};
        manager = setUp();
    }
    // The log is cleared first, so it holds only what this one call set off and nothing from the
    // set-up or an earlier call.
    OSStatus set(PMRect paper, PMRect page, const char* name, bool direct = false, bool defaultSource = false) {
        owner.log.clear();
        return manager->setPaperRect(paper, page, str(name).get(), direct, defaultSource, nullptr);
    }
    // Compares whole entries: "set PageSize=A4" does not match a longer entry that merely starts
    // with it.
    bool contains(const std::string& entry) const {
        return std::find(owner.log.begin(), owner.log.end(), entry) != owner.log.end();
    }
    cf::Ref<CKAVULCPaperSizeDataManager*> manager;
};

// The sheet is 597 wide instead of 595 and the page is unchanged, so the right margin grows from
// 8.5 to 10.5. Client 3 calls this custom and client 1 does not, but an unknown name is custom for
// client 1 as well.
TEST_F(SetPaper, TwoPointsWiderThanA4IsCustomForTheConverterOnly) {
    const PMRect wider{0, 0, 842, 597};
    owner.client = 3;
    EXPECT_TRUE(manager->isCustomPaper(wider, kA4Page, str("A4").get()));
    owner.client = 1;
    // The other A4 sizes differ by the same 2 pt in size, more in margins.
    EXPECT_FALSE(manager->isCustomPaper(wider, kA4Page, str("A4").get()));
    EXPECT_TRUE(manager->isCustomPaper(wider, kA4Page, str("NoSuchSize").get()));

    owner.client = 3;
    ASSERT_EQ(set(wider, kA4Page, "A4"), kNoErr);
    EXPECT_TRUE(contains("set PageSize=Custom"));
    // Stored rectangles are moved so that the page starts at 0, 0. The top and left become -8.5
    // and the right edge 597 - 8.5 = 588.5, so the given width is kept and not replaced by that of
    // A4.
    expectRect(manager->paperSize()->standardizedPaperRect(), -8.5, -8.5, 833.5, 588.5);
}

TEST_F(SetPaper, WithinOnePointOfAnotherSizeWritesItAndTakesItsExactRectangles) {
    // Letter is 612 x 792 with 9 pt margins.
    const PMRect letterPaper{0, 0, 792, 612}, letterPage{9, 9, 783, 603};
    // Every edge is off by 0.9, so height and width each differ by 1.8 and the paper still counts
    // as Letter. The tolerance applies per edge, not to the whole size.
    ASSERT_EQ(set(shifted(letterPaper, 0.9), shifted(letterPage, -0.9), "Letter"), kNoErr);
    EXPECT_TRUE(contains("set PageSize=Letter"));
    expectRect(manager->paperSize()->standardizedPaperRect(), -9, -9, 783, 603);
    expectRect(manager->paperSize()->standardizedPageRect(), 0, 0, 774, 594);
}

// PageSize already holds A4, so there is nothing to write. The closing "initialize" shows that the
// call does not return early.
TEST_F(SetPaper, TheSameNameWithinOnePointWritesNothingButTheLaterStepsRun) {
    const PMRect a4Paper{0, 0, 842, 595};
    ASSERT_EQ(set(shifted(a4Paper, 0.5), kA4Page, "A4", false, true), kNoErr);
    EXPECT_FALSE(contains("set PageSize=A4"));
    EXPECT_EQ(owner.log.back(), "initialize");
}

// A tenth of a millimetre is 72 / 254, about 0.2835 points, so 0.28 lies just below the threshold
// and 0.29 just above it.
TEST_F(SetPaper, OnlyAChangeOfAtLeastATenthOfAMillimetreUpdatesOutputPaperAndZoom) {
    const PMRect custom{0, 0, 700, 500}, page{10, 10, 690, 490};
    ASSERT_EQ(set(custom, page, "NoSuchSize"), kNoErr);
    EXPECT_TRUE(contains("zoom"));
    const struct {
        double offset;
        bool changed;
    } cases[] = {{0.28, false}, {0.29, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        // Without this reset the second offset would be measured from the paper the first round
        // left, not from 500.
        ASSERT_EQ(set(custom, page, "NoSuchSize"), kNoErr);  // back to the start
        PMRect moved = custom;
        moved.right += c.offset;
        ASSERT_EQ(set(moved, page, "NoSuchSize"), kNoErr);
        EXPECT_EQ(contains("zoom"), c.changed);
        EXPECT_EQ(contains("outputCustomPapers"), c.changed);
    }
}

TEST_F(SetPaper, WritesInTheOrderOfTheSteps) {
    loadSampleTables();
    // The flag needs a stored value before it can be written as 1.
    owner.values["QARN_Bdls"] = "0";
    owner.values["QARN_ExpaPage"] = "0";
    owner.sources["1"] = {.marginType = 1, .bottomMarginType = 1};
    // A borderless custom paper whose width fits roll paper expanding.
    const PMRect paper{0, 0, 800, 600};
    ASSERT_EQ(set(paper, paper, "NoSuchSize", false, true), kNoErr);
    // The whole log is compared, so an additional, missing or swapped step fails. PageSize comes
    // before the source and the flag, and "initialize" follows all the updates.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"set PageSize=Custom", "set QARN_PSrc=1", "set QARN_Bdls=1",
                                                   "outputCustomPapers", "outputCustomPapersRange",
                                                   "outputPaper <none>", "zoom", "initialize"}))
        << "the four-margin source of class 1 is the default source; the sample has no output paper for the "
           "custom paper, so storing it answers -50 and the setting goes on";
    expectRect(manager->outputPaperSize()->standardizedPaperRect(), 0, 0, 800, 600);
}

TEST_F(SetPaper, TheBorderlessFlagNeedsAStoredValue) {
    loadSampleTables();
    const PMRect paper{0, 0, 800, 600};
    ASSERT_EQ(set(paper, paper, "NoSuchSize", false, true), kNoErr);
    EXPECT_FALSE(contains("set QARN_Bdls=1"));
    // With margins the classification lacks 0x10: no flag either.
    owner.values["QARN_Bdls"] = "0";
    ASSERT_EQ(set(paper, PMRect{10, 10, 790, 590}, "NoSuchSize", false, true), kNoErr);
    EXPECT_FALSE(contains("set QARN_Bdls=1"));
}

// The log tells the two ways of writing apart: "store" for the direct flag, "set" without it. The
// default source is requested in both calls, so only the direct flag explains why the first leaves
// source "1" selected.
TEST_F(SetPaper, TheDirectFlagStoresWithoutTheEngineAndNeverAppliesTheDefaultSource) {
    loadSampleTables();
    owner.sources["2"] = {.marginType = 1, .bottomMarginType = 1};
    const PMRect paper{0, 0, 700, 500}, page{10, 10, 690, 490};
    ASSERT_EQ(set(paper, page, "NoSuchSize", true, true), kNoErr);
    EXPECT_TRUE(contains("store PageSize=Custom"));
    EXPECT_FALSE(contains("set QARN_PSrc=2"));
    ASSERT_EQ(set(PMRect{0, 0, 710, 500}, page, "NoSuchSize", false, true), kNoErr);
    EXPECT_TRUE(contains("set QARN_PSrc=2")) << "without the flag the preferred source is applied";
}

TEST_F(SetPaper, AFailingUpdateEndsTheSettingWithItsStatus) {
    owner.initializeStatus = -4;
    EXPECT_EQ(set(PMRect{0, 0, 700, 500}, PMRect{0, 0, 700, 500}, "NoSuchSize"), -4);
    owner.initializeStatus = kNoErr;
    owner.customPapersStatus = -7;
    // The height changes to 710 because an unchanged paper would not reach the custom paper
    // update, and its status would not be seen. That update comes before "initialize", which must
    // then be absent.
    EXPECT_EQ(set(PMRect{0, 0, 710, 500}, PMRect{0, 0, 710, 500}, "NoSuchSize"), -7);
    EXPECT_FALSE(contains("initialize"));
}

// An unknown page size is not an error: the call succeeds and the A4 rectangles of the set-up
// remain.
TEST_F(SetPaper, APageSizeWithoutARecordLeavesThePaper) {
    EXPECT_EQ(manager->setPaperAndPageRectForPageSize(str("NoSuchSize").get()), kNoErr);
    expectRect(manager->paperSize()->standardizedPaperRect(), -8.5, -8.5, 833.5, 586.5);
}

// The differences are absolute. The length differs by +2 and the width by -2, so a signed sum
// would give 0 instead of 4.
TEST(PaperSizeDif, AddsSizeAndMarginDifferences) {
    auto a = CKAVULCPaperSizeStandardization::initWithPaperRect(PMRect{0, 0, 842, 595}, PMRect{8, 9, 830, 585});
    auto b = CKAVULCPaperSizeStandardization::initWithPaperRect(PMRect{0, 0, 840, 597}, PMRect{10, 10, 830, 590});
    double size = 0, margin = 0;
    ASSERT_EQ(CKAVULCPaperSizeDataManager::paperSizeDif(a.get(), b.get(), &size, &margin), kNoErr);
    EXPECT_DOUBLE_EQ(size, 4);  // 2 in length, 2 in width
    // left 9/10, right 10/7, top 8/10, bottom 12/10
    EXPECT_DOUBLE_EQ(margin, 1 + 3 + 2 + 2);
}

}  // namespace
