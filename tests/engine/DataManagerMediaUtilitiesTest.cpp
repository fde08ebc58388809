// The data manager's media utilities on the sample model: media groups from
// the plug-in's "QARN_MdGropID" rule, the base media of the current values,
// printer media identifiers through the command data tables, and the
// measurement unit of the locale.
#include "DataManagerReadersSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "rules/CKAVULCPPDConditionValueAttribute.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace readers_test;
using testsupport::ScopedEnvironment;

// Matching is by prefix, so the colon and the value that follow need no mention here.
constexpr char kGroupRuleHead[] = "*QARNConditionValue QARN_MdGropID";

// The text without every rule of the head, with the lines its quoted value spans.
std::string withoutRules(std::string text, const std::string& head) {
    // The search resumes at the same offset because erasing moves the following text there, so two
    // rules in a row are both found. Each pass removes at least the head itself, which is why the
    // loop ends.
    for (auto at = text.find(head); at != std::string::npos; at = text.find(head, at)) {
        const auto open = text.find('"', at);
        // A missing quote or line end is passed on as npos from step to step. A rule that is never
        // closed therefore takes the whole rest of the text with it.
        const auto close = open == std::string::npos ? open : text.find('"', open + 1);
        const auto end = close == std::string::npos ? close : text.find('\n', close);
        // The line end goes too: with the head at 10 and the newline at 50, 41 characters are
        // erased, and no blank line stays behind.
        text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
    }
    return text;
}

// The group option the rule sets, and media 3 and 5 tied to group 10 (5
// twice), 7 to 11, 9 to no group.
const char kGroupOption[] =
    "*OpenUI *QARN_MdGropID/Media Group ID: PickOne\n"
    "*OrderDependency: 60 AnySetup *QARN_MdGropID\n"
    "*DefaultQARN_MdGropID: 10\n"
    "*QARN_MdGropID 10/Group 10: \"10\"\n"
    "*QARN_MdGropID 11/Group 11: \"11\"\n"
    "*CloseUI: *QARN_MdGropID\n";
// One quoted value spans all five lines, each holding its conditions before the bar and its result
// after it. The fourth line has two conditions and names media 5 a second time, which is what
// makes 5 appear twice among the media grouped with 3.
const char kGroupRule[] =
    "*QARNConditionValue QARN_MdGropID: \"*QARN_Medi 3|10\n"
    "*QARN_Medi 5|10\n"
    "*QARN_Medi 7|11\n"
    "*QARN_Medi 5 *QARN_Bdls 0|10\n"
    "*QARN_Medi 9|\"\n";

// The helper only changes files on disk, so a test calls it before open() and reads through dm()
// afterwards.
class MediaUtilitiesTest : public ReadersTest {
protected:
    // The sample with the group rule of this file in its plug-in alone.
    void useGroupRule() const {
        // The sample's own rules go first, so the five lines above are the only ones that count
        // and the expected groups do not depend on the sample.
        std::string plugin = withoutRules(fileText(kPluginFile), kGroupRuleHead);
        // Appended piece by piece: g++ 12 warns falsely at -O3 on "\n" + string (-Wrestrict, GCC bug 105651).
        if (plugin.find("*OpenUI *QARN_MdGropID/") == std::string::npos) {
            // The option is added only where the plug-in has none, to avoid defining the keyword
            // twice. The leading newline keeps the block on a line of its own even if the file
            // does not end with one.
            plugin += '\n';
            plugin += kGroupOption;
        }
        plugin += '\n';
        plugin += kGroupRule;
        write(kPluginFile, plugin);
        // The PPD loses its rules as well, so that any group found must come from the plug-in.
        write(kPPDFile, withoutRules(fileText(kPPDFile), kGroupRuleHead));
    }
};

// Order and duplicates are kept, so a comparison with the result checks both.
std::vector<std::string> texts(CFArrayRef list) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(list)) out.push_back(text(cf::as<CFStringRef>(item)));
    return out;
}

struct GroupCase {
    const char* name;
    const char* media;
    const char* group;                  // "<none>" for none
    std::vector<std::string> grouped;   // empty: none
};

class MediaGroupTest : public MediaUtilitiesTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(MediaGroupTest, GivesTheGroupOfTheMediaAndTheOtherMediaOfThatGroup) {
    useGroupRule();
    ASSERT_EQ(open(), kNoErr);

    // Both out arguments start filled, the list with an empty array. A call that left them alone
    // would fail the cases without a group or list, where a null reference is expected and not
    // just an empty one.
    cf::Ref<CFStringRef> group = str("stale");
    cf::Ref<CFArrayRef> grouped = cf::adopt(CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks));
    EXPECT_EQ(dm()->groupedMediaWithMedia(str(GetParam().media).get(), &group, &grouped), kNoErr);
    EXPECT_EQ(text(group), GetParam().group);
    if (GetParam().grouped.empty()) {
        EXPECT_FALSE(grouped);
    } else {
        EXPECT_EQ(texts(grouped.get()), GetParam().grouped);
    }
}

// Media 3 gets group 10 from the first line, and the second and fourth lines name 5, hence 5
// twice. For media 5 only 3 remains, although two lines name 5 itself. Media 7 is alone in group
// 11, so it has a group but no list. Finding no group at all still returns kNoErr.
INSTANTIATE_TEST_SUITE_P(
    Lines, MediaGroupTest,
    ::testing::Values(GroupCase{"OtherMediaOfTheGroupAsOftenAsNamed", "3", "10", {"5", "5"}},
                      GroupCase{"TheGivenMediaIsLeftOut", "5", "10", {"3"}},
                      GroupCase{"AGroupOfOneGivesNoList", "7", "11", {}},
                      GroupCase{"ALineWithoutResultGivesNoGroup", "9", "<none>", {}},
                      GroupCase{"AMediaNoLineNamesGivesNoGroup", "2", "<none>", {}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// Either out argument may be null on its own: the list is still worked out when the group is not
// asked for, and with both null the call succeeds without giving anything back.
TEST_F(MediaUtilitiesTest, GroupOutArgumentsAreOptional) {
    useGroupRule();
    ASSERT_EQ(open(), kNoErr);
    cf::Ref<CFArrayRef> grouped;
    EXPECT_EQ(dm()->groupedMediaWithMedia(str("3").get(), nullptr, &grouped), kNoErr);
    EXPECT_EQ(texts(grouped.get()), (std::vector<std::string>{"5", "5"}));
    EXPECT_EQ(dm()->groupedMediaWithMedia(str("3").get(), nullptr, nullptr), kNoErr);
}

TEST_F(MediaUtilitiesTest, GroupOnlyThePluginsRuleCounts) {
    write(kPluginFile, withoutRules(fileText(kPluginFile), kGroupRuleHead));
    write(kPPDFile, withoutRules(fileText(kPPDFile), kGroupRuleHead));
    // These two lines would put media 3 and 5 into one group if the PPD's rule were read, so the
    // empty results below show that it is not.
    appendToPPD("*QARNConditionValue QARN_MdGropID: \"*QARN_Medi 3|10\n*QARN_Medi 5|10\"");
    ASSERT_EQ(open(), kNoErr);

    EXPECT_EQ(dm()->mediaGroupIDConditionValueAttribute(), nullptr);
    cf::Ref<CFStringRef> group = str("stale");
    cf::Ref<CFArrayRef> grouped;
    EXPECT_EQ(dm()->groupedMediaWithMedia(str("3").get(), &group, &grouped), kNoErr);
    EXPECT_FALSE(group);
    EXPECT_FALSE(grouped);
    EXPECT_FALSE(dm()->baseMediaOfGroupWithCurrentSetting());
}

TEST_F(MediaUtilitiesTest, GroupTheRuleIsThePluginsGroupRule) {
    useGroupRule();
    ASSERT_EQ(open(), kNoErr);
    CKAVULCPPDConditionValueAttribute* rule = dm()->mediaGroupIDConditionValueAttribute();
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(text(rule->keyword()), "QARN_MdGropID");
    // Every line counts as one entry, including the second one for media 5 and the one without a
    // result.
    EXPECT_EQ(rule->valueConditionInfoCount(), 5u);
}

TEST_F(MediaUtilitiesTest, BaseMediaIsTheGroupOfTheFirstLineThatHoldsWhileAGroupIsSet) {
    useGroupRule();
    ASSERT_EQ(open(), kNoErr);
    // Without a group value the media itself would be returned, as the next test shows, so the
    // checks below need this to hold first.
    ASSERT_NE(value("QARN_MdGropID"), "<none>");

    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others may then be bare braces. Neighbouring entries expect different groups, so a result
    // kept from the previous media would show.
    for (auto [media, base] : {std::pair{"5", "10"}, {"7", "11"}, {"3", "10"}}) {
        ASSERT_EQ(set("QARN_Medi", media), kNoErr);
        EXPECT_EQ(text(dm()->baseMediaWithCurrentSetting()), base) << "media " << media;
    }
    ASSERT_EQ(set("QARN_Medi", "2"), kNoErr);
    // While a group is set, a media that no line names has no base media; it does not fall back to
    // itself.
    EXPECT_FALSE(dm()->baseMediaWithCurrentSetting());
}

TEST_F(MediaUtilitiesTest, BaseMediaIsTheMediaItselfWithoutAGroupValue) {
    std::string plugin = withoutRules(fileText(kPluginFile), kGroupRuleHead);
    // Renaming the keyword in both files leaves no option called QARN_MdGropID, and so no group
    // value to read.
    replaceAll(plugin, "QARN_MdGropID", "QARN_MdGropXX");
    write(kPluginFile, plugin);
    replaceInPPD("QARN_MdGropID", "QARN_MdGropXX");
    ASSERT_EQ(open(), kNoErr);
    ASSERT_EQ(value("QARN_MdGropID"), "<none>");
    ASSERT_EQ(set("QARN_Medi", "3"), kNoErr);
    EXPECT_EQ(text(dm()->baseMediaWithCurrentSetting()), "3");
}

// ---- printer media identifiers

const char kCommandData[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>PaperSize</key>
	<dict><key>4</key><integer>3</integer><key>7</key><integer>17</integer></dict>
	<key>Media</key>
	<dict>
		<key>1</key><dict><key>-1</key><integer>0</integer></dict>
		<key>2</key><dict><key>-1</key><integer>11</integer><key>7</key><integer>13</integer></dict>
		<key>4</key><dict><key>-1</key><integer>60</integer><key>UTDisplayInfo</key><integer>0</integer></dict>
		<key>6</key><dict><key>-1</key><integer>60</integer></dict>
		<key>8</key><dict><key>-1</key><integer>70</integer><key>UTDisplayInfo</key><integer>1</integer></dict>
		<key>30</key><dict><key>-1</key><integer>80</integer></dict>
		<key>20</key><dict><key>-1</key><integer>80</integer></dict>
		<key>1900</key><dict><key>-1</key><integer>90</integer></dict>
	</dict>
	<key>TQXMediaID</key>
	<dict>
		<key>1899</key><dict><key>-1</key><integer>1003</integer></dict>
		<key>1950</key><dict><key>-1</key><integer>1001</integer></dict>
		<key>2048</key><dict><key>-1</key><integer>1002</integer></dict>
		<key>1960</key><dict><key>4</key><integer>1004</integer></dict>
	</dict>
</dict>
</plist>
)";

// What the out argument holds after a failed lookup: all 32 bits set, which no media code in the
// tables uses.
constexpr std::uint32_t kNoMatch = 0xFFFFFFFFu;

// The flag picks the method and thereby the table, and the size code is set as the current
// QARN_Size before the lookup.
struct MediaIDCase {
    const char* name;
    bool tqx;
    const char* sizeCode;
    std::uint32_t printerID;
    OSStatus status;
    std::uint32_t mediaID;
};

class MediaIDTest : public ReadersTest, public ::testing::WithParamInterface<MediaIDCase> {};

TEST_P(MediaIDTest, TranslatesThePrintersIdentifier) {
    write(kCommandFile, kCommandData);
    ASSERT_EQ(open(), kNoErr);
    ASSERT_EQ(set("QARN_Size", GetParam().sizeCode), kNoErr);

    // No case expects 12345, so a lookup that fails without writing its result is noticed.
    std::uint32_t mediaID = 12345;
    const MediaIDCase& c = GetParam();
    // The first method takes the full 32 bits, the second only 16; the identifiers used with the
    // second are at most 99, so the cast loses nothing.
    const OSStatus status = c.tqx ? dm()->getMediaIDFromMediaTQXID(c.printerID, mediaID)
                                  : dm()->getMediaIDFromMIMediaID(std::uint16_t(c.printerID), mediaID);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(mediaID, c.mediaID);
}

// An entry matches through key -1 for any size or through the current size code: media 2 answers
// to 11 always, but to 13 only with size 7. Media 4 and 6 both carry 60, and 6 wins because the
// UTDisplayInfo of 4 is 0. For 80, 30 wins over 20 since it stands first in the file. The Media
// table counts up to 1899 and the other from 1900 to 2047, so 1950 is found while 1899 and 2048
// are passed over. Zero is an ordinary identifier.
INSTANTIATE_TEST_SUITE_P(
    Tables, MediaIDTest,
    ::testing::Values(MediaIDCase{"MediaByAnySize", false, "4", 11, kNoErr, 2},
                      MediaIDCase{"MediaBySizeCode", false, "7", 13, kNoErr, 2},
                      MediaIDCase{"MediaSizeCodeOfAnotherSize", false, "4", 13, kParamErr, kNoMatch},
                      MediaIDCase{"MediaZeroIdentifier", false, "4", 0, kNoErr, 1},
                      MediaIDCase{"MediaHiddenEntrySkipped", false, "4", 60, kNoErr, 6},
                      MediaIDCase{"MediaShownEntryKept", false, "4", 70, kNoErr, 8},
                      MediaIDCase{"MediaFirstInFileOrderWins", false, "4", 80, kNoErr, 30},
                      MediaIDCase{"MediaAbove1899Skipped", false, "4", 90, kParamErr, kNoMatch},
                      MediaIDCase{"MediaNoMatch", false, "4", 99, kParamErr, kNoMatch},
                      MediaIDCase{"TQXInRange", true, "4", 1001, kNoErr, 1950},
                      MediaIDCase{"TQXAbove2047Skipped", true, "4", 1002, kParamErr, kNoMatch},
                      MediaIDCase{"TQXBelow1900Skipped", true, "4", 1003, kParamErr, kNoMatch},
                      MediaIDCase{"TQXBySizeCode", true, "4", 1004, kNoErr, 1960},
                      MediaIDCase{"TQXWithoutSizeOrAnySize", true, "7", 1004, kParamErr, kNoMatch}),
    [](const ::testing::TestParamInfo<MediaIDCase>& info) { return std::string(info.param.name); });

TEST_F(MediaUtilitiesTest, MediaIDAMissingTableFailsAndSetsEveryBit) {
    std::string data = kCommandData;
    // Renaming the key takes away one table only; the lookup of 11 further down shows that the
    // other still works.
    replaceAll(data, "<key>TQXMediaID</key>", "<key>OtherTable</key>");
    write(kCommandFile, data);
    ASSERT_EQ(open(), kNoErr);
    std::uint32_t mediaID = 7;
    EXPECT_EQ(dm()->getMediaIDFromMediaTQXID(1001, mediaID), kParamErr);
    EXPECT_EQ(mediaID, kNoMatch);
    EXPECT_EQ(dm()->getMediaIDFromMIMediaID(11, mediaID), kNoErr);
    EXPECT_EQ(mediaID, 2u);
}

// The method is static, so no model is opened. Each block ends its environment guard before the
// next value is set.
TEST_F(MediaUtilitiesTest, MeasurementUnitFollowsTheLocalesMetricFlag) {
    {
        ScopedEnvironment metric("CDM_METRIC", "1");
        EXPECT_EQ(text(CKAVULCDataManager::getAppleMeasurementUnits()), "Centimeters");
    }
    {
        ScopedEnvironment metric("CDM_METRIC", "0");
        EXPECT_EQ(text(CKAVULCDataManager::getAppleMeasurementUnits()), "Inches");
    }
}

}  // namespace
