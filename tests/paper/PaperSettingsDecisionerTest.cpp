// PaperSettingsDecisionerTest.cpp - the paper settings decision over a data
// manager double: which media, user media and group settings a reported
// paper gives, the reported size at the current path, and the automatic
// media item of the custom media menu.
#include "PaperDecisionDataManagerDouble.hpp"

#include "paper/CKAVULCPaperSettingData.hpp"
#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using paper_test::PaperDecisionDataManagerDouble;
using Pairs = std::map<std::string, std::string>;

std::string u8(CFStringRef s) { return s ? cf::utf8(s) : std::string("<none>"); }

// Stores text values only. Tests that need an array or a number in the record build the dictionary
// themselves.
cf::Ref<CKAVULCPaperSettingData*> setting(const Pairs& pairs) {
    auto d = cf::mutableDictionary();
    for (const auto& [k, v] : pairs) CFDictionarySetValue(d.get(), cf::string(k).get(), cf::string(v).get());
    return CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(d.get());
}

// The std::map makes the comparison independent of the order in which the dictionary yields its
// entries.
Pairs pairsOf(CFDictionaryRef d) {
    Pairs out;
    for (auto [k, v] : cf::entries(d)) out[u8(cf::as<CFStringRef>(k))] = u8(cf::as<CFStringRef>(v));
    return out;
}

// One row of the decision table. current overrides the test's starting values, and answer is the
// whole expected dictionary, so an additional entry fails the row just as a missing one does.
struct DecisionCase {
    std::string name;
    Pairs current;
    std::vector<Pairs> reported;
    Pairs answer;
    bool withCoordinator = false;
};

class PaperSettingsDecision : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(PaperSettingsDecision, OffersWhatChangesAndTheRangesTake) {
    const DecisionCase& c = GetParam();
    PaperDecisionDataManagerDouble dm;
    // The starting state is paper source 1, feed source 1, media 2 and no user media; the row's
    // own values then replace or add to it.
    dm.values = {{"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}, {"QARN_Medi", "2"}, {"QARN_UserMedi", "0"},
                 {"QARN_UsrMedID", "0"}};
    for (const auto& [k, v] : c.current) dm.values[k] = v;
    // The first list is what the range knows, the second what is selectable now. Media 5 and 7 are
    // known but not selectable, and the table still expects them as answers, while 9 is in neither
    // list and is dropped.
    dm.setRange("QARN_Medi", {"1", "2", "5", "7"}, {"1", "2"});
    dm.setRange("QARN_UserMedi", {"0", "10005"}, {"0"});
    dm.setRange("QARN_UsrMedID", {"0", "3"}, {"0"});
    dm.mediaGroups["5"] = "101";
    dm.printerMedia[40] = 7;
    cf::Ref<CKAVULCUserMediaCoordinator*> coordinator;
    if (c.withCoordinator) {
        coordinator = CKAVULCUserMediaCoordinator::init();
        coordinator->setupUserMediaCoordinator(&dm, CFSTR("User Media"));
        // The double keeps a raw pointer, so the reference declared outside the if block has to
        // hold the coordinator until the test ends.
        dm.coordinator = coordinator.get();
    }
    auto decisioner = cf::make<CKAVULCPaperSettingsDecisioner>();
    ASSERT_EQ(decisioner->setupPaperSettingsDecisioner(&dm), kNoErr);
    auto list = cf::mutableArray();
    for (const auto& r : c.reported) CFArrayAppendValue(list.get(), setting(r)->asCF());
    ASSERT_EQ(decisioner->setPaperSettingData(list.get()), kNoErr);
    auto answer = decisioner->getOptimizedPaperSetting();
    ASSERT_TRUE(answer);
    EXPECT_EQ(pairsOf(answer.get()), c.answer);
}

// A media equal to the current one gives an empty answer. 65535 with a nonzero TQXMediaID is
// looked up by its Media code: 40 leads to 7 through printerMedia. With a TQXMediaID of 0 that
// lookup is not made and 65535 itself is the answer, even though it is already current. Media 5
// brings group 101 along; 7 has no group and comes alone. In the list case the first record is on
// feed source 2, so the second, on the current 1, decides. User media number 3 on media 5 gives
// 10005 and 3.
const DecisionCase kDecisionCases[] = {
    {"ReportedMediaDiffers", {}, {{{"QARN_FdSo", "1"}, {"QARN_Medi", "7"}, {"TQXMediaID", "0"}}}, {{"QARN_Medi", "7"}}},
    {"ReportedMediaIsCurrent", {{"QARN_Medi", "7"}}, {{{"QARN_FdSo", "1"}, {"QARN_Medi", "7"}, {"TQXMediaID", "0"}}}, {}},
    {"MediaOutsideTheRange", {}, {{{"QARN_FdSo", "1"}, {"QARN_Medi", "9"}, {"TQXMediaID", "0"}}}, {}},
    {"UnknownMediaThroughItsCode",
     {},
     {{{"QARN_FdSo", "1"}, {"QARN_Medi", "65535"}, {"TQXMediaID", "12"}, {"Media", "40"}}},
     {{"QARN_Medi", "7"}}},
    {"UnknownMediaWithoutExtendedIdStays",
     {{"QARN_Medi", "65535"}},
     {{{"QARN_FdSo", "1"}, {"QARN_Medi", "65535"}, {"TQXMediaID", "0"}}},
     {{"QARN_Medi", "65535"}}},
    {"GroupedMediaAddsItsGroup",
     {},
     {{{"QARN_FdSo", "1"}, {"QARN_Medi", "5"}, {"TQXMediaID", "0"}}},
     {{"QARN_Medi", "5"}, {"QARN_MdGropID", "101"}}},
    {"ListMatchesByFeedSource",
     {},
     {{{"QARN_FdSo", "2"}, {"QARN_Medi", "5"}, {"TQXMediaID", "0"}},
      {{"QARN_FdSo", "1"}, {"QARN_Medi", "7"}, {"TQXMediaID", "0"}}},
     {{"QARN_Medi", "7"}}},
    {"NoPaperSettingNoConverterNoDefault", {}, {}, {}},
    {"UserMediaOfThePath",
     {},
     {{{"QARN_FdSo", "1"}, {"QARN_Medi", "5"}, {"UserMediaNumber", "3"}}},
     {{"QARN_Medi", "5"}, {"QARN_MdGropID", "101"}, {"QARN_UserMedi", "10005"}, {"QARN_UsrMedID", "3"}},
     true},
};

// Googletest builds the test names from these, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, PaperSettingsDecision, ::testing::ValuesIn(kDecisionCases),
                         [](const auto& info) { return info.param.name; });

// While the data manager has no feed source, the record is found because its PaperSources contain
// the current source 8. As soon as a feed source is set it alone decides: 4 does not match the
// record's 3, although source 8 still would.
TEST(PaperSettingsDecisionTest, ListMatchesByPaperSourceWithoutAFeedSource) {
    PaperDecisionDataManagerDouble dm;
    dm.values = {{"QARN_PSrc", "8"}};
    auto decisioner = cf::make<CKAVULCPaperSettingsDecisioner>();
    decisioner->setupPaperSettingsDecisioner(&dm);
    auto d = cf::mutableDictionary();
    auto sources = cf::mutableArray();
    CFArrayAppendValue(sources.get(), CFSTR("8"));
    CFDictionarySetValue(d.get(), CFSTR("PaperSources"), sources.get());
    CFDictionarySetValue(d.get(), CFSTR("QARN_FdSo"), CFSTR("3"));
    auto list = cf::mutableArray();
    CFArrayAppendValue(list.get(), CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(d.get())->asCF());
    decisioner->setPaperSettingData(list.get());
    EXPECT_TRUE(decisioner->paperSettingDataAtCurrentPaperPath());
    dm.values["QARN_FdSo"] = "4";
    EXPECT_FALSE(decisioner->paperSettingDataAtCurrentPaperPath()) << "a feed source compares the feed source only";
}

// The size ID is returned and the two outputs are written just for a user-defined size, ID -1.
// Size 4 therefore leaves both at their starting -1.
TEST(PaperSettingsDecisionTest, ReportedSizeAtTheCurrentPath) {
    PaperDecisionDataManagerDouble dm;
    dm.values = {{"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}};
    auto decisioner = cf::make<CKAVULCPaperSettingsDecisioner>();
    decisioner->setupPaperSettingsDecisioner(&dm);
    double w = -1, h = -1;
    EXPECT_FALSE(decisioner->paperSizeAtCurrentFeedSouceWithUserDefinedWidth(w, h)) << "nothing reported";

    auto list = cf::mutableArray();
    CFArrayAppendValue(list.get(), setting({{"QARN_FdSo", "1"}, {"QARN_Size", "4"}})->asCF());
    decisioner->setPaperSettingData(list.get());
    EXPECT_EQ(u8(decisioner->paperSizeAtCurrentFeedSouceWithUserDefinedWidth(w, h).get()), "4");
    EXPECT_EQ(w, -1);
    EXPECT_EQ(h, -1);

    // 2100 and 2970 are tenths of a millimetre: 210 / 25.4 * 72 gives 595.2756 pt and 297 / 25.4 *
    // 72 gives 841.8898 pt.
    auto d = cf::mutableDictionary();
    CFDictionarySetValue(d.get(), CFSTR("QARN_FdSo"), CFSTR("1"));
    CFDictionarySetValue(d.get(), CFSTR("QARN_Size"), CFSTR("-1"));
    CFDictionarySetValue(d.get(), CFSTR("UserDefinitionUnit"), CFSTR("Millimeters"));
    CFDictionarySetValue(d.get(), CFSTR("UserDefinitionWidth"), cf::number(std::int32_t{2100}).get());
    CFDictionarySetValue(d.get(), CFSTR("UserDefinitionHeight"), cf::number(std::int32_t{2970}).get());
    list = cf::mutableArray();
    CFArrayAppendValue(list.get(), CKAVULCPaperSettingData::paperSettingDataWithNSDictionary(d.get())->asCF());
    // The second list replaces the first. Both records are on feed source 1, so a leftover would
    // still answer 4.
    decisioner->setPaperSettingData(list.get());
    EXPECT_EQ(u8(decisioner->paperSizeAtCurrentFeedSouceWithUserDefinedWidth(w, h).get()), "-1");
    EXPECT_DOUBLE_EQ(w, 595.275590551181);
    EXPECT_DOUBLE_EQ(h, 841.8897637795275);
}

// Gives each item as ID/value in menu order, so one comparison shows both what was kept and where
// it stands.
std::vector<std::string> subItemIDs(CFDictionaryRef menu) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(cf::get<CFArrayRef>(menu, "SubItems"))) {
        auto d = cf::as<CFDictionaryRef>(item);
        out.push_back(u8(cf::get<CFStringRef>(d, "DataID")) + "/" + u8(cf::get<CFStringRef>(d, "DataValue")));
    }
    return out;
}

// Returned mutable because checkMediaAutoMenu edits the menu in place.
cf::Ref<CFMutableDictionaryRef> menuNode(const char* id, const char* value,
                                         const std::vector<std::pair<const char*, const char*>>& items) {
    auto menu = cf::mutableDictionary();
    CFDictionarySetValue(menu.get(), CFSTR("DataID"), cf::string(id).get());
    CFDictionarySetValue(menu.get(), CFSTR("DataValue"), cf::string(value).get());
    auto list = cf::mutableArray();
    for (auto [i, v] : items) {
        auto item = cf::mutableDictionary();
        CFDictionarySetValue(item.get(), CFSTR("DataID"), cf::string(i).get());
        CFDictionarySetValue(item.get(), CFSTR("DataValue"), cf::string(v).get());
        CFArrayAppendValue(list.get(), item.get());
    }
    CFDictionarySetValue(menu.get(), CFSTR("SubItems"), list.get());
    return menu;
}

// An item is dropped when three things meet: QARN_Bidi_Com is 0, the menu node is QARN_CumMedMu
// with value 0, and the item is QARN_IsMedAut with value 0. The other items are near misses, such
// as the same ID with value 1, and must stay in their order.
TEST(PaperSettingsDecisionTest, AutomaticMediaLeavesTheMenuWithoutTwoWayCommunication) {
    PaperDecisionDataManagerDouble dm;
    auto decisioner = cf::make<CKAVULCPaperSettingsDecisioner>();
    decisioner->setupPaperSettingsDecisioner(&dm);
    const std::vector<std::pair<const char*, const char*>> items{
        {"QARN_IsMedAut", "1"}, {"QARN_Medi", "2"}, {"QARN_IsMedAut", "0"}, {"QARN_CumMedMu", "1"}};

    auto menu = menuNode("QARN_CumMedMu", "0", items);
    ASSERT_EQ(decisioner->checkMediaAutoMenu(menu.get()), kNoErr);
    EXPECT_EQ(subItemIDs(menu.get()).size(), 4u) << "no value of two-way communication: nothing changes";

    // The same menu is used again, which works because the first call left its four items in
    // place.
    dm.values["QARN_Bidi_Com"] = "0";
    ASSERT_EQ(decisioner->checkMediaAutoMenu(menu.get()), kNoErr);
    EXPECT_EQ(subItemIDs(menu.get()),
              (std::vector<std::string>{"QARN_IsMedAut/1", "QARN_Medi/2", "QARN_CumMedMu/1"}));

    // Two-way communication is still 0 here; the menu's own value of 1 is what keeps the item.
    auto other = menuNode("QARN_CumMedMu", "1", items);
    ASSERT_EQ(decisioner->checkMediaAutoMenu(other.get()), kNoErr);
    EXPECT_EQ(subItemIDs(other.get()).size(), 4u);
}

// Skips the setup call on purpose: both queries must return null rather than reach for a data
// manager.
TEST(PaperSettingsDecisionTest, WithoutADataManagerNothingIsDecided) {
    auto decisioner = cf::make<CKAVULCPaperSettingsDecisioner>();
    EXPECT_FALSE(decisioner->getOptimizedPaperSetting());
    double w = 0, h = 0;
    EXPECT_FALSE(decisioner->paperSizeAtCurrentFeedSouceWithUserDefinedWidth(w, h));
}

}  // namespace
