// Paper queries: output paper margins, custom paper bounds, paper kinds,
// roll fit sides, the virtual paper of borderless printing and the zoom range.
#include "PaperSizeDataManagerTestSupport.hpp"

using namespace papertest;

namespace {

// The minimum width of 89 and height of 127 are fixed here, so a test only picks the maxima. Both
// are pasted in as text, which lets "900.5" reach the PPD parser exactly as written. The block
// ends in a newline, so a further option such as kRoll can be appended directly.
std::string customLimits(const std::string& maxWidth, const std::string& maxHeight) {
    return "*CustomPageSize True: \"\"\n*ParamCustomPageSize Width: 1 points 89 " + maxWidth +
           "\n*ParamCustomPageSize Height: 2 points 127 " + maxHeight +
           "\n*ParamCustomPageSize WidthOffset: 3 points 0 0\n*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
           "*ParamCustomPageSize Orientation: 5 int 0 0\n";
}

// The single choice 1000 equals the QARN_RoWd value that open() stores, so the selected roll is
// found in the PPD once a test appends this block.
const std::string kRoll = "*OpenUI *QARN_RoWd: PickOne\n*DefaultQARN_RoWd: 1000\n*QARN_RoWd 1000/1000 pt: \"1000\"\n"
                          "*CloseUI: *QARN_RoWd\n";

// Each test opens a PPD and a plug-in, changes the fake owner's values, sources or printer, and
// then queries the manager. The manager reads the owner at the time of the query, so these changes
// take effect without another set-up.
class Queries : public PaperFixture {
protected:
    // Fills the owner completely before setUp() builds the manager from it. The function stores
    // the manager in a member instead of returning it, because ASSERT_TRUE needs a void function.
    void open(const std::string& extraPPD = customLimits("900.5", "3276"), const std::string& pluginLines = {}) {
        owner.ppd = openPPD(pageSizeOption("A4", pageSize("A4", 595, 842, 8.5, 8.5, 586.5, 833.5)) + extraPPD);
        owner.plugin = openPlugin("*QARNPICADSDefaultPaperSource: \"1\"\n" + pluginLines);
        ASSERT_TRUE(owner.ppd && owner.plugin);
        owner.ranges["QARN_Size"] = FakeRange({"4", "-1"}, {"4", "-1"});
        // The whole map is replaced, so a test that wants other values must set them after open().
        // The start is a custom paper, with size id "-1", from source "1".
        owner.values = {{"PageSize", "Custom"}, {"QARN_PSrc", "1"}, {"QARN_Size", "-1"}, {"QARN_RoWd", "1000"}};
        manager = setUp();
    }
    // Writes to the paper object itself and so skips the steps of the manager's own setPaperRect.
    // The rectangles run top, left, bottom, right: {0, 0, 800, 600} is 800 high and 600 wide.
    void setCurrent(PMRect paper, PMRect page) { ASSERT_EQ(manager->paperSize()->setPaperRect(paper, page), kNoErr); }
    cf::Ref<CKAVULCPaperSizeDataManager*> manager;
};

// The page {10, 8, 780, 592} on a sheet of 800 by 600 has the margins 10 top, 8 left, 20 bottom
// and 8 right. Margin type 3 keeps only top and bottom, and type 4 keeps none.
TEST_F(Queries, OutputPaperMarginsFollowTheMarginTypeOfACustomPapersSource) {
    open();
    setCurrent(PMRect{0, 0, 800, 600}, PMRect{10, 8, 780, 592});
    owner.sources["1"] = {.marginType = 3};
    expectRect(manager->outputPaperMarginSize(), 10, 0, 20, 0);
    owner.sources["1"] = {.marginType = 4};
    expectRect(manager->outputPaperMarginSize(), 0, 0, 0, 0);
    // The source still has margin type 4, yet all four margins come back: the type counts only
    // while PageSize is Custom.
    owner.values["PageSize"] = "QARN_4_1";
    expectRect(manager->outputPaperMarginSize(), 10, 8, 20, 8);
}

// The value lists minimum width, minimum height, maximum width and maximum height, whereas a
// PMRect holds the height before the width. "89 127 900.5 3276" therefore gives {0, 0, 127, 89}
// and {0, 0, 3276, 900.5}.
struct RangeCase {
    const char* label;
    const char* value;
    PMRect minimum, maximum;
};

class CustomSizeRange : public Queries, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CustomSizeRange, ReadsFourPartsSeparatedBySingleBlanksEachOnItsOwn) {
    const RangeCase& c = GetParam();
    open(customLimits("900.5", "3276"), std::string("*QARNCustomPaperSizeRange: \"") + c.value + "\"\n");
    const PMRect min = manager->standardizedMinimumRect(), max = manager->standardizedMaximumRect();
    expectRect(min, c.minimum.top, c.minimum.left, c.minimum.bottom, c.minimum.right);
    expectRect(max, c.maximum.top, c.maximum.left, c.maximum.bottom, c.maximum.right);
    // The query by keyword answers the maximum only, and must agree with the standardized one in
    // the failing cases too.
    const PMRect byKeyword = manager->customPaperConstraintSizeMaximumRectForKeyword(str("QARNCustomPaperSizeRange").get());
    expectRect(byKeyword, c.maximum.top, c.maximum.left, c.maximum.bottom, c.maximum.right);
}

// A wrong number of parts empties both rectangles, and a double blank counts as wrong because it
// adds an empty fifth part. With four parts, one that is not a finite number becomes 0 and leaves
// the other three alone, while "900.5pt" still yields its leading number.
INSTANTIATE_TEST_SUITE_P(Cases, CustomSizeRange,
                         ::testing::Values(RangeCase{"Four", "89 127 900.5 3276", {0, 0, 127, 89}, {0, 0, 3276, 900.5}},
                                           RangeCase{"Three", "89 127 900.5", {}, {}},
                                           RangeCase{"DoubleBlank", "89  127 900.5 3276", {}, {}},
                                           RangeCase{"NotNumbers", "a b c d", {}, {}},
                                           RangeCase{"OneNotANumber", "252 360 abc 3276", {0, 0, 360, 252}, {0, 0, 3276, 0}},
                                           RangeCase{"Infinite", "89 127 inf 3276", {0, 0, 127, 89}, {0, 0, 3276, 0}},
                                           RangeCase{"ANumberAndAUnit", "89 127 900.5pt 3276", {0, 0, 127, 89},
                                                     {0, 0, 3276, 900.5}}),
                         [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.label); });

// The plug-in has no size range here, so the limits come from the PPD's custom page size lines.
TEST_F(Queries, PaperKindsAgainstThePPDsCustomLimits) {
    open();
    expectRect(manager->maximumCustomPaperRect(), 0, 0, 3276, 900.5);
    expectRect(manager->minimumCustomPaperRect(), 0, 0, 127, 89);
    const CFStringRef custom = CFSTR("-1");
    // A width equal to the maximum of 900.5 is still inside (1), and 901 is outside (2). With the
    // listed size id "4" the limits do not matter and the kind is 0.
    EXPECT_EQ(manager->paperKind(PMRect{0, 0, 1000, 900.5}, custom), 1);
    EXPECT_EQ(manager->paperKind(PMRect{0, 0, 1000, 901}, custom), 2);
    EXPECT_EQ(manager->paperKind(PMRect{0, 0, 1000, 901}, CFSTR("4")), 0);
    // Every ordered comparison with NaN is false, so a check for "greater than the maximum" alone
    // would let this width pass. It has to count as outside.
    EXPECT_EQ(manager->paperKind(PMRect{0, 0, 1000, std::numeric_limits<double>::quiet_NaN()}, custom), 2);
}

TEST_F(Queries, LevelFiveWithoutARollOrASizeRangeMakesEveryPaperTooWide) {
    open();
    owner.ranges["QARN_PSrc"] = FakeRange({"1", "2"}, {"1"});
    auto commandThree = cf::make<CKAVULCPrinterInfo>();
    // The file must exist before loadPrinterInfo reads the model folder, as the command type comes
    // from it.
    write(std::string(tablestest::kModelFolder) + "/PrinterInfo.xml",
          tablestest::plist("<dict><key>CommandInfo</key><dict><key>CommandType</key><integer>3</integer></dict></dict>"));
    ASSERT_EQ(commandThree->loadPrinterInfo(str("PX770.bundle").get(), driverBase().get()), kNoErr);
    owner.printer = commandThree.get();
    // A sheet one point wide is still reported as too wide, which shows that the answer does not
    // come from comparing its width with the PPD's limit.
    setCurrent(PMRect{0, 0, 10, 1}, PMRect{0, 0, 10, 1});
    EXPECT_TRUE(manager->isPaperWidthExceededMaxSizeWhenKWMQRLv5());
    owner.printer = nullptr;
    EXPECT_FALSE(manager->isPaperWidthExceededMaxSizeWhenKWMQRLv5());
}

// The limits are strings because they go into the PPD text; the page is in points, with the width
// first.
struct FitCase {
    const char* label;
    std::string maxWidth, maxHeight;
    double pageWidth, pageHeight;
    std::vector<std::string> sides;
};

class RollFitSides : public Queries, public ::testing::WithParamInterface<FitCase> {};

TEST_P(RollFitSides, ListTheSidesTheRollCannotServe) {
    const FitCase& c = GetParam();
    open(customLimits(c.maxWidth, c.maxHeight) + kRoll);
    // Height goes into the bottom edge and width into the right one. Paper and page are equal, so
    // margins play no part in the fit.
    setCurrent(PMRect{0, 0, c.pageHeight, c.pageWidth}, PMRect{0, 0, c.pageHeight, c.pageWidth});
    cf::Ref<CFArrayRef> sides;
    ASSERT_EQ(manager->unsupportedRollFitSide(&sides), kNoErr);
    EXPECT_EQ(strings(sides.get()), c.sides);
}

// Fitting 500 to the roll of 1000 stretches 800 to 1600; fitting 800 to it shrinks 500 to 625. A
// width limit of 900 is below 1000 either way, so both sides are listed. With limits of 1200 and
// 1000 only the 1600 is too long, leaving "0". A zero page lists nothing.
INSTANTIATE_TEST_SUITE_P(Cases, RollFitSides,
                         ::testing::Values(FitCase{"BothTooLarge", "900", "3000", 500, 800, {"0", "1"}},
                                           FitCase{"AcrossTooLong", "1200", "1000", 500, 800, {"0"}},
                                           FitCase{"ZeroPage", "900", "3000", 0, 0, {}}),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.label); });

class VirtualPaper : public Queries {
protected:
    // The order matters: the area file is written before the tables are loaded, and open() resets
    // the owner's values, so source "21" and size "9" are set last. The "9" must match the key in
    // the file.
    void openBorderless(const char* area) {
        write(std::string(tablestest::kModelFolder) + "/PaperData.xml",
              tablestest::plist(std::string("<dict><key>9</key><dict><key>ConsumerSheetBorderlessRetainSizeDrawSourceArea"
                                            "</key><array>") +
                                area + "</array></dict></dict>"));
        loadSampleTables();
        open();
        owner.values["QARN_PSrc"] = "21";
        owner.values["QARN_Size"] = "9";
        owner.sources["21"] = {.borderlessPaperSourceType = 1, .borderType = 2, .expansionType = 1};
    }
};

// An area of -50 moves each sheet edge out by 6 points, which is 50 * 72 / 600. The page keeps its
// place, so the sheet starts at -6.
TEST_F(VirtualPaper, NegativeAreasGrowTheSheetAndLeaveThePage) {
    openBorderless("<integer>-50</integer><integer>-50</integer><integer>-50</integer><integer>-50</integer>");
    setCurrent(PMRect{0, 0, 800, 600}, PMRect{0, 0, 800, 600});
    ASSERT_TRUE(manager->isBorderlessRetainSize());
    auto paper = manager->virtualPaperRectFromBorderlessRetainPaper();
    expectRect(paper->standardizedPaperRect(), -6, -6, 806, 606);
    expectRect(paper->standardizedPageRect(), 0, 0, 800, 600);
}

// An area of 30 is 3.6 points, taken from both ends: 800 - 7.2 = 792.8 and 600 - 7.2 = 592.8. The
// page takes the size of the new sheet, not its own former 794 by 594.
TEST_F(VirtualPaper, PositiveAreasShrinkSheetAndPage) {
    openBorderless("<integer>30</integer><integer>30</integer><integer>30</integer><integer>30</integer>");
    setCurrent(PMRect{0, 0, 800, 600}, PMRect{3, 3, 797, 597});
    PMRect paper{}, page{};
    ASSERT_EQ(manager->virtualPaperRect(&paper, &page), kNoErr);
    expectRect(paper, 0, 0, 792.8, 592.8);
    expectRect(page, 0, 0, 792.8, 592.8);
}

TEST_F(VirtualPaper, WithoutAUsableResolutionIsTheCurrentPaper) {
    write(std::string(tablestest::kModelFolder) + "/PrinterInfo.xml",
          tablestest::plist("<dict><key>DriverInfo</key><dict><key>BaseResolution</key><integer>0</integer></dict></dict>"));
    openBorderless("<integer>30</integer><integer>30</integer><integer>30</integer><integer>30</integer>");
    PMRect paper{}, page{};
    EXPECT_EQ(manager->virtualPaperRect(&paper, &page), kParamErr);
    // The pointers are compared, so the fallback has to be the current paper object itself and not
    // an equal copy.
    EXPECT_EQ(manager->virtualPaperRectFromBorderlessRetainPaper().get(), manager->paperSize());
    owner.printer = nullptr;
    EXPECT_EQ(manager->virtualPaperRect(&paper, &page), kParamErr);
}

TEST_F(VirtualPaper, DrawSourceAreasNeedABorderlessSourceAndAKnownKind) {
    openBorderless("<integer>30</integer><integer>30</integer><integer>30</integer><integer>30</integer>");
    // The areas come back as stored, without the conversion to points that the virtual paper
    // applies.
    expectRect(manager->drawSourceAreaForPaperSource(str("21").get(), nullptr), 30, 30, 30, 30);
    owner.sources["22"] = {.borderlessPaperSourceType = 0};
    expectRect(manager->drawSourceAreaForPaperSource(str("22").get(), nullptr), 0, 0, 0, 0);
    owner.values["QARN_PSrc"] = "1";  // prints with borders
    // Source "21" is asked for as before, but the selected source is now "1", and that alone turns
    // the result to zero.
    expectRect(manager->drawSourceAreaForPaperSource(str("21").get(), nullptr), 0, 0, 0, 0);
}

TEST_F(Queries, ZoomRangeFollowsTheSizeRangeOrTheFixedPercentage) {
    open(customLimits("900.5", "3276"), "*QARNCustomPaperSizeRange: \"100 100 400 900\"\n");
    double minimum = -1, maximum = -1;
    owner.values["QARN_ExpaPage"] = "0";
    owner.values["QARN_ESizePer"] = "75";
    ASSERT_EQ(manager->sizePercentDoubleValueRangeMinValue(&minimum, &maximum), kNoErr);
    EXPECT_EQ(minimum, 75);
    // With QARN_ExpaPage at "0" both ends of the range are the stored percentage.
    EXPECT_EQ(maximum, 75);
    owner.values["QARN_ExpaPage"] = "1";
    setCurrent(PMRect{0, 0, 300, 200}, PMRect{0, 0, 300, 200});
    ASSERT_EQ(manager->sizePercentDoubleValueRangeMinValue(&minimum, &maximum), kNoErr);
    // The width of 200 allows 100/200 = 50% to 400/200 = 200%, the height of 300 allows 33.3% to
    // 300%. Both sides must stay in the range, so the larger minimum and the smaller maximum
    // count.
    EXPECT_DOUBLE_EQ(minimum, 50);
    EXPECT_DOUBLE_EQ(maximum, 200);
    setCurrent(PMRect{}, PMRect{});
    // The outs are reset so that values left from the previous call cannot hide a write. A paper
    // of size zero gives nothing to divide by and must fail.
    minimum = maximum = -1;
    EXPECT_EQ(manager->sizePercentDoubleValueRangeMinValue(&minimum, &maximum), kParamErr);
    EXPECT_EQ(minimum, -1) << "the outs stay";
}

}  // namespace
