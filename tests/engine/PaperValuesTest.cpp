// The values the engine derives from the paper, on the sample with its real
// paper model: the custom-size match flags, the roll-width match, the
// aspect ratio, the expansion percentage after a paper change, the incoming
// output-paper repair, and the printer status entry points with doubles of
// the deciding members and of the update.
#include "engine/PaperRangesTestSupport.hpp"
#include "paper/CKAVULCPrintRollSwitchDecisioner.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"

#include <clocale>
#include <cmath>
#include <limits>

using namespace dm_test;

namespace {

// ---- custom paper in the size ranges -----------------------------------------------

class MatchSize : public PaperRangesTest {
protected:
    // Only changes the files of the tree; each test calls make() itself, so it can still edit the
    // plug-in before it is read.
    void SetUp() override {
        // A default that no write gives; the sample has no ranges 3 and 4.
        for (const char* flag : {"QARN_MtS1", "QARN_MtS2", "QARN_MtS3", "QARN_MtS4", "QARN_BxMt"})
            addOption(flag, {"9", "0", "1"});
        // The sample's ranges 1, 2 and the box, all alike here; range 3 is
        // missing, so 4 is never reached.
        edit(std::string(kModelFolder) + "/PDEData.dat", R"((ConstraintSizeRange\d?): "[^"]*")", "$1: \"300 400 600 800\"");
        // Range 4 is well formed and would give a result if it were read. Its flag staying at "9"
        // shows that the search ends at the missing range 3 and does not jump over it.
        appendToPlugin("*QARNCustomPaperConstraintSizeRange4: \"300 400 600 800\"");
    }
    // The order is ranges 1 to 4 and then the box, and the expected lists below rely on it.
    std::vector<std::string> flags() const {
        return {value("QARN_MtS1"), value("QARN_MtS2"), value("QARN_MtS3"), value("QARN_MtS4"), value("QARN_BxMt")};
    }
    // The box has an update of its own, so both have to run before the five flags are compared.
    void update() const {
        ASSERT_EQ(dm_->updateMatchSizeCustomPaper(), kNoErr);
        ASSERT_EQ(dm_->updateMatchSizeBoxCustomPaper(), kNoErr);
    }
};

// The flag is the one result expected for ranges 1, 2 and the box alike, since all three hold the
// same numbers.
struct SizeCase {
    const char* name;
    double width, length;
    const char* flag;
};

class MatchSizeMargins : public MatchSize, public ::testing::WithParamInterface<SizeCase> {};

// The paper counts as custom through the size code "-1". Flags 3 and 4 have to keep their default
// "9", which no update writes, so an untouched flag cannot be mistaken for a result.
TEST_P(MatchSizeMargins, ACustomPaperIsOutsideByMoreThanTheMargin) {
    make();
    store({{"QARN_Size", "-1"}});
    setPaper(GetParam().width, GetParam().length);
    update();
    const std::string f = GetParam().flag;
    EXPECT_EQ(flags(), (std::vector<std::string>{f, f, "9", "9", f}));
}

// The four numbers are smallest width and length, then largest width and length: 300 by 400 up to
// 600 by 800. A paper 0.1 pt outside still gives "0" and one 0.3 pt outside gives "1", on the
// sides tried here, so the margin lies between the two.
INSTANTIATE_TEST_SUITE_P(Margins, MatchSizeMargins,
                         ::testing::Values(SizeCase{"Inside", 450, 600, "0"},
                                           SizeCase{"NarrowerByAPoint1", 299.9, 600, "0"},
                                           SizeCase{"NarrowerByAPoint3", 299.7, 600, "1"},
                                           SizeCase{"WiderByAPoint1", 600.1, 600, "0"},
                                           SizeCase{"WiderByAPoint3", 600.3, 600, "1"},
                                           SizeCase{"ShorterByAPoint3", 450, 399.7, "1"},
                                           SizeCase{"LongerByAPoint1", 450, 800.1, "0"},
                                           SizeCase{"LongerByAPoint3", 450, 800.3, "1"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchSize, ANamedSizeMatchesEveryRange) {
    make();
    store({{"QARN_Size", "4"}});
    // A 10 by 10 pt paper is far below the smallest size, so the "0" expected here shows that a
    // named size is not measured at all.
    setPaper(10, 10);
    update();
    EXPECT_EQ(flags(), (std::vector<std::string>{"0", "0", "9", "9", "0"}));
}

TEST_F(MatchSize, MalformedRangesAreZeroRectangles) {
    // Three numbers where four are needed. SetUp has already rewritten this line, so the pattern
    // matches whatever stands between the quotes.
    edit(std::string(kModelFolder) + "/PDEData.dat", R"(ConstraintSizeRange1: "[^"]*")",
         "ConstraintSizeRange1: \"300 400 600\"");
    make();
    store({{"QARN_Size", "-1"}});
    // Against a rectangle of zeros the width is 0.3 pt over and the length only 0.1, so the width
    // alone decides. An ignored range would have left "9", and one that matched would give "0".
    setPaper(0.3, 0.1);
    ASSERT_EQ(dm_->updateMatchSizeCustomPaper(), kNoErr);
    EXPECT_EQ(value("QARN_MtS1"), "1") << "wider than 0.2 pt";
}

// ---- roll-width match and aspect ratio ------------------------------------------------

class RollMatch : public PaperRangesTest {
protected:
    void SetUp() override {
        // Defaults that no write gives, so that every expected value is one
        // the filter wrote.
        addOption("QARN_MtWd", {"9", "0", "1", "2"});
        addOption("QARN_AspR", {"9", "0", "1"});
    }
};

// The offset is added to the roll's width; match is "0" for a side too narrow, "1" for a fit and
// "2" for one too wide.
struct RollCase {
    const char* name;
    double offset;
    const char* match;
};

class RollMatchSides : public RollMatch, public ::testing::WithParamInterface<RollCase> {};

TEST_P(RollMatchSides, TheSideAcrossTheRollComparesWithItsWidth) {
    make();
    // The roll 610 mm is 1729.13 pt wide; the roll feed is 4.
    store({{"QARN_PSrc", "48"}, {"QARN_FdSo", "4"}, {"QARN_RoWd", "610"}, {"QARN_ExpaPage", "1"}, {"QARN_RAng", "0"}});
    // At angle 0 the paper's width lies across the roll. The length of 3000 pt is far from the
    // roll's width, so comparing the wrong side would give "2" in every case.
    setOutputPaper(1729.13 + GetParam().offset, 3000);
    ASSERT_EQ(dm_->updateMatchWidth(), kNoErr);
    EXPECT_EQ(value("QARN_MtWd"), GetParam().match);
}

// A difference of 14 pt still matches in both directions and 15 pt does not, so the tolerance is
// the same above and below the roll's width.
INSTANTIATE_TEST_SUITE_P(Offsets, RollMatchSides,
                         ::testing::Values(RollCase{"Within14Over", 14, "1"}, RollCase{"Within14Under", -14, "1"},
                                           RollCase{"Over15", 15, "2"}, RollCase{"Under15", -15, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RollMatch, ATurnedPageComparesItsLengthAndASheetSourceNeverMatches) {
    make();
    store({{"QARN_PSrc", "48"}, {"QARN_FdSo", "4"}, {"QARN_RoWd", "610"}, {"QARN_ExpaPage", "1"}, {"QARN_RAng", "90"}});
    // Turned by 90 degrees, the length lies across the roll and fits exactly. The width of 500 pt
    // would give "0", so a "1" proves that the sides were swapped.
    setOutputPaper(500, 1729.13);
    ASSERT_EQ(dm_->updateMatchWidth(), kNoErr);
    EXPECT_EQ(value("QARN_MtWd"), "1");

    // The paper keeps the length that has just matched; only the source and the feed change. The
    // flag has to go from "1" back to "0", so a stale match does not survive a change to a sheet
    // source.
    store({{"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}});
    ASSERT_EQ(dm_->updateMatchWidth(), kNoErr);
    EXPECT_EQ(value("QARN_MtWd"), "0");
}

// The 500 by 800 pt paper is upright; turned by 90 degrees it is wider than long and gives "1".
// The turned case comes first so that the "0" after it has to be written over a "1".
TEST_F(RollMatch, TheAspectRatioFollowsTheTurn) {
    make();
    setOutputPaper(500, 800);
    store({{"QARN_RAng", "90"}});
    ASSERT_EQ(dm_->updateOutputPaperAspectRatio(), kNoErr);
    EXPECT_EQ(value("QARN_AspR"), "1");
    store({{"QARN_RAng", "0"}});
    ASSERT_EQ(dm_->updateOutputPaperAspectRatio(), kNoErr);
    EXPECT_EQ(value("QARN_AspR"), "0");
}

TEST_F(PaperRangesTest, DerivedValuesSkipKeywordsTheStoreDoesNotHold) {
    // Removes the options from the plug-in before make(), so that the store has no entry for them.
    // The update has to succeed anyway and must not create the entries it would otherwise fill.
    for (const char* keyword : {"QARN_RAng", "QARN_AspR", "QARN_MtWd"}) removeOption(pluginFile(), keyword);
    make();
    ASSERT_EQ(dm_->updateDataValueForPrinterPreview(), kNoErr);
    EXPECT_EQ(value("QARN_RAng"), "<none>");
    EXPECT_EQ(value("QARN_MtWd"), "<none>");
    EXPECT_EQ(value("QARN_AspR"), "<none>");
    EXPECT_TRUE(decisions_.calls.empty()) << "no roll switch decision yet";
}

// Each derived value starts out wrong on purpose: angle 90, aspect ratio "1" and match "2". All
// three have to become "0", so a step that was left out would show.
TEST_F(PaperRangesTest, ThePreviewRewritesTheSamplesDerivedValues) {
    make();
    // Upright A4 from the rear tray, no auto rotation.
    store({{"QARN_RAng", "90"}, {"QARN_AspR", "1"}, {"QARN_MtWd", "2"}, {"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}});
    // The paper and the output paper get the same size, so no difference between the two plays a
    // part in the results.
    setPaper(595, 842);
    setOutputPaper(595, 842);
    ASSERT_EQ(dm_->updateDataValueForPrinterPreview(), kNoErr);
    EXPECT_EQ(value("QARN_RAng"), "0");
    EXPECT_EQ(value("QARN_AspR"), "0");
    EXPECT_EQ(value("QARN_MtWd"), "0");
}

// ---- the expansion percentage --------------------------------------------------------

class Zoom : public PaperRangesTest {
protected:
    // These values together switch on expansion by percentage. The filter reads the percentage as
    // text, so a test can also pass something that is not a number.
    void prepare(const char* percentage = "100") {
        make();
        store({{"QARN_ExpaPage", "1"}, {"QARN_ExpaPurp", "1"}, {"QARN_ESizeTyp", "0"}, {"QARN_ESizePer", percentage}});
    }
    // A PMRect lists top, left, bottom and right, so the width is the last number. Both papers are
    // 800 pt long, and only the change of width can alter the percentage.
    OSStatus rescale(double beforeWidth, double afterWidth) {
        return dm_->updateZoomPercentageWithBeforePaper(PMRect{0, 0, 800, beforeWidth}, PMRect{0, 0, 800, afterWidth});
    }
};

TEST_F(Zoom, AWiderPaperScalesThePercentageDownWithinItsRange) {
    prepare();
    setPaper(400, 800);
    double minimum = 0, maximum = 0;
    ASSERT_EQ(paper().sizePercentDoubleValueRangeMinValue(&minimum, &maximum), kNoErr);
    // Makes sure that 75 lies inside the model's range before it is expected; otherwise the result
    // would be one of the limits and would say nothing about the scaling.
    ASSERT_LE(minimum, 75);
    ASSERT_GE(maximum, 75);
    // The new percentage is the old one times the old width over the new: 100 times 300 over 400
    // is 75. It is stored with six decimals.
    ASSERT_EQ(rescale(300, 400), kNoErr);
    EXPECT_EQ(value("QARN_ESizePer"), "75.000000");
    EXPECT_TRUE(dm_->isUpdatedZoomPercentage());

    // Twice as wide would give 50: the range's minimum holds.
    store({{"QARN_ESizePer", "100"}});
    ASSERT_EQ(rescale(200, 400), kNoErr);
    // 100 times 200 over 400 is 50, but the result may not fall below the range's minimum. The
    // minimum is read from the model, so the test holds whether or not it is above 50.
    EXPECT_EQ(std::stod(value("QARN_ESizePer")), minimum > 50 ? minimum : 50);
}

TEST_F(Zoom, ThePercentageIsWrittenWithADotUnderAnyLocale) {
    prepare();
    setPaper(400, 800);
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const OSStatus status = rescale(300, 400);
    // The locale belongs to the whole process, so it is put back before any check can end the
    // test; a failure would otherwise leave the decimal comma to the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(status, kNoErr);
    EXPECT_EQ(value("QARN_ESizePer"), "75.000000");
}

// Purpose "2" is not expansion by percentage, so the stored 37 is not scaled to 18.5 but replaced
// by a flat 100. That counts as an update too, and the flag is set.
TEST_F(Zoom, WithoutPercentageExpansionItIsAHundred) {
    prepare("37");
    store({{"QARN_ExpaPurp", "2"}});
    ASSERT_EQ(rescale(200, 400), kNoErr);
    EXPECT_EQ(value("QARN_ESizePer"), "100.000000");
    EXPECT_TRUE(dm_->isUpdatedZoomPercentage());
}

TEST_F(Zoom, APaperWithoutWidthOrAStoredNonNumberStaysFinite) {
    for (const char* stored : {"100", "nan", "inf", "abc"}) {
        prepare(stored);
        setPaper(400, 800);
        // A new width of 0 would divide by zero, and "nan" or "inf" would pass through the
        // multiplication, so both kinds of bad input meet in this one call.
        ASSERT_EQ(rescale(200, 0), kNoErr) << stored;
        // stod reads "nan" and "inf" without complaint and throws only on text that is no number,
        // so the check for a finite value is still needed after it.
        const double written = std::stod(value("QARN_ESizePer"));
        EXPECT_TRUE(std::isfinite(written)) << stored;
    }
}

TEST_F(Zoom, TheConverterOrAMissingKeywordWritesNothing) {
    // The widths would halve the percentage for the dialog. For client 3 the stored text stays
    // "100" to the letter, not even rewritten with decimals, and the flag stays unset.
    make(3);
    store({{"QARN_ExpaPage", "1"}, {"QARN_ExpaPurp", "1"}, {"QARN_ESizeTyp", "0"}, {"QARN_ESizePer", "100"}});
    ASSERT_EQ(rescale(200, 400), kNoErr);
    EXPECT_EQ(value("QARN_ESizePer"), "100");
    EXPECT_FALSE(dm_->isUpdatedZoomPercentage());
}

// ---- an incoming output-paper choice -----------------------------------------------------

class OutputPaperFixUp : public PaperRangesTest {
protected:
    // The choice goes in and comes out through the same reference, so each test starts with its
    // own string and compares it afterwards.
    OSStatus replace(cf::Ref<CFStringRef>& choice) {
        return dm_->replacedOutputPaperInfoDataValue(choice, CFSTR("QARN_OPapInfo"));
    }
};

// The two choices differ only in the name before the separator; the numbers after it are equal,
// and that decides. The caller's choice is replaced by the offered one, and since a match was
// found no later update of the output paper is asked for.
TEST_F(OutputPaperFixUp, MatchingNumbersTakeTheOfferedChoice) {
    make();
    // Added to the full list only, so the search looks there and not among the selectable choices.
    range("QARN_OPapInfo")->addToAllDataRange(CFSTR("10000_210.0297.00.00.00.00.0"));
    auto choice = str("MyPaper_210.0297.00.00.00.00.0");
    ASSERT_EQ(replace(choice), kNoErr);
    EXPECT_EQ(text(choice), "10000_210.0297.00.00.00.00.0");
    EXPECT_FALSE(dm_->isUpdateOutputPaperSizeOnSetPaperSize());
}

TEST_F(OutputPaperFixUp, TheSearchStopsAtTheFirstChoiceWithoutTheSeparator) {
    make();
    range("QARN_OPapInfo")->addToAllDataRange(CFSTR("10000_210.0297.00.00.00.00.0"));
    // This is the only difference from the test above, and it is enough to hide the match. Where a
    // choice without a separator stands in the list therefore matters.
    range("QARN_OPapInfo")->addToAllDataRange(CFSTR("6"));
    auto choice = str("MyPaper_210.0297.00.00.00.00.0");
    ASSERT_EQ(replace(choice), kNoErr);
    EXPECT_NE(text(choice), "10000_210.0297.00.00.00.00.0");
    EXPECT_TRUE(dm_->isUpdateOutputPaperSizeOnSetPaperSize());
}

TEST_F(OutputPaperFixUp, AnUnmatchedChoiceTakesTheCurrentPapersName) {
    make();
    auto choice = str("MyPaper_1.01.01.01.01.01.0");
    ASSERT_EQ(replace(choice), kNoErr);
    // Asks the model for the name the way the expectation needs it: if the current page size has
    // one, the choice takes it, and if not, the incoming text stays.
    auto named = paper().outputPaperInfo(dm_->dataValueForKeyword(CFSTR("PageSize")).get(), nullptr);
    EXPECT_EQ(text(choice), named ? text(named) : std::string("MyPaper_1.01.01.01.01.01.0"));
    EXPECT_TRUE(dm_->isUpdateOutputPaperSizeOnSetPaperSize());
}

TEST_F(OutputPaperFixUp, OtherChoicesAndKeywordsAreLeft) {
    make();
    for (const char* incoming : {"4", "_", "a_b_c"}) {
        auto choice = str(incoming);
        // Only "4" has no separator, so only it has to pass unchanged under the output-paper
        // keyword. The other two are checked under a foreign keyword alone.
        if (std::string(incoming) == "4") {
            ASSERT_EQ(replace(choice), kNoErr);
            EXPECT_EQ(text(choice), "4");
        }
        // A new string, because the call above may have written to the first one.
        auto other = str(incoming);
        ASSERT_EQ(dm_->replacedOutputPaperInfoDataValue(other, CFSTR("QARN_PSrc")), kNoErr);
        EXPECT_EQ(text(other), incoming);
    }
}

// For client 3 the incoming choice is not exchanged for an offered one; the range grows to hold it
// instead. The first check below asks the selectable list and the second the full one.
TEST_F(OutputPaperFixUp, TheConverterAddsTheChoiceToBothLists) {
    make(3);
    auto choice = str("MyPaper_1.01.01.01.01.01.0");
    ASSERT_EQ(dm_->appendOutputPaperInfoDataRange(choice, CFSTR("QARN_OPapInfo")), kNoErr);
    EXPECT_TRUE(offers("QARN_OPapInfo", "MyPaper_1.01.01.01.01.01.0"));
    EXPECT_TRUE(range("QARN_OPapInfo")->isAvailableDataValue(choice.get()));
    EXPECT_EQ(text(choice), "MyPaper_1.01.01.01.01.01.0");
}

// ---- printer status --------------------------------------------------------------------

struct VersionCase {
    // The plug-in name replaces the sample's in the PPD, and the test's version follows from its
    // last digits; keywordDirected chooses between two directed runs and one full run.
    const char* name;
    const char* plugin;
    bool keywordDirected;
};

class RollSwitchStatus : public PaperRangesTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(RollSwitchStatus, OneDecisionTakesEachStatusAndTheVersionsUpdateRuns) {
    editPPD("PX770Plugin12", GetParam().plugin);
    make();
    auto status = cf::mutableDictionary();
    ASSERT_EQ(dm_->setDicisionPrinterPreviewPrinterStatus(status.get()), kNoErr);
    // The same status a second time has to reuse the decision made for the first, so the count
    // stays at one while the update runs again.
    ASSERT_EQ(dm_->setDicisionPrinterPreviewPrinterStatus(status.get()), kNoErr);
    EXPECT_EQ(decisions_.made, 1);
    EXPECT_EQ(decisions_.lastStatus, status.get());
    std::vector<std::string> once{"full"};
    // From version 2 on, one status leads to two runs in a fixed order, first the roll switch and
    // then the roll function, each with the value the data manager holds. Version 1 runs the full
    // update once.
    if (GetParam().keywordDirected)
        once = {"QARN_PrntRoSw=" + text(dm_->currentPrintRollSwitchValue()),
                "QARN_RolNoSwt=" + text(dm_->printerStatusJudgmentInfoRollfunction())};
    // The second status has to repeat the runs of the first in the same order, so the expected
    // list is simply written twice.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(update_.runs, twice);
}

// The versions 1 and 2 stand on either side of the change, and 12 shows that the two digits are
// not read as a 1.
INSTANTIATE_TEST_SUITE_P(Versions, RollSwitchStatus,
                         ::testing::Values(VersionCase{"Version12", "PX770Plugin12", true},
                                           VersionCase{"Version2", "PX770Plugin02", true},
                                           VersionCase{"Version1", "PX770Plugin01", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaperRangesTest, WithoutADecisionTheRollSwitchStatusFails) {
    make();
    // The failure of the maker is returned as it is, and no update runs for a status that nobody
    // has judged.
    decisions_.makeStatus = kParamErr;
    EXPECT_EQ(dm_->setDicisionPrinterPreviewPrinterStatus(cf::mutableDictionary().get()), kParamErr);
    EXPECT_TRUE(update_.runs.empty());

    // The production tie makes a real one, which decides at once and is
    // kept for the next status.
    CKAVULCDataManagerServices ties = dm_->services();
    // The services are read, changed in one place and set again as a whole, so the recording
    // update and the real paper model stay in use.
    ties.printerDecisions = &CKAVULCDataManagerPrinterDecisions::production();
    dm_->setServices(ties);
    EXPECT_EQ(dm_->setDicisionPrinterPreviewPrinterStatus(cf::mutableDictionary().get()), kNoErr);
    CKAVULCPrintRollSwitchDecisioner* made = dm_->printRollSwitchDecisioner();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(dm_->setDicisionPrinterPreviewPrinterStatus(cf::mutableDictionary().get()), kNoErr);
    // The same pointer after the second status shows that the decision was kept and not made anew.
    EXPECT_EQ(dm_->printRollSwitchDecisioner(), made);
}

TEST_F(PaperRangesTest, PaperSettingsWithoutEitherMemberRunNoUpdate) {
    make();
    // Both members have to be missing at the start; otherwise the records would be handed over and
    // an update would follow.
    ASSERT_EQ(dm_->paperSettingsDecisioner(), nullptr);
    ASSERT_EQ(dm_->userMediaCoordinator(), nullptr);
    EXPECT_EQ(dm_->setOptimizePaperSettingsPrinterStatus(cf::mutableDictionary().get()), kNoErr);
    EXPECT_TRUE(update_.runs.empty());
    // The records are still taken from the status, but without a member to receive them nothing is
    // handed over, and that counts as success.
    EXPECT_EQ(decisions_.calls, (std::vector<std::string>{"paperSettingDatas"}));

    CKAVULCDataManagerServices ties = dm_->services();
    ties.printerDecisions = &CKAVULCDataManagerPrinterDecisions::production();
    dm_->setServices(ties);
    EXPECT_EQ(dm_->setOptimizePaperSettingsPrinterStatus(cf::mutableDictionary().get()), kNoErr);
}

}  // namespace

namespace {

// Device members whose user media coordinator has no data manager: the
// data manager only holds and releases it, the double's calls stand for its
// operations.
class CoordinatorMembers final : public CKAVULCDataManagerDeviceMembers {
public:
    // Failing here leaves the data manager without this member, so the coordinator is the only one
    // the paper settings can reach.
    OSStatus makePaperSettingsDecisioner(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSettingsDecisioner*>&) override {
        return kParamErr;
    }
    OSStatus makeRKFPreferenceManager(CKAVULCDataManager&, CKAVULCDataManagerSystemFace*,
                                      cf::Ref<CKAVULRKFPreferenceManager*>&) override {
        return kParamErr;
    }
    OSStatus makeUserMediaCoordinator(CKAVULCDataManager&, CFStringRef,
                                      cf::Ref<CKAVULCUserMediaCoordinator*>& coordinator) override {
        // The reference passed in takes over the new coordinator, and the success returned with it
        // tells the data manager that it may keep it.
        coordinator = CKAVULCUserMediaCoordinator::init();
        return kNoErr;
    }
    OSStatus makePrinterStatusDataManager(CKAVULCDataManager&, CFDictionaryRef,
                                          cf::Ref<CKAVULCPrinterStatusDataManager*>&) override {
        return kParamErr;
    }
};

TEST_F(PaperRangesTest, ACoordinatorTakesTheUserMediaRangeAndThePaperSettings) {
    addOption("QARN_UserMedi", {"0", "1"});
    make();
    CoordinatorMembers members;
    CKAVULCDataManagerServices ties = dm_->services();
    ties.deviceMembers = &members;
    dm_->setServices(ties);

    // The first status sets the coordinator up; the sample's version 12
    // runs the keyword-directed update without a keyword.
    ASSERT_EQ(dm_->setOptimizePaperSettingsPrinterStatus(cf::mutableDictionary().get()), kNoErr);
    ASSERT_NE(dm_->userMediaCoordinator(), nullptr);
    EXPECT_EQ(decisions_.calls, (std::vector<std::string>{"paperSettingDatas", "setCoordinatorPaperSettingData"}));
    EXPECT_EQ(update_.runs, (std::vector<std::string>{"<none>=<none>"}));

    // From here on the double answers its hand-overs with this status, while reading the records
    // still succeeds. An error that comes back therefore stems from the coordinator's step, and it
    // has to reach the caller unchanged.
    decisions_.callStatus = -108;
    EXPECT_EQ(dm_->updateUserMediaDataRange(range("QARN_UserMedi"), CFSTR("QARN_UserMedi")), -108);
    EXPECT_EQ(decisions_.calls.back(), "updateUserMediaDataRange");
    EXPECT_EQ(dm_->setOptimizePaperSettingsPrinterStatus(cf::mutableDictionary().get()), -108);
    EXPECT_EQ(update_.runs.size(), 1u) << "a failing hand-over runs no update";
}

}  // namespace
