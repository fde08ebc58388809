// The paper source manager: the sample's tables, the paper type from the
// source or its feed source, borderless substitutes, the four filters, the
// priority move, the stable sorts and the loads that fail.
#include "PaperSourceRange.hpp"
#include "tests/tables/TablesTestSupport.hpp"

#include "paper/CKAVULCPaperSourceManager.hpp"

#include <map>

namespace {

using namespace tablestest;
using paper_test::PaperSourceRange;
using Strings = std::vector<std::string>;

constexpr char kBundleName[] = "PX770.bundle";

// An entry of the paper source information: the numbers given, as numbers.
std::string sourceEntry(const std::string& id, const std::map<std::string, int>& numbers,
                        const std::string& extra = {}) {
    // Keys and values go into the XML as they are, without escaping. The extra text carries what
    // the number map cannot: strings, arrays, reals and booleans.
    std::string text = "<key>" + id + "</key><dict>";
    for (const auto& [key, value] : numbers) {
        text += "<key>" + key + "</key><integer>" + std::to_string(value) + "</integer>";
    }
    return text + extra + "</dict>";
}

// The tables are read during setUp, so a test writes its files first; a later write is seen only
// by a manager that is set up afterwards.
class PaperSourceManagerTest : public TablesTest {
protected:
    void writeSourceInfo(const std::string& body) {
        write(std::string(kLibraryBundle) + "/PaperSourceInfo.plist", plist(body));
    }
    void writePathInfo(const std::string& body) {
        write(std::string(kModelFolder) + "/PaperPathInfo.xml", plist(body));
    }
    OSStatus setUp(const char* bundleName = kBundleName) {
        return manager->setupData(str(bundleName).get(), driverBase().get());
    }

    // Created with the fixture, so each test starts with a manager that has loaded nothing.
    cf::Ref<CKAVULCPaperSourceManager*> manager = CKAVULCPaperSourceManager::init();
};

TEST_F(PaperSourceManagerTest, SampleTablesDescribeTheSampleSources) {
    copySampleTree();
    ASSERT_EQ(setUp(), kNoErr);
    auto id = [](const char* s) { return str(s); };
    EXPECT_EQ(manager->paperType(id("48").get()), 2) << "roll paper";
    EXPECT_EQ(manager->borderType(id("21").get()), 2);
    EXPECT_EQ(manager->expansionType(id("21").get()), 2);
    EXPECT_EQ(manager->paperSourcePriority(id("1").get()), 1);
    EXPECT_EQ(manager->bottomMarginTypeAppend(id("1").get()), 2);
    // The rear tray leaves its paper type to the feed source.
    EXPECT_EQ(manager->paperType(id("1").get()), 0);
    // Source "1" has paper type 0, which means undecided, so the feed source answers: 2 from "4",
    // 1 from "2". With no feed source the result stays 0.
    EXPECT_EQ(manager->paperType(id("1").get(), id("4").get()), 2);
    EXPECT_EQ(manager->paperType(id("1").get(), id("2").get()), 1);
    EXPECT_EQ(manager->paperType(id("1").get(), nullptr), 0);
    EXPECT_EQ(manager->paperType(id("2").get(), id("4").get()), 1) << "a source's own paper type wins";
    EXPECT_EQ(manager->paperType(id("99").get(), id("4").get()), 2) << "an unknown source leaves it open";
    EXPECT_EQ(manager->paperType(id("99").get()), 0);

    // The rear tray's borderless substitute "21" only when the range offers it.
    PaperSourceRange withoutBorderless({"1", "2", "48"}, {"1", "2", "48"});
    // The range lacks "21", so the source's substitute is withheld and the answer is null, not the
    // source itself.
    EXPECT_EQ(manager->borderlessPrintingPaperSource(id("1").get(), &withoutBorderless), nullptr);
    PaperSourceRange withBorderless({"1", "2", "21", "48"}, {"1", "2", "21", "48"});
    EXPECT_EQ(cf::utf8(manager->borderlessPrintingPaperSource(id("1").get(), &withBorderless)), "21");

    // Every source gives every attribute, numbers as numbers.
    for (const char* source : {"1", "2", "21", "48"}) {
        CFDictionaryRef entry = manager->paperSourceInfo()->paperSourceInfo(id(source).get());
        // An ASSERT, because the loop below reads from this entry and must not run on a null one.
        ASSERT_TRUE(entry) << source;
        for (const char* key : {"BorderlessPaperSourceType", "BorderType", "PaperType", "ExpansionType", "MarginType",
                                "BottomMarginType", "BottomMarginTypeAppend", "PrinterType", "PaperSourcePriority"}) {
            // Looked up in the raw entry, since the manager's getters answer 0 for a missing
            // number and for one of the wrong kind alike and could not show the difference.
            EXPECT_TRUE(cf::get<CFNumberRef>(entry, str(key).get())) << source << " " << key;
        }
        EXPECT_TRUE(manager->borderlessPrintingPaperSources(id(source).get())) << source;
    }
}

TEST_F(PaperSourceManagerTest, SubstitutesAreTheFirstOfferedAndBuiltOnce) {
    // Source "1" lists two substitutes in order of preference, "2" shares one of them, and "3"
    // gives a plain string where an array is expected.
    writeSourceInfo("<dict>" +
                    sourceEntry("1", {}, "<key>BorderlessPrintingPaperSources</key><array><string>5</string>"
                                         "<string>6</string></array>") +
                    sourceEntry("2", {}, "<key>BorderlessPrintingPaperSources</key><array><string>6</string></array>") +
                    sourceEntry("3", {}, "<key>BorderlessPrintingPaperSources</key><string>5</string>") + "</dict>");
    ASSERT_EQ(setUp(), kNoErr);
    PaperSourceRange offersSix({"1", "2", "3", "6"}, {"1"});
    // "5" comes first in the entry but the range does not have it, so "6" is taken. "6" is in the
    // range's full list and not among its selectable choices, so being offered means the full list
    // here.
    EXPECT_EQ(cf::utf8(manager->borderlessPrintingPaperSource(CFSTR("1"), &offersSix)), "6");
    EXPECT_EQ(manager->borderlessPrintingPaperSource(CFSTR("3"), &offersSix), nullptr) << "not an array";
    PaperSourceRange offersNeither({"1", "2"}, {"1", "2"});
    EXPECT_EQ(manager->borderlessPrintingPaperSource(CFSTR("1"), &offersNeither), nullptr);

    // "1" and "2" both give "6": listed once.
    CFArrayRef first = manager->borderlessPrintingPaperSourcesWithDataRange(&offersSix);
    EXPECT_EQ(PaperSourceRange::strings(first), (Strings{"6"}));
    PaperSourceRange offersFive({"1", "5"}, {"1", "5"});
    // The pointers are compared, so this must be the very array built before. Built anew for this
    // range, the list would hold "5", the first substitute of source "1".
    EXPECT_EQ(manager->borderlessPrintingPaperSourcesWithDataRange(&offersFive), first)
        << "a later range does not change the list";
}

// The filter is a pointer to a const member function, so one test body runs all four filters; kept
// is the selectable list expected afterwards, in order.
struct FilterCase {
    const char* name;
    OSStatus (CKAVULCPaperSourceManager::*filter)(CKAVULCPaperSourceDataRange*) const;
    Strings kept;
};

class PaperSourceFilters : public PaperSourceManagerTest, public ::testing::WithParamInterface<FilterCase> {
protected:
    // Border type b and expansion type e: "1" (1, 1), "2" (2, 1), "3" (2, 2),
    // "4" (1, 2), "5" none. "6" is borderless but not offered.
    void SetUp() override {
        writeSourceInfo("<dict>" + sourceEntry("1", {{"BorderType", 1}, {"ExpansionType", 1}}) +
                        sourceEntry("2", {{"BorderType", 2}, {"ExpansionType", 1}}) +
                        sourceEntry("3", {{"BorderType", 2}, {"ExpansionType", 2}}) +
                        sourceEntry("4", {{"BorderType", 1}, {"ExpansionType", 2}}) +
                        sourceEntry("6", {{"BorderType", 2}, {"ExpansionType", 1}}) + "</dict>");
        ASSERT_EQ(setUp(), kNoErr);
    }
};

TEST_P(PaperSourceFilters, RemoveTheMatchingOfferedSources) {
    const FilterCase& c = GetParam();
    // The selectable list runs against the order of the full list, so the result also shows that a
    // filter leaves the order of the remaining sources alone.
    PaperSourceRange range({"1", "2", "3", "4", "5"}, {"5", "4", "3", "2", "1", "6"});
    // The parentheses are needed because a call binds tighter than the pointer-to-member operator.
    EXPECT_EQ((manager.get()->*c.filter)(&range), kNoErr);
    EXPECT_EQ(range.selectable(), c.kept);
}

// Retain takes out border type 2 with expansion 1, which is "2"; auto expand takes border type 2
// with expansion 2, which is "3"; the third filter takes both. The last removes border type 1 or
// expansion type 2, so "1", "3" and "4" go. "5" has no entry and "6" is not in the full list, so
// they stay in each case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperSourceFilters,
    ::testing::Values(
        FilterCase{"BorderlessRetain", &CKAVULCPaperSourceManager::removeBorderlessRetainPaperSourceDataRanges,
                   {"5", "4", "3", "1", "6"}},
        FilterCase{"BorderlessAutoExpand",
                   &CKAVULCPaperSourceManager::removeBorderlessAutoExpandPaperSourceDataRanges,
                   {"5", "4", "2", "1", "6"}},
        FilterCase{"Borderless", &CKAVULCPaperSourceManager::removeBorderlessPaperSourceDataRanges,
                   {"5", "4", "1", "6"}},
        FilterCase{"BordersAndAutoExpand",
                   &CKAVULCPaperSourceManager::removeBordersAndAutoExpandPaperSourceDataRanges, {"5", "2", "6"}}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Runs once and without a parameter although the fixture has one, so it must not call GetParam.
TEST_F(PaperSourceFilters, StopAtTheFirstFailingRemoval) {
    PaperSourceRange range({"1", "2", "3", "4"}, {"1", "2", "3", "4"});
    range.failingRemoval = "3";
    // "1" is removed, "2" does not match, and the removal of "3" fails. The range's status is
    // passed on unchanged and "4", which would match as well, is not reached.
    EXPECT_EQ(manager->removeBordersAndAutoExpandPaperSourceDataRanges(&range), -108);
    EXPECT_EQ(range.selectable(), (Strings{"2", "3", "4"})) << "what was removed before stays removed";
}

TEST_F(PaperSourceManagerTest, PriorityMovePutsPriorityOneFirst) {
    // "PaperSourcePriority" written as a string reads as none.
    writeSourceInfo("<dict>" + sourceEntry("2", {{"PaperSourcePriority", 2}}) +
                    sourceEntry("3", {{"PaperSourcePriority", 1}}) + sourceEntry("4", {{"PaperSourcePriority", 2}}) +
                    sourceEntry("5", {{"PaperSourcePriority", 7}}) +
                    sourceEntry("6", {}, "<key>PaperSourcePriority</key><string>1</string>") + "</dict>");
    ASSERT_EQ(setUp(), kNoErr);
    EXPECT_EQ(manager->paperSourcePriority(CFSTR("6")), 0);

    PaperSourceRange range({"1", "2", "3", "4", "5", "6"}, {"6", "5", "4", "3", "2", "1"});
    ASSERT_EQ(manager->sortPaperSourceDataRangesWithCustomPriority(&range), kNoErr);
    // "3" has priority 1 and leads, then "2" and "4" with priority 2, in the order of the full
    // list and not of the selectable one. Priority 7 and no priority are not moved, so "6", "5",
    // "1" keep their order.
    EXPECT_EQ(range.selectable(), (Strings{"3", "2", "4", "6", "5", "1"}));

    PaperSourceRange partly({"1", "2", "3", "4", "5"}, {"5", "3", "2", "1"});
    ASSERT_EQ(manager->sortPaperSourceDataRangesWithCustomPriority(&partly), kNoErr);
    // "4" has priority 2 and is in the full list, but the move must not make it selectable again.
    EXPECT_EQ(partly.selectable(), (Strings{"3", "2", "5", "1"})) << "an unselectable source stays out";
}

TEST_F(PaperSourceManagerTest, SortsAreStableSoTheyCompose) {
    writeSourceInfo("<dict>" + sourceEntry("7", {{"PaperSourcePriority", 3}, {"ExpansionType", 2}}) +
                    sourceEntry("2", {{"PaperSourcePriority", 1}, {"ExpansionType", 2}}) +
                    sourceEntry("9", {{"PaperSourcePriority", 3}, {"ExpansionType", 1}}) +
                    sourceEntry("8", {{"PaperSourcePriority", 1}, {"ExpansionType", 1}}) + "</dict>");
    ASSERT_EQ(setUp(), kNoErr);
    auto input = cf::mutableArray();
    for (const char* id : {"7", "2", "9", "8"}) CFArrayAppendValue(input.get(), str(id).get());

    auto byPriority = manager->sortPaperSourcesWithCustomPriority(input.get());
    // Priority 1 gives "2" and "8", priority 3 gives "7" and "9", each pair in input order.
    EXPECT_EQ(PaperSourceRange::strings(byPriority.get()), (Strings{"2", "8", "7", "9"}));
    auto byExpansion = manager->sortPaperSourcesWithExpansionType(byPriority.get());
    // Expansion type 1 gives "8" and "9", type 2 gives "2" and "7". Sorting by the lesser
    // criterion first and the main one last works only while both sorts stay stable.
    EXPECT_EQ(PaperSourceRange::strings(byExpansion.get()), (Strings{"8", "9", "2", "7"}))
        << "equal expansion types keep the priority order";
    EXPECT_EQ(PaperSourceRange::strings(input.get()), (Strings{"7", "2", "9", "8"})) << "the input is not changed";
    // The comparison answers 0 for equal priorities and does not fall back on the ids; keeping the
    // order of equals is left to the sort.
    EXPECT_EQ(SortPaperSourcesByCustomPriority(CFSTR("9"), CFSTR("7"), manager.get()), 0);
    EXPECT_EQ(SortPaperSourcesByExpansionType(CFSTR("9"), CFSTR("7"), manager.get()), -1);
}

TEST_F(PaperSourceManagerTest, EntriesOfTheWrongKindReadAsAbsent) {
    // "1" is an array where a dictionary belongs, and the paper type of "2" is a boolean, which is
    // not accepted as a number.
    writeSourceInfo("<dict><key>1</key><array><integer>2</integer></array>" +
                    sourceEntry("2", {}, "<key>BorderType</key><real>2.0</real><key>PaperType</key><true/>") +
                    "</dict>");
    ASSERT_EQ(setUp(), kNoErr);
    EXPECT_EQ(manager->paperSourceInfo()->paperSourceInfo(CFSTR("1")), nullptr);
    EXPECT_EQ(manager->borderType(CFSTR("1")), 0);
    EXPECT_EQ(manager->borderType(CFSTR("2")), 2) << "a real number is a number";
    EXPECT_EQ(manager->paperType(CFSTR("2")), 0);

    writeSourceInfo("<array><string>1</string></array>");
    // A fresh manager is needed, as the first one has already loaded the earlier text.
    auto rootless = CKAVULCPaperSourceManager::init();
    // A well-formed file with the wrong root still loads and then answers like an empty table;
    // only a file that is missing or cannot be parsed fails, as the load cases below show.
    ASSERT_EQ(rootless->setupData(str(kBundleName).get(), driverBase().get()), kNoErr);
    EXPECT_EQ(rootless->paperSourceInfo()->paperSourceInfos(), nullptr);
    EXPECT_EQ(rootless->borderType(CFSTR("1")), 0);

    // A manager never set up answers like empty tables.
    auto bare = CKAVULCPaperSourceManager::init();
    // No set-up is called, so the getters have to cope with tables that do not exist.
    EXPECT_EQ(bare->paperType(CFSTR("1"), CFSTR("4")), 0);
    EXPECT_EQ(bare->borderlessPrintingPaperSources(CFSTR("1")), nullptr);
}

// Each row changes one thing against the sample tree. The hasPathTable column counts only in rows
// that load, because the test returns early on an expected failure.
struct LoadCase {
    const char* name;
    bool sourceInfo;         // write PaperSourceInfo.plist
    const char* sourceText;  // its text, or none for the sample's
    const char* pathText;    // PaperPathInfo.xml text, or none for no file
    const char* bundleName;
    bool fails;
    bool hasPathTable;
};

class PaperSourceLoads : public PaperSourceManagerTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(PaperSourceLoads, AnswerTheirStatus) {
    const LoadCase& c = GetParam();
    copySampleTree();
    // The sample's path table is removed in every case, so only pathText decides whether there is
    // one. The tree has to be copied before this and the row's own texts written after it.
    remove(std::string(kModelFolder) + "/PaperPathInfo.xml");
    if (!c.sourceInfo) remove(std::string(kLibraryBundle) + "/PaperSourceInfo.plist");
    if (c.sourceText) write(std::string(kLibraryBundle) + "/PaperSourceInfo.plist", c.sourceText);
    if (c.pathText) write(std::string(kModelFolder) + "/PaperPathInfo.xml", c.pathText);
    const OSStatus status = setUp(c.bundleName);
    // Only success or failure is compared, not which status came back; the status is printed if
    // the check fails.
    EXPECT_EQ(status != kNoErr, c.fails) << status;
    if (c.fails) return;
    EXPECT_EQ(manager->paperPathInfo()->paperPathInfoData() != nullptr, c.hasPathTable);
    // Source "48" has its own type 2, which wins over the feed source "1". This shows the sample's
    // source table is in use whether or not a path table was loaded.
    EXPECT_EQ(manager->paperType(CFSTR("48"), CFSTR("1")), 2);
}

// The source table is required and the path table optional: a missing path table is fine, but one
// that is there and cannot be parsed fails the load. In the last row both files are as in the
// first, so the failure comes from the bundle name alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperSourceLoads,
    ::testing::Values(LoadCase{"NoPathTableIsNoFailure", true, nullptr, nullptr, kBundleName, false, false},
                      LoadCase{"PathTable", true, nullptr, "<plist><dict><key>FeedSourceInfo</key><dict/></dict></plist>",
                               kBundleName, false, true},
                      LoadCase{"MissingSourceInfo", false, nullptr, nullptr, kBundleName, true, false},
                      LoadCase{"CorruptSourceInfo", true, "<plist><dict><key>1", nullptr, kBundleName, true, false},
                      LoadCase{"CorruptPathTable", true, nullptr, "<plist><dict>", kBundleName, true, false},
                      LoadCase{"BundleNameLeavingTheFolder", true, nullptr, nullptr, "..", true, false}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

}  // namespace
