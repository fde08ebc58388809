// RollVariantsClientTest.cpp - printer status through the exported function
// on two variants of the sample with queues of their own: the roll-unit
// variant, whose roll path the stored status matches by feed source (the
// media follows the printer's, user media become choices, captions and a
// custom media submenu), and the two-roll variant, whose roll switch the
// roll data decide.
#include "tests/interface/client/LoadedLibrary.hpp"

#include "tests/harness/CFTestValues.hpp"
#include "tests/harness/RollVariants.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <fstream>
#include <tuple>
#include <utility>

namespace client {
namespace {

namespace tv = cdmtest;

class RollVariantsClient : public PrintDialogClient {
protected:
    static constexpr char kRollQueue[] = "PX770_RollUnit";
    static constexpr char kTwoRollQueue[] = "PX770_TwoRolls";
    static constexpr char kModelFolder[] = "/Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle";

    static void SetUpTestSuite() {
        LoadedLibrary::SetUpTestSuite();
        folder_ = cdmtest::makeTempFolder("cdm-rolls");
        rollPPD_ = folder_ + "/RollUnit.ppd";
        twoRollPPD_ = folder_ + "/TwoRolls.ppd";
        const std::string sample = fileText(samplePPDPath());
        std::ofstream(rollPPD_, std::ios::binary) << tv::edited(sample, tv::rollUnitPPDEdits());
        std::ofstream(twoRollPPD_, std::ios::binary) << tv::edited(sample, tv::twoRollPPDEdits());
        if (!cupsd_)
            cupsd_ = cdmtest::PrivateCupsd::startWithQueues(
                         {{kQueue, samplePPDPath()}, {kRollQueue, rollPPD_}, {kTwoRollQueue, twoRollPPD_}}, &skipReason_)
                         .release();
    }
    static void TearDownTestSuite() {
        PrintDialogClient::TearDownTestSuite();
        cdmtest::removeTree(folder_);
    }

    const void* contextOn(const std::string& ppd, const char* queue) {
        Message context(0);
        EXPECT_EQ(startPrintDialog(context, hostRecord(ppd), queue), 0);
        return context.handle();
    }
    // The roll-unit variant at its roll path ("48", feed source "4").
    const void* rollPathContext() {
        const void* context = contextOn(rollPPD_, kRollQueue);
        EXPECT_EQ(setData(context, "QARN_PageSize", "QARN_120_48"), 0);
        EXPECT_EQ(setData(context, "QARN_FdSo", "4"), 0);
        EXPECT_EQ(valueOf(context, "QARN_PSrc"), "48");
        EXPECT_EQ(valueOf(context, "QARN_FdSo"), "4");
        return context;
    }
    // The two-roll variant, whose driver tree's paper paths make both rolls
    // and the automatic feed roll paper and name the printer's two roll
    // paths, at A4 on the roll.
    const void* twoRollContext() {
        const std::string paperPaths = root_ + kModelFolder + "/PaperPathInfo.xml";
        const std::string edited = tv::edited(fileText(paperPaths), tv::twoRollPaperPathEdits());
        std::ofstream(paperPaths, std::ios::binary) << edited;
        const std::string paperPathItems = root_ + kModelFolder + "/CommandSpec.xml";
        const std::string items = tv::edited(fileText(paperPathItems), tv::twoRollCommandSpecEdits());
        std::ofstream(paperPathItems, std::ios::binary) << items;
        const void* context = contextOn(twoRollPPD_, kTwoRollQueue);
        EXPECT_EQ(setData(context, "QARN_PageSize", "QARN_4_48"), 0);
        EXPECT_EQ(valueOf(context, "QARN_PSrc"), "48");
        return context;
    }

    // A reply whose roll entry is plain paper (printer media 50) stored as
    // the given user media.
    static cf::Ref<CFDictionaryRef> rollReply(const char* number) {
        return tv::dict({{"PrinterStatusPaperInfomationDatas",
                          tv::array({tv::dict({{"PaperPath_m1", tv::text("3")},
                                               {"PaperPath_m2", tv::text("0")},
                                               {"Media", tv::text("50")},
                                               {"TQXMediaID", tv::text("0")},
                                               {"UserMediaNumber", tv::text(number)},
                                               {"PaperState", tv::text("1")}})})}});
    }
    // The client's own paper settings: plain paper in the rear tray, and at
    // the roll's feed source, as the given user media.
    static cf::Ref<CFDictionaryRef> clientPaperSettings(const char* number) {
        const auto entry = [&](const char* source, const char* feed) {
            return tv::dict({{"PaperSources", tv::array({tv::text(source)})},
                             {"QARN_FdSo", tv::text(feed)},
                             {"QARN_Medi", tv::text("1")},
                             {"UserMediaNumber", tv::text(number)}});
        };
        return tv::dict({{"PaperSettingDatas", tv::array({entry("1", "1"), entry("48", "4")})}});
    }
    static Strings changedOptions(const void* context) {
        auto m = messageFor<CKAVULCGetChangedOptionsMessage>(context);
        EXPECT_EQ(send(kCKAVULCGetChangedOptionsMessage, m), 0);
        const Strings out = strings(m.changedOptions);
        releaseOnce(kCKAVULCGetChangedOptionsMessage, m, {m.changedOptions});
        return out;
    }
    static Texts plainCaptions(const void* context, const char* keyword) {
        auto m = messageFor<CKAVULCGetLocalizeStringMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        EXPECT_EQ(send(kCKAVULCGetLocalizeStringMessage, m), 0);
        const Texts out = strings(m.captions);
        releaseOnce(kCKAVULCGetLocalizeStringMessage, m, {m.captions});
        return out;
    }
    // 3602's tree, each item as "DataID DataValue: Title" with its sub-items
    // indented under it.
    static Strings menu(const void* context, const char* keyword) {
        auto m = messageFor<CKAVULCGetHierarchizedMenuInfoMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        EXPECT_EQ(send(kCKAVULCGetHierarchizedMenuInfoMessage, m), 0) << keyword;
        Strings out;
        flatten(m.menu, "", out);
        releaseOnce(kCKAVULCGetHierarchizedMenuInfoMessage, m, {m.menu});
        return out;
    }
    static void flatten(CFDictionaryRef item, const std::string& indent, Strings& out) {
        const auto field = [&](const char* key) {
            CFStringRef s = cf::get<CFStringRef>(item, cf::string(key).get());
            return s ? cf::utf8(s) : std::string("<none>");
        };
        out.push_back(indent + field("DataID") + " " + field("DataValue") + ": " + field("Title"));
        for (CFTypeRef sub : cf::items(cf::get<CFArrayRef>(item, cf::string("SubItems").get())))
            flatten(cf::as<CFDictionaryRef>(sub), indent + "  ", out);
    }

    static inline std::string folder_;
    static inline std::string rollPPD_;
    static inline std::string twoRollPPD_;
};

TEST_F(RollVariantsClient, TheMediaFollowsThePrinterAtTheRollPathOnlyWhileAutomatic) {
    // The roll reports plain paper (printer media 50, driver media 1), the
    // rear tray glossy paper (61, 2), which is also what the roll path
    // takes without an entry. Media and group nullptr: as they were.
    struct Case {
        const char* automatic;
        const char* media;
        const char* group;
    } cases[] = {{"1", "1", "1"}, {"0", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("automatic media ") + c.automatic);
        const void* context = rollPathContext();
        ASSERT_EQ(setData(context, "QARN_Medi", "2"), 0);
        ASSERT_EQ(setData(context, "QARN_IsMedAut", c.automatic), 0);
        ASSERT_EQ(valueOf(context, "QARN_Medi"), "2");
        const std::string media = valueOf(context, "QARN_Medi"), group = valueOf(context, "QARN_MdGropID");
        ASSERT_EQ(setPrinterStatus(context, 2, tv::fixture("printer-status/roll-media-status.plist").get()), 0);
        // The stored paper settings decide; the status field is not read.
        ASSERT_EQ(setPrinterStatus(context, 4, noObject()), 0);
        EXPECT_EQ(valueOf(context, "QARN_Medi"), c.media ? c.media : media);
        EXPECT_EQ(valueOf(context, "QARN_MdGropID"), c.group ? c.group : group);
        const Strings changed = changedOptions(context);
        EXPECT_EQ(std::find(changed.begin(), changed.end(), "QARN_Medi") != changed.end(), c.media != nullptr);
    }
}

// A user media of plain paper (base 1) numbered 7: reported by the printer
// for the roll of the roll-unit variant (kind 2, then kind 4 from the
// store), or handed in by the client for the sample's rear tray (kind 1
// alone). Either way the path offers 10001, which carries the number and
// the base, is captioned with the user media's name and gets a submenu in
// the custom media menu; another path takes the choice away.
struct UserMediaSource {
    const char* name;
    bool rollUnit;
};

class UserMediaOnAPath : public RollVariantsClient, public ::testing::WithParamInterface<UserMediaSource> {
protected:
    const void* contextWithUserMedia() {
        if (GetParam().rollUnit) {
            const void* context = rollPathContext();
            EXPECT_EQ(setPrinterStatus(context, 2, rollReply("7").get()), 0);
            EXPECT_EQ(setPrinterStatus(context, 4, nullptr), 0);
            return context;
        }
        const void* context = contextOn(samplePPDPath(), kQueue);
        EXPECT_EQ(setPrinterStatus(context, 1, clientPaperSettings("7").get()), 0);
        return context;
    }
};

TEST_P(UserMediaOnAPath, TheUserMediaIsAChoiceWithItsCaptionAndSubmenu) {
    const void* context = contextWithUserMedia();
    EXPECT_EQ(selectable(context, "QARN_UserMedi"), (Strings{"0", "10001"}));
    const Strings plainMenu = {"QARN_CumMedMu 0: Custom Media", "  QARN_IsMedAut 1: Media from Printer",
                               "  QARN_CumMedMu 1: User Media", "    QARN_UserMedi 0: User Media Off"};
    Strings withSubmenu = plainMenu;
    withSubmenu.insert(withSubmenu.end(), {"  QARN_CumMedMu 10000: User Media", "    QARN_MdGropID 10001: User Media 7"});
    EXPECT_EQ(menu(context, "QARN_CumMedMu"), withSubmenu);

    ASSERT_EQ(setData(context, "QARN_UserMedi", "10001"), 0);
    EXPECT_EQ(valueOf(context, "QARN_UserMedi"), "10001");
    EXPECT_EQ(valueOf(context, "QARN_UsrMedID"), "7");
    EXPECT_EQ(valueOf(context, "QARN_Medi"), "1");
    EXPECT_EQ(valueOf(context, "QARN_MdGropID"), "1");
    // 3600 takes the user media's caption under its feed source; 3601 takes
    // no dynamic captions.
    EXPECT_EQ(caption(context, "QARN_MdGropID", "1"), "User Media 7");
    EXPECT_EQ(caption(context, "QARN_MdGropID", "2"), "Glossy Photo Paper");
    EXPECT_EQ(plainCaptions(context, "QARN_MdGropID"), (Texts{{"1", "Plain Paper"}, {"2", "Glossy Photo Paper"}}));

    // Without two-way communication the automatic media item goes.
    ASSERT_EQ(setData(context, "QARN_Bidi_Com", "0"), 0);
    Strings withoutAutomatic = withSubmenu;
    withoutAutomatic.erase(withoutAutomatic.begin() + 1);
    EXPECT_EQ(menu(context, "QARN_CumMedMu"), withoutAutomatic);

    // The cassette has no user media.
    ASSERT_EQ(setData(context, "QARN_PageSize", "QARN_4_2"), 0);
    ASSERT_EQ(setData(context, "QARN_FdSo", "2"), 0);
    ASSERT_EQ(valueOf(context, "QARN_PSrc"), "2");
    EXPECT_EQ(valueOf(context, "QARN_UserMedi"), "0");
    EXPECT_EQ(valueOf(context, "QARN_UsrMedID"), "0");
    EXPECT_EQ(selectable(context, "QARN_UserMedi"), (Strings{"0"}));
    EXPECT_EQ(caption(context, "QARN_MdGropID", "1"), "Plain Paper");
}

INSTANTIATE_TEST_SUITE_P(Sources, UserMediaOnAPath,
                         ::testing::Values(UserMediaSource{"ReportedForTheRollOfTheRollUnitVariant", true},
                                           UserMediaSource{"HandedInForTheSamplesRearTray", false}),
                         [](const ::testing::TestParamInfo<UserMediaSource>& info) { return std::string(info.param.name); });

// Once a reply is stored, its entry for the roll wins over the client's
// own paper settings (kind 1), which name another user media there.
TEST_F(RollVariantsClient, TheStoredEntryWinsAtTheRollPath) {
    const void* context = rollPathContext();
    ASSERT_EQ(setPrinterStatus(context, 2, rollReply("7").get()), 0);
    ASSERT_EQ(setPrinterStatus(context, 1, clientPaperSettings("9").get()), 0);
    ASSERT_EQ(setData(context, "QARN_UserMedi", "10001"), 0);
    EXPECT_EQ(valueOf(context, "QARN_UsrMedID"), "7");

    // Without a stored reply the client's list is the one read.
    const void* fresh = rollPathContext();
    ASSERT_EQ(setPrinterStatus(fresh, 1, clientPaperSettings("9").get()), 0);
    ASSERT_EQ(setData(fresh, "QARN_UserMedi", "10001"), 0);
    EXPECT_EQ(valueOf(fresh, "QARN_UsrMedID"), "9");
}

// With automatic rotation the roll width decides: A4 (2975 dots across,
// 4210 long) turns only on a roll wider than its length, and matches the
// width of a roll just as wide.
TEST_F(RollVariantsClient, RollDataChooseTheRollWhoseWidthTheValuesUse) {
    const void* context = twoRollContext();
    ASSERT_EQ(setData(context, "QARN_ARot", "1"), 0);
    struct Case {
        const char* feedSource;
        long long roll1Media, roll2Media;  // 0: not in the data
        const char* rollSwitch;
        const char* matchWidth;
        const char* angle;
    } cases[] = {
        {"2", 0, 0, "1", "0", "90"},
        {"3", 0, 0, "2", "1", "0"},
        {"11", 7, 1, "2", "1", "0"},  // roll 2 holds the current media (1)
        {"11", 1, 7, "1", "0", "90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.feedSource) + " " + c.rollSwitch);
        ASSERT_EQ(setData(context, "QARN_FdSo", c.feedSource), 0);
        auto data = cf::mutableDictionary();
        const auto put = [&](const char* key, long long n) {
            CFDictionarySetValue(data.get(), cf::string(key).get(), tv::integer(n).get());
        };
        put("Roll1Width", 8640);
        put("Roll2Width", 2975);
        put("PaperWidthSensor", 1);
        if (c.roll1Media) put("Roll1MediaID", c.roll1Media);
        if (c.roll2Media) put("Roll2MediaID", c.roll2Media);
        ASSERT_EQ(setPrinterStatus(context, 0, data.get()), 0);
        EXPECT_EQ(valueOf(context, "QARN_PrntRoSw"), c.rollSwitch);
        EXPECT_EQ(valueOf(context, "QARN_MtWd"), c.matchWidth);
        EXPECT_EQ(valueOf(context, "QARN_RAng"), c.angle);
    }
}

// Kind 3 decides on the stored reply's roll data, or on none before a reply:
// then only a feed source naming a roll chooses one.
TEST_F(RollVariantsClient, StoredRollDataDecideTheAutomaticSwitch) {
    const void* context = twoRollContext();
    for (const auto& [feed, rollSwitch] : {std::pair{"2", "1"}, std::pair{"3", "2"}, std::pair{"11", "0"}}) {
        ASSERT_EQ(setData(context, "QARN_FdSo", feed), 0);
        ASSERT_EQ(setPrinterStatus(context, 3, nullptr), 0);
        EXPECT_EQ(valueOf(context, "QARN_PrntRoSw"), rollSwitch) << "feed source " << feed << " without a reply";
    }

    // Roll 1 (path (3, 0)) holds plain paper, roll 2 (3, 1) glossy paper.
    const auto entry = [](const char* m2, const char* media) {
        return tv::dict({{"PaperPath_m1", tv::text("3")}, {"PaperPath_m2", tv::text(m2)}, {"Media", tv::text(media)},
                         {"TQXMediaID", tv::text("0")}, {"UserMediaNumber", tv::text("0")}, {"PaperState", tv::text("1")}});
    };
    auto reply = tv::dict({{"PrinterStatusPaperInfomationDatas", tv::array({entry("0", "50"), entry("1", "61")})},
                           {"PrinterStatusInfoDatas", tv::dict({{"PPJudgmentInfoMedia", tv::integer(1)}})}});
    ASSERT_EQ(setPrinterStatus(context, 2, reply.get()), 0);
    ASSERT_EQ(valueOf(context, "QARN_FdSo"), "11");
    for (const auto& [media, rollSwitch, printerMedia] :
         {std::tuple{"1", "1", "50"}, std::tuple{"2", "2", "61"}}) {
        SCOPED_TRACE(std::string("media ") + media);
        ASSERT_EQ(setData(context, "QARN_Medi", media), 0);
        // The stored roll data decide; the status field is not read.
        ASSERT_EQ(setPrinterStatus(context, 3, noObject()), 0);
        EXPECT_EQ(valueOf(context, "QARN_PrntRoSw"), rollSwitch);

        // Question 6 at the automatic feed answers the chosen roll's entry.
        auto m = messageFor<CKAVULCGetPrinterStatusDataInfoMessage>(context);
        m.question = 6;
        auto parameter = tv::dict({{"QARN_PSrc", tv::text("48")}, {"QARN_FdSo", tv::text("11")}});
        m.infoParam = parameter.get();
        ASSERT_EQ(send(kCKAVULCGetPrinterStatusDataInfoMessage, m), 0);
        const Texts answer = strings(cf::get<CFDictionaryRef>(m.infoData, "ReturnValuleKey"));
        EXPECT_EQ(answer.at("Media"), printerMedia);
        EXPECT_EQ(answer.at("QARN_FdSo"), rollSwitch == std::string("1") ? "2" : "3");
        releaseOnce(kCKAVULCGetPrinterStatusDataInfoMessage, m, {m.infoData});
    }
}

}  // namespace
}  // namespace client
