// UserMediaCoordinatorTest.cpp - user media over a data manager double: the
// naming rules, the range update and what it writes, the paper setting
// lookups, the values a client sets while the print dialog waits for the
// printer, the caption lines (their text, with pieces that could break the
// line's syntax) read back through a real plug-in, and the custom media
// menu.
#include "PaperDecisionDataManagerDouble.hpp"

#include "paper/CKAVULCPaperSettingData.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttribute.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttribute.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"
#include "tests/rules/PluginTextSource.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using paper_test::PaperDecisionDataManagerDouble;
using paper_test::PaperSourceRange;
using Writes = std::vector<std::pair<std::string, std::string>>;

// Feeds paper settings and dialog values to the coordinator and compares what it leaves behind:
// the two value ranges, the writes the data manager double recorded, the caption lines in the
// plug-in and the menu. Most tests start from Fixture, which has already run the setup once; a
// test that needs another title or a waiting coordinator changes the double and runs the setup
// again. setPaperSettingData is the main entry: it updates the ranges, replaces the captions and
// ends the wait for the printer. Results are compared as text, with a null string shown as a
// marker so that it differs from an empty one.
std::string u8(CFStringRef s) { return s ? cf::utf8(s) : std::string("<none>"); }

// A paper setting of the given pairs; "PaperSources" takes a list.
cf::Ref<CKAVULCPaperSettingData*> setting(const std::vector<std::pair<std::string, std::string>>& pairs,
                                          const std::vector<std::string>& paperSources = {}) {
    auto d = cf::mutableDictionary();
    for (const auto& [k, v] : pairs) CFDictionarySetValue(d.get(), cf::string(k).get(), cf::string(v).get());
    // Without paper sources the key is left out altogether rather than set to an empty list.
    if (!paperSources.empty()) {
        auto list = cf::mutableArray();
        for (const auto& s : paperSources) CFArrayAppendValue(list.get(), cf::string(s).get());
        CFDictionarySetValue(d.get(), CFSTR("PaperSources"), list.get());
    }
    return CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(d.get());
}

cf::Ref<CFArrayRef> listOf(std::initializer_list<cf::Ref<CKAVULCPaperSettingData*>> settings) {
    auto list = cf::mutableArray();
    // The array holds its own references, so the settings may be temporaries of the calling
    // expression.
    for (const auto& s : settings) CFArrayAppendValue(list.get(), s->asCF());
    return list;
}

std::vector<std::string> strings(CFArrayRef list) { return PaperSourceRange::strings(list); }

// The sample's current path with user media ranges holding only "0".
struct Fixture {
    // The path is source 1, feed source 1 and media 1, with no user media chosen. These values go
    // straight into the double, so they do not show up among its writes.
    Fixture() {
        dm.values = {{"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}, {"QARN_Medi", "1"}, {"QARN_UserMedi", "0"},
                     {"QARN_UsrMedID", "0"}};
        // "0" stands for no user media and is in both lists from the start, so unselecting has a
        // value to go to.
        dm.setRange("QARN_UserMedi", {"0"}, {"0"});
        dm.setRange("QARN_UsrMedID", {"0"}, {"0"});
        dm.plugin = plugin.get();
        coordinator = CKAVULCUserMediaCoordinator::init();
        // Setup reads the double's state at this moment. A flag such as statusApplies set later
        // has no effect on the wait until setup runs again.
        coordinator->setupUserMediaCoordinator(&dm, CFSTR("User Media"));
    }
    // Members are destroyed in reverse order: the coordinator goes first, while the data manager
    // and plug-in it takes its captions from are still alive.
    cf::Ref<CKAVULCMachinePluginType*> plugin = test_plugin::sourceFromText("*QARNLocalizedString /@@Own: \"Own\"\n");
    // at() does not create an entry, so a keyword that had no setRange fails here instead of
    // giving an empty range.
    PaperSourceRange& range(const char* keyword) { return dm.ranges.at(keyword); }
    PaperDecisionDataManagerDouble dm;
    cf::Ref<CKAVULCUserMediaCoordinator*> coordinator;
};

TEST(UserMediaNaming, ChoicesAndBaseMedia) {
    struct Case {
        const char* media;
        const char* base;
        bool isUserMedia;
    };
    // User media start at 10000: 10250 - 10000 = 250, and 10000 itself is user media with base 0,
    // while 9999 stays as it is.
    for (const Case& c : {Case{"10250", "250", true}, Case{"9999", "9999", false}, Case{"10000", "0", true},
                          Case{"2", "2", false}}) {
        // Starts as the opposite of the expected answer, so the check fails if the call does not
        // write the flag.
        bool flag = !c.isUserMedia;
        EXPECT_EQ(u8(CKAVULCUserMediaCoordinator::baseMediaFromMedia(cf::string(c.media).get(), flag).get()), c.base)
            << c.media;
        EXPECT_EQ(flag, c.isUserMedia) << c.media;
    }
    EXPECT_EQ(u8(CKAVULCUserMediaCoordinator::userMediaWithBaseMedia(CFSTR("250")).get()), "10250");
    EXPECT_FALSE(CKAVULCUserMediaCoordinator::userMediaWithBaseMedia(nullptr));
    // Null media gives no base and must leave the caller's flag alone, so it starts as true and is
    // checked for that.
    bool untouched = true;
    EXPECT_FALSE(CKAVULCUserMediaCoordinator::baseMediaFromMedia(nullptr, untouched));
    EXPECT_TRUE(untouched);
    EXPECT_EQ(u8(CKAVULCUserMediaCoordinator::userMediaWithPaperSettingData(
                     setting({{"QARN_Medi", "250"}, {"UserMediaNumber", "3"}}).get())
                     .get()),
              "10250");
    // Same media and number as above; the TQXMediaID entry alone keeps the setting from counting
    // as user media.
    EXPECT_FALSE(CKAVULCUserMediaCoordinator::userMediaWithPaperSettingData(
        setting({{"QARN_Medi", "250"}, {"UserMediaNumber", "3"}, {"TQXMediaID", "12"}}).get()));
}

struct RangeCase {
    std::string name;
    // Laid over the fixture's values before the status arrives, so a case lists just what differs.
    std::map<std::string, std::string> current;
    // The paper settings of the status (the first at the current path).
    std::vector<std::vector<std::pair<std::string, std::string>>> status;
    std::vector<std::string> userMediaAll;
    std::vector<std::string> userMediaSelectable;
    // The numbers offered for QARN_UsrMedID; "0" is kept and the current path's number follows it.
    std::vector<std::string> numbersAll;
    // Compared in order, and a value that is already equal must not appear.
    Writes writes;
};

class UserMediaRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(UserMediaRange, FollowsThePaperAtTheCurrentPath) {
    const RangeCase& c = GetParam();
    Fixture f;
    // A user media left from earlier. Offering it comes first, because the range ignores an added
    // value that is not offered. After the update it must be gone from the selectable list but
    // still be offered.
    f.range("QARN_UserMedi").addToAllDataRange(CFSTR("10300"));
    f.range("QARN_UserMedi").addDataRange(CFSTR("10300"));
    for (const auto& [k, v] : c.current) f.dm.values[k] = v;
    auto list = cf::mutableArray();
    for (const auto& pairs : c.status) CFArrayAppendValue(list.get(), setting(pairs)->asCF());
    ASSERT_EQ(f.coordinator->setPaperSettingData(list.get()), kNoErr);
    EXPECT_EQ(strings(f.range("QARN_UserMedi").allDataRange()), c.userMediaAll);
    EXPECT_EQ(f.range("QARN_UserMedi").selectable(), c.userMediaSelectable);
    EXPECT_EQ(strings(f.range("QARN_UsrMedID").allDataRange()), c.numbersAll);
    EXPECT_EQ(f.dm.writes, c.writes);
}

// In the first case the paper at feed source 1 has media 250 and number 3. 250 + 10000 = 10250 is
// already chosen, so just the number and the base media are written. In the second the paper is no
// user media, so the base 250 is written before the choice and the number go to "0". In the last,
// two settings share feed source 1 and the first one counts, so 10260 does not enter the range.
const RangeCase kRangeCases[] = {
    {"UserMediaEntersBothLists",
     {{"QARN_UserMedi", "10250"}},
     {{{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}}},
     {"0", "10300", "10250"},
     {"0", "10250"},
     {"0", "3"},
     {{"QARN_UsrMedID", "3"}, {"QARN_Medi", "250"}}},
    {"PathWithoutUserMediaUnselects",
     {{"QARN_UserMedi", "10250"}, {"QARN_UsrMedID", "3"}},
     {{{"QARN_FdSo", "1"}, {"QARN_Medi", "2"}, {"UserMediaNumber", "0"}}},
     {"0", "10300"},
     {"0"},
     {"0"},
     {{"QARN_Medi", "250"}, {"QARN_UserMedi", "0"}, {"QARN_UsrMedID", "0"}}},
    {"NoUserMediaChosenClearsTheNumber",
     {{"QARN_UsrMedID", "5"}},
     {},
     {"0", "10300"},
     {"0"},
     {"0"},
     {{"QARN_UsrMedID", "0"}}},
    {"EqualValuesAreNotWritten", {}, {}, {"0", "10300"}, {"0"}, {"0"}, {}},
    {"AnotherUserMediaIsLeftAlone",
     {{"QARN_UserMedi", "10250"}, {"QARN_UsrMedID", "3"}, {"QARN_Medi", "250"}},
     {{{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}},
      {{"QARN_FdSo", "1"}, {"QARN_Medi", "260"}, {"UserMediaNumber", "4"}}},
     {"0", "10300", "10250"},
     {"0", "10250"},
     {"0", "3"},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, UserMediaRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return info.param.name; });

TEST(UserMediaLookup, FeedSourceFirstElsePaperSource) {
    auto byFeed = setting({{"QARN_FdSo", "11"}, {"QARN_Medi", "5"}}, {"9"});
    auto bySource = setting({{"QARN_FdSo", "2"}, {"QARN_Medi", "6"}}, {"1"});
    // The setting that matches by paper source stands first, so a search that took either kind of
    // match would return the wrong one.
    auto list = listOf({bySource, byFeed});
    auto* found = CKAVULCUserMediaCoordinator::paperSettingDataWithPaperPath(CFSTR("1"), CFSTR("11"), list.get());
    EXPECT_EQ(found, byFeed.get()) << "the feed source decides, whatever the paper sources";
    // With no feed source the paper source list decides: "1" is listed by bySource, and "7" by
    // neither.
    EXPECT_EQ(CKAVULCUserMediaCoordinator::paperSettingDataWithPaperPath(CFSTR("1"), nullptr, list.get()), bySource.get());
    EXPECT_EQ(CKAVULCUserMediaCoordinator::paperSettingDataWithPaperPath(CFSTR("7"), nullptr, list.get()), nullptr);
    // A null paper source gives nothing, even though feed source 11 would match.
    EXPECT_EQ(CKAVULCUserMediaCoordinator::paperSettingDataWithPaperPath(nullptr, CFSTR("11"), list.get()), nullptr);
}

TEST(UserMediaLookup, AStoreAnswersForThePathWheneverItExists) {
    Fixture f;
    f.coordinator->setPaperSettingData(listOf({setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}})}).get());
    EXPECT_TRUE(f.coordinator->paperSettingDataAtCurrentPaperPath());
    // From here the store alone answers. The setting handed over above would still match the path,
    // but it is not used as a fallback.
    f.dm.hasStore = true;
    EXPECT_FALSE(f.coordinator->paperSettingDataAtCurrentPaperPath()) << "the store has no entry";
    auto entry = cf::mutableDictionary();
    CFDictionarySetValue(entry.get(), CFSTR("QARN_Medi"), CFSTR("7"));
    // The key is the pair of current path values, paper source and feed source, both "1" in the
    // fixture.
    f.dm.storeEntries[{"1", "1"}] = entry;
    auto fromStore = f.coordinator->paperSettingDataAtCurrentPaperPath();
    ASSERT_TRUE(fromStore);
    EXPECT_EQ(u8(fromStore->media()), "7");
}

cf::Ref<CFDictionaryRef> valuesOf(const std::map<std::string, std::string>& pairs) {
    auto d = cf::mutableDictionary();
    for (const auto& [k, v] : pairs) CFDictionarySetValue(d.get(), cf::string(k).get(), cf::string(v).get());
    return d;
}

TEST(UserMediaWaiting, TheClientsUserMediaStandsUntilTheStatusComes) {
    Fixture f;
    f.dm.statusApplies = true;
    // The fixture ran setup before statusApplies was set, so it is run again to start the wait.
    f.coordinator->setupUserMediaCoordinator(&f.dm, CFSTR("User Media"));
    ASSERT_TRUE(f.coordinator->isWaitUntilAutoGetPrinterStatus());

    cf::Ref<CFDictionaryRef> values = valuesOf({{"QARN_UserMedi", "10250"}, {"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}});
    // setDataValues may replace the dictionary behind the reference it is given; the old pointer
    // is kept to detect that.
    CFDictionaryRef handed = values.get();
    // While waiting there is no status to look the number up in, so the client has to give it. The
    // failed call must leave no provisional setting.
    EXPECT_EQ(f.coordinator->setDataValues(values), -50) << "no number";
    EXPECT_FALSE(f.coordinator->paperSettingDatasUntilGetPrinterStatus());
    values = valuesOf({{"QARN_Medi", "1"}});
    EXPECT_EQ(f.coordinator->setDataValues(values), -50) << "no user media choice";

    values = valuesOf({{"QARN_UserMedi", "10250"}, {"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}, {"QARN_UsrMedID", "3"}});
    handed = values.get();
    ASSERT_EQ(f.coordinator->setDataValues(values), kNoErr);
    EXPECT_EQ(values.get(), handed) << "the caller's values stay";
    // The accepted values become one provisional setting, which acts as the printer's status for
    // now and makes 10250 selectable.
    ASSERT_EQ(cf::count(f.coordinator->paperSettingDatasUntilGetPrinterStatus()), 1);
    EXPECT_EQ(f.range("QARN_UserMedi").selectable(), (std::vector<std::string>{"0", "10250"}));

    // The printer's status ends the wait and the provisional setting.
    ASSERT_EQ(f.coordinator->setPaperSettingData(cf::mutableArray().get()), kNoErr);
    EXPECT_FALSE(f.coordinator->isWaitUntilAutoGetPrinterStatus());
    EXPECT_FALSE(f.coordinator->paperSettingDatasUntilGetPrinterStatus());
}

TEST(UserMediaValues, AChosenUserMediaTheStatusLacksIsUnselected) {
    Fixture f;
    f.coordinator->setPaperSettingData(
        listOf({setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "260"}, {"UserMediaNumber", "4"}})}).get());
    // No number is given, and outside the wait none is needed, because it comes from the status.
    cf::Ref<CFDictionaryRef> values = valuesOf({{"QARN_UserMedi", "10250"}, {"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}});
    ASSERT_EQ(f.coordinator->setDataValues(values), kNoErr);
    // The values are rewritten: the status has just 10260 at this path, so 10250 falls back to its
    // base media 250 with choice and number "0".
    EXPECT_EQ(u8(cf::get<CFStringRef>(values.get(), "QARN_Medi")), "250");
    EXPECT_EQ(u8(cf::get<CFStringRef>(values.get(), "QARN_UserMedi")), "0");
    EXPECT_EQ(u8(cf::get<CFStringRef>(values.get(), "QARN_UsrMedID")), "0");

    // The status's own user media takes its number with it.
    values = valuesOf({{"QARN_UserMedi", "10260"}, {"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}});
    // 10260 is the status's user media (260 + 10000), so its number 4 and base media 260 are
    // filled in.
    ASSERT_EQ(f.coordinator->setDataValues(values), kNoErr);
    EXPECT_EQ(u8(cf::get<CFStringRef>(values.get(), "QARN_UsrMedID")), "4");
    EXPECT_EQ(u8(cf::get<CFStringRef>(values.get(), "QARN_Medi")), "260");
}

TEST(UserMediaValues, ARefusedWriteStopsWithItsStatus) {
    Fixture f;
    // Chosen although no status was handed over, so the update has to unselect it.
    f.dm.values["QARN_UserMedi"] = "10250";
    f.dm.failingWrite = "QARN_UserMedi";
    EXPECT_EQ(f.coordinator->updateUserMediaDataRange(), -108);
    // The base media goes first and succeeds. The refused write is recorded too, and its status is
    // returned to the caller.
    EXPECT_EQ(f.dm.writes, (Writes{{"QARN_Medi", "250"}, {"QARN_UserMedi", "0"}}));
    // Null in place of the range dictionary is rejected with -50.
    EXPECT_EQ(f.coordinator->updateUserMediaDataRange(nullptr), -50);
}

// ---- captions ---------------------------------------------------------------

struct LinesCase {
    std::string name;
    // Goes in front of the number in each caption: "User Media" and 3 give "User Media 3".
    std::string title;
    std::vector<cf::Ref<CKAVULCPaperSettingData*>> settings;
    // The caption strings come first, followed by one dynamic line for each media group.
    std::vector<std::string> lines;
};

class CaptionLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(CaptionLines, AreWrittenPieceByPiece) {
    const LinesCase& c = GetParam();
    Fixture f;
    // Runs the setup again because the title is taken there, and each case has its own.
    f.coordinator->setupUserMediaCoordinator(&f.dm, cf::string(c.title).get());
    auto list = cf::mutableArray();
    for (const auto& s : c.settings) CFArrayAppendValue(list.get(), s->asCF());
    ASSERT_EQ(f.coordinator->setPaperSettingData(list.get()), kNoErr);
    EXPECT_EQ(strings(f.coordinator->localizedAttributeLines().get()), c.lines);
}

// The expected lines are built from these two prefixes; the number follows the first and the base
// media the second.
const std::string kLS = "*QARNLocalizedString /@@QARNUI_UserMediaNumber,";
const std::string kDL = "*QARNDynamicLocalize QARN_MdGropID,";

// A group's value starts with a newline and has one rule line per path. A feed source gives one
// line; without a usable one, each paper source gives its own. Media or numbers containing a
// blank, colon, slash, comma or angle bracket drop the whole setting, as they would end or split
// the key. A bad path piece drops just its line: of "7|x", "8", "*9" and a quoted 1, only 8 is
// left. In the title quotes and angle brackets are written as hex, such as <22>, while slash and
// colon stay.
const LinesCase kLinesCases[] = {
    {"TwoUserMediaOfOneMedia",
     "User Media",
     {setting({{"QARN_FdSo", "11"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}}),
      setting({{"QARN_FdSo", "12"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "4"}})},
     {kLS + "3: \"User Media 3\"", kLS + "4: \"User Media 4\"",
      kDL + "250/: \"\n*QARN_FdSo 11 *QARN_UserMedi 10250|@@QARNUI_UserMediaNumber,3"
            "\n*QARN_FdSo 12 *QARN_UserMedi 10250|@@QARNUI_UserMediaNumber,4\""}},
    {"PaperSourcesInOrder",
     "User Media",
     {setting({{"QARN_Medi", "250"}, {"UserMediaNumber", "3"}}, {"7", "8"})},
     {kLS + "3: \"User Media 3\"",
      kDL + "250/: \"\n*QARN_PSrc 7 *QARN_UserMedi 10250|@@QARNUI_UserMediaNumber,3"
            "\n*QARN_PSrc 8 *QARN_UserMedi 10250|@@QARNUI_UserMediaNumber,3\""}},
    {"NeitherGivesAnEmptyValue",
     "User Media",
     {setting({{"QARN_Medi", "250"}, {"UserMediaNumber", "3"}})},
     {kLS + "3: \"User Media 3\"", kDL + "250/: \"\""}},
    {"NoUserMediaNoLines", "User Media", {setting({{"QARN_FdSo", "11"}, {"QARN_Medi", "250"}})}, {}},
    {"GroupsInTheOrderMade",
     "User Media",
     {setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "260"}, {"UserMediaNumber", "5"}}),
      setting({{"QARN_FdSo", "2"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}})},
     {kLS + "5: \"User Media 5\"", kLS + "3: \"User Media 3\"",
      kDL + "260/: \"\n*QARN_FdSo 1 *QARN_UserMedi 10260|@@QARNUI_UserMediaNumber,5\"",
      kDL + "250/: \"\n*QARN_FdSo 2 *QARN_UserMedi 10250|@@QARNUI_UserMediaNumber,3\""}},
    // Pieces that could change a line's syntax.
    {"MediaWithABlankIsSkipped", "User Media", {setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "25 0"}, {"UserMediaNumber", "3"}})}, {}},
    {"NumberWithAColonIsSkipped", "User Media",
     {setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3:x"}}),
      setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3/x"}}),
      setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3,x"}}),
      setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3<41>"}})},
     {}},
    {"BadFeedSourceLeavesOnlyItsLine", "User Media",
     {setting({{"QARN_FdSo", "1\n*QARN_PSrc 2"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}}, {"7|x", "8", "*9", "\"1\""})},
     {kLS + "3: \"User Media 3\"",
      kDL + "250/: \"\n*QARN_PSrc 8 *QARN_UserMedi 10250|@@QARNUI_UserMediaNumber,3\""}},
    {"NameIsEscaped", "My \"<Photo>\" Media: A/B",
     {setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}})},
     {kLS + "3: \"My <22><3C>Photo<3E><22> Media: A/B 3\"",
      kDL + "250/: \"\n*QARN_FdSo 1 *QARN_UserMedi 10250|@@QARNUI_UserMediaNumber,3\""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, CaptionLines, ::testing::ValuesIn(kLinesCases),
                         [](const auto& info) { return info.param.name; });

// The lines parse as the records meant: the name reads back unchanged, the
// dynamic localize line captions the group's choice by its rule lines, and
// removal leaves the plug-in as it was.
TEST(CaptionRecords, ReadBackThroughThePlugin) {
    auto plugin = test_plugin::sourceFromText("*QARNLocalizedString /@@Own: \"Own\"\n");
    ASSERT_TRUE(plugin);
    // The plug-in hands out a more general manager type; the cast is needed for the lookup by
    // localize key further down.
    auto* strings =
        cf::as<CKAVULCPPDLocalizedStringAttributeManager*>(cf::toCF(plugin->ppdLocalizedStringAttributeManager()));
    auto* dynamic = plugin->ppdDynamicLocalizeAttributeManager();
    ASSERT_TRUE(strings && dynamic);
    // The plug-in's own counts are taken before any caption goes in, so that removal can be
    // checked against them.
    const CFIndex ownStrings = cf::count(strings->ppdAttributes());
    const CFIndex ownDynamic = cf::count(dynamic->ppdAttributes());

    Fixture f;
    // Replaces the fixture's own plug-in before the status arrives, as that is when the captions
    // are added.
    f.dm.plugin = plugin.get();
    const char* title = "My \"<Photo>\" Media: A/B";
    // CFSTR takes a literal, so the text stands here a second time and must match title.
    f.coordinator->setupUserMediaCoordinator(&f.dm, CFSTR("My \"<Photo>\" Media: A/B"));
    // The second setting's feed source has a blank and cannot be used, so its rule line must name
    // paper source 7 instead.
    ASSERT_EQ(f.coordinator->setPaperSettingData(
                  listOf({setting({{"QARN_FdSo", "11"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}}),
                          setting({{"QARN_FdSo", "bad feed"}, {"QARN_Medi", "260"}, {"UserMediaNumber", "4"}},
                                  {"7"})})
                      .get()),
              kNoErr);
    auto* caption = strings->ppdLocalizedStringAttributeFromLocalizeKey(CFSTR("@@QARNUI_UserMediaNumber,3"));
    ASSERT_TRUE(caption);
    // The escaped quotes and angle brackets come back as the original characters.
    EXPECT_EQ(u8(caption->localizedString()), std::string(title) + " 3");
    EXPECT_EQ(cf::count(dynamic->ppdAttributes()), ownDynamic + 2);
    std::vector<std::string> specs, values;
    // Goes through everything in the manager. The exact comparison below works because the plug-in
    // text has no dynamic line of its own.
    for (CFTypeRef item : cf::items(dynamic->ppdAttributes())) {
        auto* a = cf::as<CKAVULCPPDAttribute*>(item);
        specs.push_back(u8(a->specifierString()));
        values.push_back(u8(a->valueString()));
    }
    EXPECT_EQ(specs, (std::vector<std::string>{"QARN_MdGropID,250", "QARN_MdGropID,260"}));
    // The leading newline is part of the value and must survive the parser, as the rule lines
    // begin after it.
    EXPECT_EQ(values, (std::vector<std::string>{"\n*QARN_FdSo 11 *QARN_UserMedi 10250|@@QARNUI_UserMediaNumber,3",
                                                "\n*QARN_PSrc 7 *QARN_UserMedi 10260|@@QARNUI_UserMediaNumber,4"}));

    // A new status replaces the lines; removal restores the plug-in.
    ASSERT_EQ(f.coordinator->setPaperSettingData(cf::mutableArray().get()), kNoErr);
    EXPECT_EQ(cf::count(strings->ppdAttributes()), ownStrings);
    EXPECT_EQ(cf::count(dynamic->ppdAttributes()), ownDynamic);
    EXPECT_EQ(cf::count(f.coordinator->addedAttributeInfos()), 0);
}

// The records stay with the plug-in they went to: released with the
// coordinator even when the data manager no longer names that plug-in.
TEST(CaptionRecords, LeaveTheirPluginWithTheCoordinator) {
    // Owned outside the inner block, so the manager pointer stays valid after the fixture is gone.
    auto plugin = test_plugin::sourceFromText("*QARNLocalizedString /@@Own: \"Own\"\n");
    ASSERT_TRUE(plugin);
    auto* strings = plugin->ppdLocalizedStringAttributeManager();
    const CFIndex own = cf::count(strings->ppdAttributes());
    {
        Fixture f;
        f.dm.plugin = plugin.get();
        ASSERT_EQ(f.coordinator->setPaperSettingData(
                      listOf({setting({{"QARN_FdSo", "11"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}})}).get()),
                  kNoErr);
        // One user media adds one caption string.
        EXPECT_EQ(cf::count(strings->ppdAttributes()), own + 1);
        // The coordinator is destroyed just after this. It has to remember where its records went,
        // since the data manager can no longer tell it.
        f.dm.plugin = nullptr;
    }
    EXPECT_EQ(cf::count(strings->ppdAttributes()), own);
}

TEST(CaptionRecords, WithoutAPluginTheAdditionFails) {
    Fixture f;
    f.dm.plugin = nullptr;
    // There is no UserMediaNumber here, so no lines are made and the missing plug-in does not
    // matter.
    EXPECT_EQ(f.coordinator->setPaperSettingData(listOf({setting({{"QARN_FdSo", "11"}, {"QARN_Medi", "250"}})}).get()),
              kNoErr)
        << "without user media the plug-in is not asked";
    EXPECT_EQ(f.coordinator->setPaperSettingData(
                  listOf({setting({{"QARN_FdSo", "11"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}})}).get()),
              -50);
    // A failed addition must not be noted as added, or a later removal would look for records that
    // do not exist.
    EXPECT_EQ(cf::count(f.coordinator->addedAttributeInfos()), 0);
}

// ---- the custom media menu ---------------------------------------------------

cf::Ref<CFMutableDictionaryRef> node(const char* id, const char* value, const char* title = nullptr) {
    auto d = cf::mutableDictionary();
    CFDictionarySetValue(d.get(), CFSTR("DataID"), cf::string(id).get());
    CFDictionarySetValue(d.get(), CFSTR("DataValue"), cf::string(value).get());
    // An item without a title has no Title key, and describe() then prints no brackets.
    if (title) CFDictionarySetValue(d.get(), CFSTR("Title"), cf::string(title).get());
    return d;
}

void addSubItem(CFMutableDictionaryRef parent, CFDictionaryRef child) {
    auto items = cf::get<CFMutableArrayRef>(parent, "SubItems");
    if (!items) {
        auto made = cf::mutableArray();
        CFDictionarySetValue(parent, CFSTR("SubItems"), made.get());
        // made gives up its reference at the end of this block; the array lives on through the
        // parent's, so items stays valid for the append.
        items = made.get();
    }
    CFArrayAppendValue(items, child);
}

// Flattens a menu into ID/value[title](sub-items) so that a whole tree can be compared as one
// string. Each sub-item is followed by a blank, also the last, and the expected strings must
// include it.
std::string describe(CFDictionaryRef item) {
    std::string out = u8(cf::get<CFStringRef>(item, "DataID")) + "/" + u8(cf::get<CFStringRef>(item, "DataValue"));
    if (auto title = cf::get<CFStringRef>(item, "Title")) out += "[" + u8(title) + "]";
    if (auto items = cf::get<CFArrayRef>(item, "SubItems")) {
        out += "(";
        for (CFTypeRef sub : cf::items(items)) out += describe(cf::as<CFDictionaryRef>(sub)) + " ";
        out += ")";
    }
    return out;
}

cf::Ref<CFMutableDictionaryRef> customMediaMenu() {
    auto menu = node("QARN_CumMedMu", "0", "Custom Media");
    addSubItem(menu.get(), node("QARN_IsMedAut", "1", "Media from Printer").get());
    // Shares its ID with the top menu and differs by its value: 1 here, 0 there.
    auto submenu = node("QARN_CumMedMu", "1", "User-Defined Media");
    addSubItem(submenu.get(), node("QARN_UserMedi", "0", "User Media Off").get());
    addSubItem(submenu.get(), node("QARN_Medi", "2", "Glossy").get());
    addSubItem(menu.get(), submenu.get());
    return menu;
}

TEST(CustomMediaMenu, GainsTheUserDefinedSubmenu) {
    Fixture f;
    f.coordinator->setPaperSettingData(
        listOf({setting({{"QARN_FdSo", "1"}, {"QARN_Medi", "250"}, {"UserMediaNumber", "3"}})}).get());
    auto menu = customMediaMenu();
    ASSERT_EQ(f.coordinator->checkCustomMediaMenu(menu.get()), kNoErr);
    // Two things change. The "User Media Off" title is replaced by the data manager's caption, and
    // a submenu with value 10000 is appended under the coordinator's title. It has one entry for
    // the status's paper, 250 + 10000 = 10250, captioned with its number.
    EXPECT_EQ(describe(menu.get()),
              "QARN_CumMedMu/0[Custom Media](QARN_IsMedAut/1[Media from Printer] "
              "QARN_CumMedMu/1[User-Defined Media](QARN_UserMedi/0[caption of QARN_UserMedi 0] QARN_Medi/2[Glossy] ) "
              "QARN_CumMedMu/10000[User Media](QARN_MdGropID/10250[User Media 3] ) )");

    // Another menu, or another value, is left alone.
    auto other = node("QARN_Medi", "0", "Media");
    auto before = describe(other.get());
    ASSERT_EQ(f.coordinator->checkCustomMediaMenu(other.get()), kNoErr);
    EXPECT_EQ(describe(other.get()), before);
    // The right ID is not enough: with value 1 at the top even the "User Media Off" title inside
    // stays as it was.
    auto otherValue = customMediaMenu();
    CFDictionarySetValue(otherValue.get(), CFSTR("DataValue"), CFSTR("1"));
    before = describe(otherValue.get());
    ASSERT_EQ(f.coordinator->checkCustomMediaMenu(otherValue.get()), kNoErr);
    EXPECT_EQ(describe(otherValue.get()), before);
}

TEST(CustomMediaMenu, WithoutUserMediaOrTitleOnlyTheSubmenuIsLeftOut) {
    // No status is handed over either, so there is no user media to list.
    Fixture f;
    f.coordinator->setupUserMediaCoordinator(&f.dm, CFSTR(""));
    auto menu = customMediaMenu();
    const std::string before = describe(menu.get());
    ASSERT_EQ(f.coordinator->checkCustomMediaMenu(menu.get()), kNoErr);
    // The whole tree is compared, so the "User Media Off" title must stay too.
    EXPECT_EQ(describe(menu.get()), before) << "an empty title matches no item";
}

TEST(CustomMediaMenu, EndsTheWaitForTheStatus) {
    Fixture f;
    f.dm.statusApplies = true;
    // Run again so that the wait starts, as the fixture's own setup came before statusApplies.
    f.coordinator->setupUserMediaCoordinator(&f.dm, CFSTR("User Media"));
    cf::Ref<CFDictionaryRef> values =
        valuesOf({{"QARN_UserMedi", "10250"}, {"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}, {"QARN_UsrMedID", "3"}});
    // Leaves a provisional setting, which the menu check must discard.
    ASSERT_EQ(f.coordinator->setDataValues(values), kNoErr);
    f.dm.values["QARN_UserMedi"] = "10250";
    // Drops what setDataValues may have written, so the first write seen below comes from the menu
    // check.
    f.dm.writes.clear();
    auto menu = customMediaMenu();
    ASSERT_EQ(f.coordinator->checkCustomMediaMenu(menu.get()), kNoErr);
    EXPECT_FALSE(f.coordinator->isWaitUntilAutoGetPrinterStatus());
    EXPECT_FALSE(f.coordinator->paperSettingDatasUntilGetPrinterStatus());
    ASSERT_FALSE(f.dm.writes.empty());
    // With the provisional setting gone, nothing at the path backs 10250, so it is unselected, and
    // that begins by writing its base media: 10250 - 10000 = 250.
    EXPECT_EQ(f.dm.writes.front(), (std::pair<std::string, std::string>{"QARN_Medi", "250"}));
}

}  // namespace
