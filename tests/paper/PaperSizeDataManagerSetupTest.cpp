// The paper size data manager's set-up: the initial paper, the OS paper
// name maps, the width managers and the driver paper name parse.
#include "PaperSizeDataManagerTestSupport.hpp"

#include "ppd/CKAVULCPPDPageSizeManager.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"

using namespace papertest;

namespace {

// An OS paper name enters the maps only if its size id is among those offered, so this list
// decides what the map tests can find.
const std::vector<std::string> kSampleSizeIDs = {"1", "4", "5", "7", "104", "120", "-1"};

// Copies the dictionary into an ordered map of plain strings, so a comparison does not depend on
// the dictionary's order. Keys and values must both be strings.
std::map<std::string, std::string> entries(CFDictionaryRef map) {
    std::map<std::string, std::string> out;
    for (auto [key, value] : cf::entries(map)) out[text(cf::as<CFStringRef>(key))] = text(cf::as<CFStringRef>(value));
    return out;
}

// The tests fill a fake owner with a PPD, a plug-in and the offered sizes, then let setUp() build
// the manager and inspect what it derived from them.
class PaperSizeDataManagerSetup : public PaperFixture {
protected:
    // Only prepares the owner. The test calls setUp() itself, which leaves room to mark a page
    // size first or to expect a failure.
    void setUpOwner(const std::string& ppdBody, const std::string& pluginLines,
                    const std::vector<std::string>& sizeIDs = kSampleSizeIDs) {
        owner.ppd = openPPD(ppdBody);
        owner.plugin = openPlugin(pluginLines);
        ASSERT_TRUE(owner.ppd);
        ASSERT_TRUE(owner.plugin);
        owner.ranges["QARN_Size"] = FakeRange(sizeIDs, sizeIDs);
    }
};

TEST_F(PaperSizeDataManagerSetup, SampleModelMapsItsOSPaperNamesAndStartsOnTheFirstSize) {
    owner.ppd = openSamplePPD();
    owner.plugin = openSamplePlugin();
    owner.ranges["QARN_Size"] = FakeRange(kSampleSizeIDs, kSampleSizeIDs);
    owner.customPapersStatus = -99;  // the set-up must not ask for custom papers
    auto manager = setUp();

    // The last part of a driver name is the source: plain A4 goes to source 1 and A4.Borderless to
    // 21, both with size id 4.
    EXPECT_EQ(entries(manager->osPaperNameInfo()),
              (std::map<std::string, std::string>{
                  {"A4", "QARN_4_1"}, {"A4.Borderless", "QARN_4_21"}, {"Letter", "QARN_1_1"}, {"A3", "QARN_5_1"}}));
    EXPECT_EQ(entries(manager->reverseOSPaperNameInfo()),
              (std::map<std::string, std::string>{
                  {"QARN_4_1", "A4"}, {"QARN_4_21", "A4.Borderless"}, {"QARN_1_1", "Letter"}, {"QARN_5_1", "A3"}}));
    // This map drops the source, so two OS names may share one size id.
    EXPECT_EQ(entries(manager->osPaperNameInfoToQARNSizeID()),
              (std::map<std::string, std::string>{{"A4", "4"}, {"A4.Borderless", "4"}, {"Letter", "1"}, {"A3", "5"}}));
    // "Custom" has no entry in the map above and is answered with itself.
    EXPECT_EQ(text(manager->qarnPaperNameFromOSPapername(str("Custom").get())), "Custom");
    EXPECT_EQ(text(manager->osPaperNameFromQARNPaperName(str("QARN_4_21").get())), "A4.Borderless");

    // Nothing is marked after opening by path: the first size, "A4".
    expectRect(manager->paperSize()->standardizedPaperRect(), -8.5, -8.5, 833.5, 586.5);
    // The page is moved to 0, 0 and keeps its size: 833.5 - 8.5 = 825 high and 586.5 - 8.5 = 578
    // wide.
    expectRect(manager->paperSize()->standardizedPageRect(), 0, 0, 825, 578);
    expectRect(manager->outputPaperSize()->standardizedPaperRect(), -8.5, -8.5, 833.5, 586.5);
    // Both start with the same rectangles but must be separate objects, or a change to the current
    // paper would also alter the output paper.
    EXPECT_NE(manager->paperSize(), manager->outputPaperSize());

    EXPECT_EQ(cf::count(manager->customPaperInfos()), 0);
    EXPECT_EQ(manager->dataManager(), &owner);
    ASSERT_NE(manager->availableWidthManager(), nullptr);
    EXPECT_EQ(cf::count(manager->availableWidthManager()->ppdAvailableWidthAttributes()), 2) << "the plug-in's";
    ASSERT_NE(manager->lfpCutPaperAvailableWidthManager(), nullptr);
    EXPECT_EQ(cf::count(manager->lfpCutPaperAvailableWidthManager()->ppdAvailableWidthAttributes()), 1);
}

// The two sizes differ only in the lower margin, 8.5 against 14. The page height of 833.5 - 14 =
// 819.5 therefore proves that the marked one was taken; the first would give 825.
TEST_F(PaperSizeDataManagerSetup, AMarkedDefaultIsTheInitialPaper) {
    setUpOwner(pageSizeOption("QARN_4_1", pageSize("A4", 595, 842, 8.5, 8.5, 586.5, 833.5) +
                                              pageSize("QARN_4_1", 595, 842, 8.5, 14, 586.5, 833.5)),
               "*QARNPICADSDefaultPaperSource: \"1\"\n");
    ASSERT_EQ(owner.ppd->ppdPageSizeManager()->ppdPageSizes().size(), 2u);
    // Marking has to come before setUp(), which picks the initial paper.
    owner.ppd->ppdPageSizeManager()->ppdPageSizes()[1]->setIsMarked(true);
    auto manager = setUp();
    expectRect(manager->paperSize()->standardizedPageRect(), 0, 0, 819.5, 578);
}

// The two expected maps are listed separately because the reverse one need not hold as many
// entries as the forward one.
struct MapCase {
    const char* name;
    std::string pageSizes;
    std::vector<std::string> sizeIDs;
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> reverse;
};

class OSPaperNameMaps : public PaperSizeDataManagerSetup, public ::testing::WithParamInterface<MapCase> {};

TEST_P(OSPaperNameMaps, FollowTheTablesAndTheOfferedSizes) {
    const MapCase& c = GetParam();
    // The default source is "7", a number that no other expected name uses, so a fallback to it
    // can be recognised in the result.
    setUpOwner(pageSizeOption("QARN_4_1", c.pageSizes), "*QARNPICADSDefaultPaperSource: \"7\"\n", c.sizeIDs);
    auto manager = setUp();
    EXPECT_EQ(entries(manager->osPaperNameInfo()), c.names);
    EXPECT_EQ(entries(manager->reverseOSPaperNameInfo()), c.reverse);
    for (const auto& [osName, driverName] : c.names) {
        // The lookup by name has to agree with the map it is answered from.
        EXPECT_EQ(text(manager->qarnPaperNameFromOSPapername(str(osName).get())), driverName);
    }
}

const std::string kA4 = pageSize("A4", 595, 842, 8.5, 8.5, 586.5, 833.5);
// The same sheet under a driver name, with a lower margin of 14 in place of 8.5.
const std::string kDriverA4 = pageSize("QARN_4_1", 595, 842, 8.5, 14, 586.5, 833.5);

// Sizes that already carry driver names add nothing to the maps. A source part without a table
// entry, such as Front, takes the default source and gives QARN_4_7. A4 has id 4 and drops out
// when only 1 and -1 are offered. A plain A4 takes source 1, not the default, and Cassette takes
// 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OSPaperNameMaps,
    ::testing::Values(
        MapCase{"DriverNamesOnly", kDriverA4 + pageSize("QARN_1_1", 612, 792, 9, 14, 603, 783), kSampleSizeIDs, {}, {}},
        MapCase{"MissingSourceEntryTakesTheDefaultSource",
                pageSize("A4.Front", 595, 842, 0, 0, 595, 842) + kDriverA4, kSampleSizeIDs,
                {{"A4.Front", "QARN_4_7"}}, {{"QARN_4_7", "A4.Front"}}},
        MapCase{"SizeOutsideTheOfferedIdsIsLeftOut", kA4 + pageSize("Letter", 612, 792, 9, 9, 603, 783), {"1", "-1"},
                {{"Letter", "QARN_1_1"}}, {{"QARN_1_1", "Letter"}}},
        MapCase{"SourcePartPicksTheSource", kA4 + pageSize("A4.Cassette", 595, 842, 8.5, 8.5, 586.5, 833.5),
                kSampleSizeIDs, {{"A4", "QARN_4_1"}, {"A4.Cassette", "QARN_4_2"}},
                {{"QARN_4_1", "A4"}, {"QARN_4_2", "A4.Cassette"}}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

// Both borderless names lead to QARN_4_21. The forward map keeps the two, but the reverse map has
// room for one, so the order of the page sizes in the PPD decides which name comes back.
TEST_F(PaperSizeDataManagerSetup, ALaterOSNameWithTheSameDriverNameReplacesTheEarlierInTheReverseMap) {
    // "A4" has the empty source part ("1"), "A4.Borderless" the borderless tray.
    setUpOwner(pageSizeOption("A4", kA4 + pageSize("A4.Fullbleed", 595, 842, 0, 0, 595, 842) +
                                        pageSize("A4.Borderless", 595, 842, 0, 0, 595, 842)),
               "*QARNPICADSDefaultPaperSource: \"1\"\n");
    auto manager = setUp();
    EXPECT_EQ(text(manager->osPaperNameFromQARNPaperName(str("QARN_4_21").get())), "A4.Borderless");
    EXPECT_EQ(text(manager->qarnPaperNameFromOSPapername(str("A4.Fullbleed").get())), "QARN_4_21");
}

TEST_F(PaperSizeDataManagerSetup, FailsWithoutDefaultPaperSourceOrPageSizes) {
    setUpOwner(pageSizeOption("A4", kA4), "*QARNMaximumRollWidth: \"21.0\"\n");
    // The argument is the status setUp() has to end with. The manager is still returned, so its
    // untouched state can be checked.
    auto withoutSource = setUp(kParamErr);
    EXPECT_EQ(withoutSource->paperSize(), nullptr) << "a failed set-up stores nothing";
    EXPECT_EQ(withoutSource->dataManager(), nullptr);

    // This PPD opens without trouble and has an option, but no page sizes, so there is no initial
    // paper to take. The plug-in has its default source again, leaving the page sizes as the only
    // cause of the failure.
    setUpOwner("*OpenUI *QARN_Size: PickOne\n*DefaultQARN_Size: 4\n*QARN_Size 4/A4: \"\"\n*CloseUI: *QARN_Size\n",
               "*QARNPICADSDefaultPaperSource: \"1\"\n");
    setUp(kParamErr);
}

struct ParseCase {
    const char* label;
    const char* name;
    OSStatus status;
    const char* source;
    const char* size;
};

// The parse is a static function of the name alone, so these cases need no owner and no set-up.
class DriverPaperNameParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DriverPaperNameParse, SplitsThreePartsOnly) {
    const ParseCase& c = GetParam();
    // Both outs start with a marker text, which shows whether a failing parse wrote to them.
    cf::Ref<CFStringRef> source = str("untouched"), size = str("untouched");
    EXPECT_EQ(CKAVULCPaperSizeDataManager::paperSourceAndPageSizeFromQARNPaperName(str(c.name).get(), &source, &size),
              c.status);
    EXPECT_EQ(text(source), c.source);
    EXPECT_EQ(text(size), c.size);
}

// Only the number of parts between underscores counts: one, two or four fail, three succeed. The
// size precedes the source in the name, so QARN_4_1 gives size 4 and source 1. "QARN__" also has
// three parts, and its two empty ones are accepted as they are.
INSTANTIATE_TEST_SUITE_P(Cases, DriverPaperNameParse,
                         ::testing::Values(ParseCase{"Custom", "Custom", kParamErr, "untouched", "untouched"},
                                           ParseCase{"ExtraPart", "QARN_2_5_1", kParamErr, "untouched", "untouched"},
                                           ParseCase{"TwoParts", "QARN_4", kParamErr, "untouched", "untouched"},
                                           ParseCase{"DriverName", "QARN_4_1", kNoErr, "1", "4"},
                                           ParseCase{"EmptyParts", "QARN__", kNoErr, "", ""}),
                         [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.label); });

// A caller may pass null for the part it does not need; the other is still written. The id 104
// also shows that a part may have more than one digit.
TEST(DriverPaperNameParseOuts, OnlyThePassedOutIsWritten) {
    cf::Ref<CFStringRef> size;
    EXPECT_EQ(CKAVULCPaperSizeDataManager::paperSourceAndPageSizeFromQARNPaperName(str("QARN_104_21").get(), nullptr,
                                                                                  &size),
              kNoErr);
    EXPECT_EQ(text(size), "104");
}

}  // namespace
