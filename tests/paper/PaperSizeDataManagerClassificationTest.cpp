// The classification bits of the current paper and the paper sources they
// recommend for a custom paper.
#include "PaperSizeDataManagerTestSupport.hpp"

#include <fstream>
#include <sstream>

using namespace papertest;

namespace {

// Widths chosen so that only cut sheets of 595 to 1191 pt pass, so each
// kind's bits show on their own.
const std::string kPlugin =
    "*QARNPICADSDefaultPaperSource: \"1\"\n*QARNCustomPaperPaperSourceInfo 0: \"\"\n"
    "*QARNAvailableWidth: \"1729 1729\"\n*QARNLFPCutAvailableWidth: \"595 1191\"\n";

// Fixture for a manager whose current paper is custom. The steps have a fixed order:
// editPrinterInfo changes the file before loadSampleTables reads it, open then creates the
// manager, and setCurrent needs that manager. Later changes to owner take effect on the next
// query, which lets a test switch one condition at a time.
class Classification : public PaperFixture {
protected:
    // PageSize Custom and size -1 make the current paper a custom one. setUp comes last because it
    // builds the manager from the owner filled in above.
    void open(const std::string& plugin = kPlugin) {
        owner.ppd = openSamplePPD();
        owner.plugin = openPlugin(plugin);
        owner.ranges["QARN_Size"] = FakeRange({"1", "4", "-1"}, {"1", "4", "-1"});
        owner.ranges["QARN_PSrc"] = FakeRange({"1", "2", "3", "4", "21", "48"}, {"1", "2", "3", "4", "21", "48"});
        owner.values = {{"PageSize", "Custom"}, {"QARN_PSrc", "1"}, {"QARN_Size", "-1"}};
        manager = setUp();
    }
    // Edits the sample's printer information under the root before it loads.
    void editPrinterInfo(const std::string& from, const std::string& to) {
        const std::string file = path(std::string(tablestest::kModelFolder) + "/PrinterInfo.xml");
        std::string contents = tablestest::readFile(file);
        // Replaces the first occurrence only. If the text is not found, replace throws
        // std::out_of_range, so a changed sample file fails the test instead of leaving it to run
        // on unedited data. Tabs and line breaks in the searched text must match the file.
        contents.replace(contents.find(from), from.size(), to);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
    }
    // Margins are distances from the four edges and are turned into a page rectangle here: 200 by
    // 800 with 8.5 all round gives the page {8.5, 8.5, 791.5, 191.5}.
    void setCurrent(double width, double length, double top, double left, double bottom, double right) {
        ASSERT_EQ(manager->paperSize()->setPaperRect(PMRect{0, 0, length, width},
                                                     PMRect{top, left, length - bottom, width - right}),
                  kNoErr);
    }
    cf::Ref<CKAVULCPaperSizeDataManager*> manager;
};

// The paper length is not part of the row; the test fixes it at 800.
struct BitsCase {
    const char* label;
    double width, top, left, bottom, right;
    std::uint64_t bits;
};

// The fixture is already a googletest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ClassificationBits : public Classification, public ::testing::WithParamInterface<BitsCase> {};

TEST_P(ClassificationBits, OfACustomPaper) {
    const BitsCase& c = GetParam();
    loadSampleTables();
    open();
    setCurrent(c.width, 800, c.top, c.left, c.bottom, c.right);
    EXPECT_EQ(manager->availablePaperSizeType(), c.bits);
    // The text form is the same number in decimal, not hex.
    EXPECT_EQ(text(manager->paperSizeType()), std::to_string(c.bits));
}

// 6146 is 0x1802, that is 0x2, 0x800 and 0x1000. Without margins 0x1000 goes and 0x4, 0x8 and 0x10
// come in, giving 0x81E. A width of 600 lies within the plug-in's 595 to 1191 and adds 0x20 and
// 0x40. The bottom margin rows climb step by step: 40 stays at 0x1000, 40.5 adds 0x2000, 49 adds
// 0x4000 and 56 adds 0x8000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassificationBits,
    ::testing::Values(BitsCase{"MarginsAllRound", 200, 8.5, 8.5, 8.5, 8.5, 6146},
                      BitsCase{"NoMargins", 200, 0, 0, 0, 0, 0x81E},
                      BitsCase{"NoMarginsCutSheetWidth", 600, 0, 0, 0, 0, 0x87E},
                      BitsCase{"TopZeroBottomTen", 200, 0, 5, 10, 5, 0x2 | 0x4 | 0x800 | 0x1000},
                      BitsCase{"BottomForty", 200, 5, 5, 40, 5, 0x2 | 0x800 | 0x1000},
                      BitsCase{"BottomFortyAndAHalf", 200, 5, 5, 40.5, 5, 0x2 | 0x800 | 0x1000 | 0x2000},
                      BitsCase{"BottomFortyNine", 200, 5, 5, 49, 5, 0x2 | 0x800 | 0x1000 | 0x2000 | 0x4000},
                      BitsCase{"TopAndBottomFiftySix", 200, 56, 5, 56, 5,
                               0x2 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000}),
    [](const ::testing::TestParamInfo<BitsCase>& info) { return std::string(info.param.label); });

// The answer 1 stands for no classification, and three separate causes lead to it. Each is
// restored before the next is tried, so every check has a single cause.
TEST_F(Classification, ANamedSizeOrAMissingTableGivesOne) {
    loadSampleTables();
    open();
    owner.values["PageSize"] = "QARN_4_1";
    EXPECT_EQ(text(manager->paperSizeType()), "1");
    owner.values["PageSize"] = "Custom";
    owner.table = nullptr;
    EXPECT_EQ(manager->availablePaperSizeType(), 1u);
    owner.table = table.get();
    owner.printer = nullptr;
    EXPECT_EQ(manager->availablePaperSizeType(), 1u) << "no printer information";
}

TEST_F(Classification, TheLevelFiveTestSetsEveryKeepSizeBitExamined) {
    editPrinterInfo("<key>CommandType</key>\n\t\t<integer>2</integer>", "<key>CommandType</key>\n\t\t<integer>3</integer>");
    loadSampleTables();
    open("*QARNPICADSDefaultPaperSource: \"1\"\n*QARNCustomPaperPaperSourceInfo 3: \"\"\n");
    // open offers source 48, which would rule out the too-wide answer, so the range is narrowed
    // before the first query.
    owner.ranges["QARN_PSrc"] = FakeRange({"1", "2"}, {"1", "2"});
    setCurrent(200, 800, 0, 0, 0, 0);
    EXPECT_TRUE(manager->isPaperWidthExceededMaxSizeWhenKWMQRLv5()) << "no size range: every width is too wide";
    EXPECT_EQ(manager->availablePaperSizeType(), 0x81Eu | 0x20 | 0x80 | 0x200);
    // A model that may offer roll paper is never too wide.
    owner.ranges["QARN_PSrc"] = FakeRange({"1", "48"}, {"1"});
    EXPECT_FALSE(manager->isPaperWidthExceededMaxSizeWhenKWMQRLv5());
}

// The method adds to the bits passed in. Version 0 leaves them at 0, so the same variable can go
// into the second call, where version 4 sets 0x400.
TEST_F(Classification, VersionZeroNeverSetsTheFourSideBits) {
    loadSampleTables();
    open();
    setCurrent(600, 800, 0, 0, 0, 0);
    auto record = table->paperSizeTableSettingForKey(str("-1").get());
    std::uint64_t bits = 0;
    ASSERT_EQ(manager->setAvailablePaperSizeTypePaperWidthInfoLFPCut4Margin(&bits, str("0").get(), record.get(), 600),
              kNoErr);
    EXPECT_EQ(bits, 0u);
    ASSERT_EQ(manager->setAvailablePaperSizeTypePaperWidthInfoLFPCut4Margin(&bits, str("4").get(), record.get(), 600),
              kNoErr);
    EXPECT_EQ(bits, 0x400u) << "no four-side area: only the expand test";
}

// The paper is the one of NoMarginsCutSheetWidth, which gives 0x87E. With the resolution at 0 the
// bit 0x20 is lost while 0x40 stays, because that one does not depend on it.
TEST_F(Classification, ABaseResolutionOfZeroGivesNoKeepSizeBit) {
    editPrinterInfo("<integer>600</integer>", "<integer>0</integer>");
    loadSampleTables();
    open();
    setCurrent(600, 800, 0, 0, 0, 0);
    EXPECT_EQ(manager->availablePaperSizeType(), 0x81Eu | 0x40);
}

// The rows follow 1 << (2 * pt + et + 2): pt 1 and et 1 give shift 5, or 0x20. Under the second
// rule a source with pt 1 and printer type 2 moves up four places, to 0x200; pt 2 does not move. A
// shift outside the 64 bits must give 0, as with 82 and -2, and the last row checks that a sum too
// large for 32 bits does not wrap around into a valid shift.
TEST(PaperSourceWidthBit, FollowsTypesAndTheLargeFormatTerm) {
    struct Case {
        std::int32_t pt, et, prt;
        std::uint64_t rule4, rule2;
    } cases[] = {{1, 1, 0, 0x20, 0x20},   {1, 2, 0, 0x40, 0x40},  {1, 1, 2, 0x20, 0x200}, {1, 2, 2, 0x40, 0x400},
                 {2, 1, 2, 0x80, 0x80},   {2, 2, 0, 0x100, 0x100}, {1, 0, 0, 0x10, 0x10},
                 {40, 0, 0, 0, 0} /* shift 82 */, {-2, 0, 0, 0, 0} /* shift -2 */, {0, 2147483647, 0, 0, 0}};
    for (const auto& c : cases) {
        // The rows share one test body, so the trace is what tells which row failed.
        SCOPED_TRACE(testing::Message() << "pt " << c.pt << " et " << c.et << " prt " << c.prt);
        CKAVULCPaperSourceAttributes a;
        a.paperType = c.pt, a.expansionType = c.et, a.printerType = c.prt;
        EXPECT_EQ(CKAVULCPaperSizeDataManager::paperSourceWidthBit(a, false), c.rule4);
        EXPECT_EQ(CKAVULCPaperSizeDataManager::paperSourceWidthBit(a, true), c.rule2);
    }
}

class PreferredSources : public Classification {};

// t holds the width bit 0x20, which a source of paper type 1 and expansion type 1 asks for. For
// printer type 2 the large format rule turns that into 0x200, which t lacks, so nothing is added.
TEST_F(PreferredSources, NoMarginsPrefersACutSheetSourceOnlyOffALargeFormatPrinter) {
    loadSampleTables();
    open();
    const std::uint64_t t = 0x2 | 0x4 | 0x8 | 0x10 | 0x20;
    for (const auto& [printerType, expected] : {std::pair{1, std::vector<std::string>{"5"}}, std::pair{2, std::vector<std::string>{}}}) {
        owner.sources["5"] = {.paperType = 1, .expansionType = 1, .marginType = 4, .printerType = printerType};
        // A fresh list for each round, because the method appends to what it is given.
        auto list = cf::mutableArray();
        ASSERT_EQ(manager->addPreferredPaperSourcesNoMargin4Side(t, array({"5"}).get(), list.get()), kNoErr);
        EXPECT_EQ(strings(list.get()), expected) << "printer type " << printerType;
    }
}

TEST_F(PreferredSources, FourMarginsTryTheHighestBottomMarginClassMetFirst) {
    loadSampleTables();
    open();
    // A 50 pt bottom margin meets classes 1 to 4.
    const std::uint64_t t = 0x2 | 0x800 | 0x1000 | 0x2000 | 0x4000;
    // Source 2 reaches class 4 through its append value and wins alone. Source 3 asks for class 5,
    // which a 50 pt margin does not meet. With source 2 erased, class 4 finds nobody and source 1
    // answers for class 3.
    owner.sources["1"] = {.marginType = 1, .bottomMarginType = 3};
    owner.sources["2"] = {.marginType = 1, .bottomMarginType = 1, .bottomMarginTypeAppend = 4};
    owner.sources["3"] = {.marginType = 1, .bottomMarginType = 5};
    owner.sources["4"] = {.marginType = 1, .bottomMarginType = 9, .bottomMarginTypeAppend = 0};
    auto list = cf::mutableArray();
    ASSERT_EQ(manager->addPreferredPaperSourcesMargin4Side(t, array({"1", "2", "3", "4"}).get(), list.get()), kNoErr);
    EXPECT_EQ(strings(list.get()), (std::vector<std::string>{"2"}));
    owner.sources.erase("2");
    list = cf::mutableArray();
    ASSERT_EQ(manager->addPreferredPaperSourcesMargin4Side(t, array({"1", "2", "3", "4"}).get(), list.get()), kNoErr);
    EXPECT_EQ(strings(list.get()), (std::vector<std::string>{"1"})) << "then class 3";
}

TEST_F(PreferredSources, SourcesWithoutTopAndBottomMarginsAreTheLastResort) {
    loadSampleTables();
    open();
    setCurrent(200, 800, 10, 0, 10, 0);  // 0x8 without 0x4
    // Source 3 asks for bottom margin class 5, far above the 10 pt here, so source 2 is what
    // remains. The default paper source then follows it, although the current source is 1.
    owner.sources["3"] = {.marginType = 3, .bottomMarginType = 5};
    owner.sources["2"] = {.marginType = 2};
    owner.candidates = std::vector<std::string>{"3", "2"};
    EXPECT_EQ(strings(manager->preferredPaperSources().get()), (std::vector<std::string>{"2"}));
    EXPECT_EQ(text(manager->defaultPaperSource()), "2");
}

// Expansion type outranks priority: source 4 has priority 1 but comes last for its expansion type
// 2. Among the others, source 3 has no priority set and goes before source 2 with 3. The repeated
// 3 appears once, and 99 is dropped because the range does not offer it.
TEST_F(PreferredSources, AreOrderedByExpansionTypeThenPriorityThenChoiceOrder) {
    loadSampleTables();
    open();
    owner.sources["4"] = {.expansionType = 2, .paperSourcePriority = 1};
    owner.sources["2"] = {.expansionType = 1, .paperSourcePriority = 3};
    owner.sources["3"] = {.expansionType = 1};
    owner.ranges["QARN_PSrc"] = FakeRange({"2", "3", "4"}, {"2", "3", "4"});
    auto sorted = manager->sortedPaperSources(array({"4", "2", "3", "3", "99"}).get());
    EXPECT_EQ(strings(sorted.get()), (std::vector<std::string>{"3", "2", "4"}))
        << "each once, only offered choices";
}

TEST_F(PreferredSources, ANamedSizeOrNoPaperSourceTableHasNone) {
    loadSampleTables();
    open();
    owner.values["PageSize"] = "QARN_4_1";
    EXPECT_FALSE(manager->preferredPaperSources());
    EXPECT_EQ(text(manager->defaultPaperSource()), "");
    // Back to a custom paper, so the missing paper source table is the sole cause in the second
    // half.
    owner.values["PageSize"] = "Custom";
    owner.hasPaperSourceManager = false;
    EXPECT_FALSE(manager->preferredPaperSources());
    EXPECT_EQ(text(manager->defaultPaperSource()), "");
}

}  // namespace
