// The output paper of each expansion mode and the output paper info name.
#include "PaperSizeDataManagerTestSupport.hpp"

#include <clocale>

using namespace papertest;

namespace {

// Runs the manager's output paper updates, one method for each expansion mode, and checks the
// paper and page rectangles they leave behind; the last tests check the name given to an output
// paper. A test opens a small PPD, sets the current paper, puts the mode's settings into
// owner.values, calls the update and reads outputPaper and outputPage. Results are placed with the
// page's corner at 0, 0, so the top and left margins show up as negative paper coordinates.
const std::string kRollWidths =
    "*OpenUI *QARN_RoWd: PickOne\n*DefaultQARN_RoWd: 1000\n*QARN_RoWd 1000/1000 pt: \"1000\"\n"
    "*QARN_RoWd 610/610 mm: \"  1729.13 pt\"\n*CloseUI: *QARN_RoWd\n";

// An entry as the custom paper settings store it: a name and six numbers in points. Margins left
// out are zero.
cf::Ref<CFDictionaryRef> customPaper(const char* name, double width, double height, double top = 0, double left = 0,
                                     double bottom = 0, double right = 0) {
    auto entry = cf::mutableDictionary();
    CFDictionarySetValue(entry.get(), CFSTR("name"), str(name).get());
    const std::pair<const char*, double> numbers[] = {{"width", width}, {"height", height}, {"top", top},
                                                      {"left", left},   {"bottom", bottom}, {"right", right}};
    for (const auto& [key, value] : numbers) CFDictionarySetValue(entry.get(), str(key).get(), cf::number(value).get());
    return entry;
}

class OutputPaper : public PaperFixture {
protected:
    // defaultSize sets just the PPD's default; the current PageSize is Letter either way. The last
    // four numbers of a page size are its imageable area as left, bottom, right, top from the
    // lower left corner. Letter's top margin is thus 792 - 756 = 36 and its left one 18, which
    // gives the paper {-36, -18, 756, 594}.
    void open(const std::string& defaultSize) {
        owner.ppd = openPPD(pageSizeOption(defaultSize, pageSize("Letter", 612, 792, 18, 36, 594, 756) +
                                                          pageSize("A4", 595, 842, 8.5, 8.5, 586.5, 833.5) +
                                                          pageSize("QARN_1_1", 612, 792, 9, 14, 603, 783)) +
                            kRollWidths);
        owner.plugin = openPlugin("*QARNPICADSDefaultPaperSource: \"1\"\n");
        owner.ranges["QARN_Size"] = FakeRange({"1", "4", "-1"}, {"1", "4", "-1"});
        owner.values = {{"PageSize", "Letter"}, {"QARN_PSrc", "1"}, {"QARN_Size", "1"}};
        manager = setUp();
    }
    void setCurrent(PMRect paper, PMRect page) { ASSERT_EQ(manager->paperSize()->setPaperRect(paper, page), kNoErr); }
    // The manager takes in the owner's custom papers during setupCustomPaperInfos, so that call
    // has to follow the assignment.
    void setCustomPapers(std::vector<std::pair<const char*, cf::Ref<CFDictionaryRef>>> papers) {
        auto all = cf::mutableDictionary();
        for (const auto& [id, entry] : papers) CFDictionarySetValue(all.get(), str(id).get(), entry.get());
        owner.customPapers = all;
        ASSERT_EQ(manager->setupCustomPaperInfos(), kNoErr);
    }
    std::string infoName(const char* pageSizeName, const char* paperName = nullptr) {
        cf::Ref<CFStringRef> name;
        EXPECT_EQ(statusBoundary([&] {
                      name = manager->outputPaperInfo(str(pageSizeName).get(), paperName ? str(paperName).get() : nullptr);
                  }),
                  kNoErr);
        return text(name);
    }
    PMRect outputPaper() const { return manager->outputPaperSize()->standardizedPaperRect(); }
    PMRect outputPage() const { return manager->outputPaperSize()->standardizedPageRect(); }
    cf::Ref<CKAVULCPaperSizeDataManager*> manager;
};

// The value is 1 from the start, yet nothing grows while the range knows 1 without making it
// selectable. Once it is selectable the sheet gains 8.4 pt on each side, -36 becoming -44.4 and
// 756 becoming 764.4, and the page stays as it was.
TEST_F(OutputPaper, JustSizeGrowsTheSheetOnlyWhenOneIsSelectable) {
    open("Letter");
    setCurrent(PMRect{-36, -18, 756, 594}, PMRect{0, 0, 720, 576});
    owner.values["QARN_JustSize"] = "1";
    owner.ranges["QARN_JustSize"] = FakeRange({"0", "1"}, {"0"});
    ASSERT_EQ(manager->updateOutputPaperAndPageRect(), kNoErr);
    expectRect(outputPaper(), -36, -18, 756, 594);
    owner.ranges["QARN_JustSize"] = FakeRange({"0", "1"}, {"0", "1"});
    ASSERT_EQ(manager->updateOutputPaperAndPageRect(), kNoErr);
    expectRect(outputPaper(), -44.4, -26.4, 764.4, 602.4);
    expectRect(outputPage(), 0, 0, 720, 576);
}

// The 5000 pt sheet is not used at all. The result is A4 from the PPD with its 8.5 pt margins: 842
// - 8.5 = 833.5 and 595 - 8.5 = 586.5.
TEST_F(OutputPaper, APaperOutsideTheCustomLimitsPrintsOnThePPDsDefaultSize) {
    open("A4");
    setCurrent(PMRect{0, 0, 5000, 300}, PMRect{0, 0, 5000, 300});
    owner.computed["QARNCurrentPaperInfo"] = "2";
    ASSERT_EQ(manager->updateOutputPaperAndPageRect(), kNoErr);
    expectRect(outputPaper(), -8.5, -8.5, 833.5, 586.5);
}

// Half of 800 by 600 is 400 by 300. The 10 pt margins are not scaled, so the page is 380 by 280
// and the sheet runs from -10 to 390 and 290.
TEST_F(OutputPaper, PercentageScalesTheSheetAndKeepsTheMargins) {
    open("Letter");
    setCurrent(PMRect{0, 0, 800, 600}, PMRect{10, 10, 790, 590});
    owner.values["QARN_ESizePer"] = "50";
    ASSERT_EQ(manager->updateOutputPaperAndPageRectForExpandRatio(), kNoErr);
    expectRect(outputPaper(), -10, -10, 390, 290);
    expectRect(outputPage(), 0, 0, 380, 280);
}

// A page size, the side to lay across the roll and the rectangle expected from a 1000 pt roll.
struct RollCase {
    const char* label;
    double pageWidth, pageHeight;
    const char* fitSide;
    PMRect paper;
};

class RollWidth : public OutputPaper, public ::testing::WithParamInterface<RollCase> {};

// The current paper has no margins, so paper and page must come out equal.
TEST_P(RollWidth, LaysTheChosenSideAcrossTheRoll) {
    const RollCase& c = GetParam();
    open("Letter");
    setCurrent(PMRect{0, 0, c.pageHeight, c.pageWidth}, PMRect{0, 0, c.pageHeight, c.pageWidth});
    owner.values["QARN_RoWd"] = "1000";
    owner.values["QARN_RFitSide"] = c.fitSide;
    ASSERT_EQ(manager->updateOutputPaperAndPageRectForExpandRollPaperSize(), kNoErr);
    expectRect(outputPaper(), c.paper.top, c.paper.left, c.paper.bottom, c.paper.right);
    expectRect(outputPage(), c.paper.top, c.paper.left, c.paper.bottom, c.paper.right);
}

// Fit side 0 takes the short side: 500 becomes 1000, a factor of 2, and 800 becomes 1600. The
// horizontal page gets the same factor and keeps its orientation. Fit side 1 takes the long side:
// 800 becomes 1000, a factor of 1.25, and 500 becomes 625.
INSTANTIATE_TEST_SUITE_P(Cases, RollWidth,
                         ::testing::Values(RollCase{"VerticalShortSide", 500, 800, "0", {0, 0, 1600, 1000}},
                                           RollCase{"HorizontalShortSide", 800, 500, "0", {0, 0, 1000, 1600}},
                                           RollCase{"VerticalLongSide", 500, 800, "1", {0, 0, 1000, 625}}),
                         [](const ::testing::TestParamInfo<RollCase>& info) { return std::string(info.param.label); });

TEST_F(OutputPaper, AZeroPageKeepsTheOutputPaperAndSucceeds) {
    open("Letter");
    // A recognisable rectangle to find again afterwards. A page with a side of 0 gives no factor
    // to scale by, so the update leaves the output paper alone and still reports kNoErr.
    ASSERT_EQ(manager->outputPaperSize()->setPaperRect(PMRect{0, 0, 10, 20}, PMRect{0, 0, 10, 20}), kNoErr);
    setCurrent(PMRect{}, PMRect{});
    owner.values["QARN_RoWd"] = "1000";
    EXPECT_EQ(manager->updateOutputPaperAndPageRectForExpandRollPaperSize(), kNoErr);
    expectRect(outputPaper(), 0, 0, 10, 20);
}

// The code of choice 610 is "  1729.13 pt": leading blanks are skipped and reading stops at the
// unit. A choice the PPD lacks gives 0.
TEST_F(OutputPaper, TheRollWidthIsTheNumberItsCodeBeginsWith) {
    open("Letter");
    owner.values["QARN_RoWd"] = "610";
    EXPECT_DOUBLE_EQ(manager->rollPaperWidth(), 1729.13);
    owner.values["QARN_RoWd"] = "999";
    EXPECT_DOUBLE_EQ(manager->rollPaperWidth(), 0.0) << "no such choice";
}

TEST_F(OutputPaper, ACustomOutputPaperTakesItsInfoByKey) {
    open("Letter");
    // Infos are numbered from 10000 in the order of their keys, not of insertion: A is 10000 and B
    // is 10001. Card measures 300 by 400 with margins 1, 2, 3 and 4, so the sheet is {-1, -2, 399,
    // 298} and the page 400 - 4 = 396 by 300 - 6 = 294.
    setCustomPapers({{"B", customPaper("Card", 300, 400, 1, 2, 3, 4)}, {"A", customPaper("Note", 100, 200)}});
    owner.values["QARN_OPapInfo"] = "10001_300.0400.01.02.03.04.0";
    ASSERT_EQ(manager->updateOutputPaperAndPageRectForExpandOutputPaper(), kNoErr);
    expectRect(outputPaper(), -1, -2, 399, 298);
    expectRect(outputPage(), 0, 0, 396, 294);

    // A well-formed key that no custom paper has gives an empty sheet, and the call still
    // succeeds.
    owner.values["QARN_OPapInfo"] = "10007_1.01.01.01.01.01.0";
    ASSERT_EQ(manager->updateOutputPaperAndPageRectForExpandOutputPaper(), kNoErr);
    expectRect(outputPaper(), 0, 0, 0, 0);

    owner.values["QARN_OPapInfo"] = "77";
    owner.values["QARN_Size"] = "-1";
    EXPECT_EQ(manager->updateOutputPaperAndPageRectForExpandOutputPaper(), kParamErr) << "no size and no key";
}

TEST_F(OutputPaper, ASizeIDOutputPaperTakesTheOSPageSizeOfItsDriverName) {
    open("Letter");
    owner.values["QARN_OPapInfo"] = "1";
    ASSERT_EQ(manager->updateOutputPaperAndPageRectForExpandOutputPaper(), kNoErr);
    // Letter's own margins of 36 and 18 appear, not the 9 and 14 that the PPD lists for QARN_1_1.
    expectRect(outputPaper(), -36, -18, 756, 594);  // QARN_1_1 is the OS size Letter
}

// A PPD whose page sizes are all driver paper names has empty OS paper name
// maps: each driver paper name names its page size itself, and the
// paper's own size on the source stands in where the output paper has none.
TEST_F(OutputPaper, OnAPPDOfDriverPaperNamesTheNameIsThePageSize) {
    // Set up by hand instead of through open, whose Letter and A4 entries would fill the name maps
    // that have to be empty here.
    owner.ppd = openPPD(pageSizeOption("QARN_4_1", pageSize("QARN_4_1", 595, 842, 8.5, 8.5, 586.5, 833.5) +
                                                       pageSize("QARN_4_2", 595, 842, 3, 5, 592, 839) +
                                                       pageSize("QARN_5_1", 842, 1191, 10, 12, 832, 1181)));
    owner.plugin = openPlugin("*QARNPICADSDefaultPaperSource: \"1\"\n");
    owner.ranges["QARN_Size"] = FakeRange({"4", "5", "-1"}, {"4", "5", "-1"});
    owner.values = {{"PageSize", "QARN_4_2"}, {"QARN_PSrc", "2"}, {"QARN_Size", "4"}, {"QARN_OPapInfo", "5"}};
    manager = setUp();
    ASSERT_TRUE(manager);
    ASSERT_EQ(cf::count(manager->reverseOSPaperNameInfo()), 0);
    ASSERT_EQ(manager->updateOutputPaperAndPageRectForExpandOutputPaper(), kNoErr);
    // Size 5 on source 2 would be QARN_5_2. Since the PPD lacks it, the current size 4 on that
    // source, QARN_4_2, is taken with its 3 pt top and left margins.
    expectRect(outputPaper(), -3, -3, 839, 592);  // no QARN_5_2: the cassette's A4
    owner.values["QARN_PSrc"] = "1";
    ASSERT_EQ(manager->updateOutputPaperAndPageRectForExpandOutputPaper(), kNoErr);
    // On source 1 the entry QARN_5_1 exists: the sheet is 842 by 1191 with top and left margins of
    // 10, and the page is 1181 - 12 = 1169 by 832 - 10 = 822.
    expectRect(outputPaper(), -10, -10, 1181, 832);
    expectRect(outputPage(), 0, 0, 1169, 822);
    owner.values["QARN_PSrc"] = "3";
    EXPECT_EQ(manager->updateOutputPaperAndPageRectForExpandOutputPaper(), kParamErr) << "no size on that source";
    expectRect(outputPaper(), -10, -10, 1181, 832);  // a failure keeps the output paper
}

// The name is the info's number, an underscore and six values with one decimal and nothing between
// them: 595.3 and 841.9 run together as 595.3841.9, followed by four margins of 0.0. A decimal
// comma from the locale would change the key and break later lookups by it.
TEST_F(OutputPaper, TheInfoNameOfACustomPaperIsWrittenWithADotUnderAnyLocale) {
    open("Letter");
    setCurrent(PMRect{0, 0, 841.9, 595.3}, PMRect{0, 0, 841.9, 595.3});
    setCustomPapers({{"Mine", customPaper("Mine", 595.3, 841.9)}});
    EXPECT_EQ(infoName("NoSuchSize"), "10000_595.3841.90.00.00.00.0");
    // Copied into a string because a later setlocale call may overwrite the buffer it points to.
    const std::string old = std::setlocale(LC_NUMERIC, nullptr);
    // Where the German locale is not installed this part is skipped without failing.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(infoName("NoSuchSize"), "10000_595.3841.90.00.00.00.0");
        // Put back so that later tests in the same process format numbers as before.
        std::setlocale(LC_NUMERIC, old.c_str());
    }
}

// Each info is tried by its name and then by its numbers before the next
// one: whichever kind of match comes first answers.
TEST_F(OutputPaper, TheFirstInfoInKeyOrderThatMatchesByNameOrByNumbersAnswers) {
    open("Letter");
    setCurrent(PMRect{0, 0, 841.9, 595.3}, PMRect{0, 0, 841.9, 595.3});
    setCustomPapers({{"A", customPaper("Same size", 595.3, 841.9)},
                     {"B", customPaper("Wanted", 10, 20)},
                     {"C", customPaper("Far", 30, 40)}});
    // A matches by its numbers and is tried first, so it answers even though B or C carries the
    // wanted name.
    EXPECT_EQ(infoName("NoSuchSize", "Wanted"), "10000_595.3841.90.00.00.00.0");
    EXPECT_EQ(infoName("NoSuchSize", "Other"), "10000_595.3841.90.00.00.00.0");
    EXPECT_EQ(infoName("NoSuchSize", "Far"), "10000_595.3841.90.00.00.00.0");
    // Without the numbers match the name picks its info, far as its numbers are.
    setCurrent(PMRect{0, 0, 500, 400}, PMRect{0, 0, 500, 400});
    EXPECT_EQ(infoName("NoSuchSize", "Far"), "10002_30.040.00.00.00.00.0");
    EXPECT_EQ(infoName("NoSuchSize", "Wanted"), "10001_10.020.00.00.00.00.0");
    EXPECT_EQ(infoName("NoSuchSize", "Other"), "1") << "no match: the PPD's default size";
    // Now C matches by its numbers, but B comes before it and matches by name.
    setCurrent(PMRect{0, 0, 40, 30}, PMRect{0, 0, 40, 30});
    EXPECT_EQ(infoName("NoSuchSize", "Wanted"), "10001_10.020.00.00.00.00.0") << "an earlier name match wins too";
}

// A name found in the table gives that size's ID, and an unknown name falls back to the PPD's
// default. With QARNCurrentPaperInfo at 2 even the known A4 gives the default's ID.
TEST_F(OutputPaper, ASizeOfTheTableOrThePPDsDefaultNamesTheOutputPaper) {
    open("Letter");
    EXPECT_EQ(infoName("A4"), "4");
    EXPECT_EQ(infoName("NoSuchSize"), "1") << "the default Letter maps to one id";
    owner.computed["QARNCurrentPaperInfo"] = "2";
    EXPECT_EQ(infoName("A4"), "1") << "outside the custom limits only the default counts";
}

// As the PPD's default, A4 leads to no name at all, unlike Letter, which has a single ID to give.
TEST_F(OutputPaper, ADefaultWithCandidateIDsGivesNone) {
    open("A4");
    EXPECT_EQ(infoName("NoSuchSize"), "<none>") << "A4 lists candidates; without offered ids there is none";
}

}  // namespace
