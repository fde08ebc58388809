// User media, the paper settings decision and the roll switch decision on
// the sample with the product's ties: the members a printer status makes,
// the captions the localisation manager then reads, the lines a data
// manager takes away when it goes, the opener copy, and the bound on update
// runs nested by rule data that works against the coordinator.
#include "engine/UpdateTestSupport.hpp"

#include "paper/CKAVULCPaperSettingsDecisioner.hpp"
#include "paper/CKAVULCPrintRollSwitchDecisioner.hpp"
#include "paper/CKAVULCUserMediaCoordinator.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"
#include "tests/harness/ScopedLanguages.hpp"

using namespace update_test;

namespace {

class UserMediaEngine : public UpdateEngine {
protected:
    cf::Ref<CKAVULCDataManager*> setUpProduct(std::int32_t kind = 1) {
        languages_.emplace("en");
        OSStatus status = kParamErr;
        auto dm = setUpWith(kind, CKAVULCDataManagerServices::production(), CKAVULCDataManagerUpdateRules::production(),
                            status);
        EXPECT_EQ(status, kNoErr) << "set-up";
        return dm;
    }
    // A status of paper settings, each a dictionary of strings; "PaperSources"
    // holds one paper source.
    static cf::Ref<CFDictionaryRef> paperSettingsStatus(const std::vector<std::map<std::string, std::string>>& entries) {
        auto list = cf::mutableArray();
        for (const auto& entry : entries) {
            auto d = cf::mutableDictionary();
            for (const auto& [k, v] : entry) {
                if (k == "PaperSources") {
                    auto sources = cf::mutableArray();
                    CFArrayAppendValue(sources.get(), str(v).get());
                    CFDictionarySetValue(d.get(), str(k).get(), sources.get());
                } else {
                    CFDictionarySetValue(d.get(), str(k).get(), str(v).get());
                }
            }
            CFArrayAppendValue(list.get(), d.get());
        }
        auto status = cf::mutableDictionary();
        CFDictionarySetValue(status.get(), CFSTR("PaperSettingDatas"), list.get());
        return status;
    }
    static OSStatus setValues(const DM& dm, const std::map<std::string, std::string>& pairs) {
        auto d = cf::mutableDictionary();
        for (const auto& [k, v] : pairs) CFDictionarySetValue(d.get(), str(k).get(), str(v).get());
        return dm->setDataValues(d.get());
    }
    static std::string caption(const DM& dm, const char* keyword, const char* choice) {
        cf::Ref<CFStringRef> out;
        const OSStatus status = dm->localizeManager()->localizeControlCaptionString(str(keyword).get(),
                                                                                    str(choice).get(), nullptr, &out);
        return status == kNoErr ? text(out) : "status " + std::to_string(status);
    }
    std::optional<cdmtest::ScopedLanguages> languages_;
};

// The rear tray (1, 1) holds the user media of plain paper (base 1)
// numbered 5; the cassette (2, 2) envelopes.
const std::vector<std::map<std::string, std::string>> kUserMediaStatus = {
    {{"PaperSources", "1"}, {"QARN_FdSo", "1"}, {"QARN_Medi", "1"}, {"UserMediaNumber", "5"}},
    {{"PaperSources", "2"}, {"QARN_FdSo", "2"}, {"QARN_Medi", "20"}, {"TQXMediaID", "0"}}};

TEST_F(UserMediaEngine, TheSampleHasADecisionAndACoordinatorOnlyOnDemand) {
    auto dm = setUpProduct();
    EXPECT_TRUE(dm->paperSettingsDecisioner()) << "the values hold the automatic media choice";
    EXPECT_FALSE(dm->userMediaCoordinator());
    EXPECT_FALSE(dm->printRollSwitchDecisioner());
    EXPECT_EQ(selectable(dm, "QARN_UserMedi"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(value(dm, "QARN_PrntRoSw"), "0");

    // Without the automatic media option there is no decision.
    edit(std::string(dm_test::kModelFolder) + "/PDEData.dat",
         "\\*OpenUI \\*QARN_IsMedAut[\\s\\S]*?\\*CloseUI: \\*QARN_IsMedAut\\n", "");
    auto without = setUpProduct();
    EXPECT_FALSE(without->paperSettingsDecisioner());
}

TEST_F(UserMediaEngine, AReportedUserMediaBecomesAChoiceWithItsCaption) {
    auto dm = setUpProduct();
    ASSERT_EQ(dm->setOptimizePaperSettingsPrinterStatus(paperSettingsStatus(kUserMediaStatus).get()), kNoErr);
    ASSERT_TRUE(dm->userMediaCoordinator());
    EXPECT_EQ(selectable(dm, "QARN_UserMedi"), (std::vector<std::string>{"0", "10001"}));
    ASSERT_EQ(set(dm, "QARN_Medi", "20"), kNoErr);
    EXPECT_EQ(caption(dm, "QARN_MdGropID", "1"), "Plain Paper") << "no user media chosen";

    ASSERT_EQ(setValues(dm, {{"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}, {"QARN_UserMedi", "10001"}}), kNoErr);
    EXPECT_EQ(value(dm, "QARN_UserMedi"), "10001");
    EXPECT_EQ(value(dm, "QARN_UsrMedID"), "5");
    EXPECT_EQ(value(dm, "QARN_Medi"), "1");
    EXPECT_EQ(caption(dm, "QARN_MdGropID", "1"), "User Media 5");

    // Another path has no user media: the choice goes.
    ASSERT_EQ(setValues(dm, {{"QARN_PSrc", "2"}, {"QARN_FdSo", "2"}}), kNoErr);
    EXPECT_EQ(value(dm, "QARN_UserMedi"), "0");
    EXPECT_EQ(value(dm, "QARN_UsrMedID"), "0");
    EXPECT_EQ(selectable(dm, "QARN_UserMedi"), (std::vector<std::string>{"0"}));
}

// The sample derives the media from its extend items once an update has
// settled (the first media whose extend item's values all stand); without
// them the media is the settings' own.
TEST_F(UserMediaEngine, TheMediaFollowsTheReportOnlyWhileAutomatic) {
    edit(std::string(dm_test::kModelFolder) + "/PDEData.dat", "\\*QARNExtendItemInfo QARN_Medi,[0-9]+: \"[^\"]*\"\\n", "");
    auto dm = setUpProduct();
    ASSERT_EQ(value(dm, "QARN_Medi"), "1");
    const std::vector<std::map<std::string, std::string>> envelopes = {
        {{"PaperSources", "1"}, {"QARN_FdSo", "1"}, {"QARN_Medi", "20"}, {"TQXMediaID", "0"}}};
    ASSERT_EQ(dm->setOptimizePaperSettingsPrinterStatus(paperSettingsStatus(envelopes).get()), kNoErr);
    EXPECT_EQ(value(dm, "QARN_Medi"), "1") << "automatic media is off";

    ASSERT_EQ(set(dm, "QARN_IsMedAut", "1"), kNoErr);
    ASSERT_EQ(value(dm, "QARN_IsMedAut"), "1");
    EXPECT_EQ(value(dm, "QARN_Medi"), "20");
    EXPECT_EQ(value(dm, "QARN_MdGropID"), "1");
}

// The print dialog waits for the printer's status (it may apply it): a user
// media the client chose stands until then, and the coordinator's status
// does not stop the values.
TEST_F(UserMediaEngine, WhileWaitingTheClientsUserMediaStands) {
    auto dm = setUpProduct();
    ASSERT_EQ(setValues(dm, {{"QARN_PrintQuality", "High"}}), kNoErr);
    CKAVULCUserMediaCoordinator* coordinator = dm->userMediaCoordinator();
    ASSERT_TRUE(coordinator);
    ASSERT_TRUE(coordinator->isWaitUntilAutoGetPrinterStatus());
    EXPECT_EQ(setValues(dm, {{"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}, {"QARN_UserMedi", "10001"}}), kNoErr)
        << "no number: the coordinator fails, the values go on";
    EXPECT_EQ(selectable(dm, "QARN_UserMedi"), (std::vector<std::string>{"0"}));
    EXPECT_EQ(setValues(dm, {{"QARN_PSrc", "1"}, {"QARN_FdSo", "1"}, {"QARN_UserMedi", "10001"},
                             {"QARN_UsrMedID", "5"}}),
              kNoErr);
    EXPECT_EQ(selectable(dm, "QARN_UserMedi"), (std::vector<std::string>{"0", "10001"}));
    EXPECT_EQ(caption(dm, "QARN_MdGropID", "1"), "User Media 5");
}

// The match of the output paper with the paper the printer reports at a
// sheet path (A4 in the rear tray).
TEST_F(UserMediaEngine, TheFeedSourceMatchComparesWithTheReportedPaper) {
    auto dm = setUpProduct();
    const std::vector<std::map<std::string, std::string>> a4 = {
        {{"PaperSources", "1"}, {"QARN_FdSo", "1"}, {"QARN_Size", "4"}, {"QARN_Medi", "1"}, {"TQXMediaID", "0"}}};
    ASSERT_EQ(dm->setOptimizePaperSettingsPrinterStatus(paperSettingsStatus(a4).get()), kNoErr);
    struct Case {
        const char* pageSize;
        const char* match;
    } cases[] = {{"QARN_4_1", "1"}, {"QARN_1_1", "2"}, {"QARN_7_1", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageSize);
        ASSERT_EQ(set(dm, "PageSize", c.pageSize), kNoErr);
        ASSERT_EQ(value(dm, "PageSize"), c.pageSize);
        EXPECT_EQ(value(dm, "QARN_CFMtPrSz"), c.match);
    }
}

// A data manager that goes takes its captions out of the plug-in, which an
// opener copy of the same ink set shares.
TEST_F(UserMediaEngine, CaptionsLeaveThePluginWithTheirDataManager) {
    auto dm = setUpProduct();
    cf::Ref<CKAVULCMachinePluginType*> plugin = cf::retain(dm->machinePluginType());
    auto* strings =
        cf::as<CKAVULCPPDLocalizedStringAttributeManager*>(cf::toCF(plugin->ppdLocalizedStringAttributeManager()));
    ASSERT_TRUE(strings);
    const CFIndex own = cf::count(strings->ppdAttributes());
    ASSERT_EQ(dm->setOptimizePaperSettingsPrinterStatus(paperSettingsStatus(kUserMediaStatus).get()), kNoErr);
    EXPECT_EQ(cf::count(strings->ppdAttributes()), own + 1);
    dm = nullptr;
    EXPECT_EQ(cf::count(strings->ppdAttributes()), own);
}

TEST_F(UserMediaEngine, AnOpenerCopyHasNoneOfTheDecidingMembers) {
    auto source = setUpProduct(2);
    ASSERT_TRUE(source->paperSettingsDecisioner());
    ASSERT_EQ(source->setOptimizePaperSettingsPrinterStatus(paperSettingsStatus(kUserMediaStatus).get()), kNoErr);
    ASSERT_EQ(source->setDicisionPrinterPreviewPrinterStatus(cf::mutableDictionary().get()), kNoErr);
    ASSERT_EQ(source->setupPrinterStatusDataManager(cf::mutableDictionary().get()), kNoErr);
    dm_test::TestSystem system(2);
    OSStatus status = kParamErr;
    auto copy = CKAVULCDataManager::initWithDataManager(source.get(), &system, &status);
    ASSERT_EQ(status, kNoErr);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->paperSettingsDecisioner());
    EXPECT_FALSE(copy->userMediaCoordinator());
    EXPECT_FALSE(copy->printRollSwitchDecisioner());
    EXPECT_FALSE(copy->printerStatusDataManager());

    // The copy shares the source's plug-in; its own coordinator's captions
    // leave with the copy while the source lives on.
    ASSERT_EQ(copy->machinePluginType(), source->machinePluginType());
    auto* strings = cf::as<CKAVULCPPDLocalizedStringAttributeManager*>(
        cf::toCF(source->machinePluginType()->ppdLocalizedStringAttributeManager()));
    const CFIndex withSource = cf::count(strings->ppdAttributes());
    const std::vector<std::map<std::string, std::string>> other = {
        {{"PaperSources", "1"}, {"QARN_FdSo", "1"}, {"QARN_Medi", "20"}, {"UserMediaNumber", "8"}}};
    ASSERT_EQ(copy->setOptimizePaperSettingsPrinterStatus(paperSettingsStatus(other).get()), kNoErr);
    ASSERT_TRUE(copy->userMediaCoordinator());
    EXPECT_EQ(cf::count(strings->ppdAttributes()), withSource + 1);
    copy = nullptr;
    EXPECT_EQ(cf::count(strings->ppdAttributes()), withSource);
    EXPECT_TRUE(strings->ppdLocalizedStringAttributeFromLocalizeKey(CFSTR("@@QARNUI_UserMediaNumber,5")))
        << "the source's own caption stays";
}

// Rule data that pulls the user media back onto a choice the path lacks
// while the drying time is 30: every write of the coordinator starts an
// update whose range update writes again.
TEST_F(UserMediaEngine, RuleDataThatNeverSettlesEndsAtTheBound) {
    appendToPlugin("*QARNLinkValue: \"*QARN_UserMedi 0|*QARN_DryingTime 30|*QARN_UserMedi 10002\"");
    auto dm = setUpProduct();
    // The cassette holds the user media; the current path, the rear tray, none.
    const std::vector<std::map<std::string, std::string>> elsewhere = {
        {{"PaperSources", "2"}, {"QARN_FdSo", "2"}, {"QARN_Medi", "1"}, {"UserMediaNumber", "5"}}};
    ASSERT_EQ(dm->setOptimizePaperSettingsPrinterStatus(paperSettingsStatus(elsewhere).get()), kNoErr);
    ASSERT_EQ(set(dm, "QARN_DryingTime", "30"), kNoErr);
    dm->resetUpdateCounters();
    EXPECT_EQ(set(dm, "QARN_UserMedi", "0"), kParamErr);
    EXPECT_EQ(dm->updateCounters().deepestUpdateNesting,
              static_cast<std::int64_t>(data_manager::kUpdateNestingLimit));

    // Without the pull the next operation settles.
    dm->resetUpdateCounters();
    EXPECT_EQ(set(dm, "QARN_DryingTime", "0"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_UserMedi"), "0");
    EXPECT_LE(dm->updateCounters().deepestUpdateNesting, 4);
}

}  // namespace

namespace {

// The two-roll variant of the sample: the roll unit installed, feed sources
// "2" (roll 1), "3" (roll 2) and "11" (automatic) on the roll paper source
// "48", and the rotation, width match and high speed options the roll
// rules read.
class TwoRollEngine : public UserMediaEngine {
protected:
    cf::Ref<CKAVULCDataManager*> setUpTwoRolls() {
        write("ZanvoPixelJet770.ppd", cdmtest::edited(readText(ppdPath()), cdmtest::twoRollPPDEdits()));
        const std::string paperPaths = std::string(dm_test::kModelFolder) + "/PaperPathInfo.xml";
        write(paperPaths, cdmtest::edited(readText(path(paperPaths)), cdmtest::twoRollPaperPathEdits()));
        const std::string paperPathItems = std::string(dm_test::kModelFolder) + "/CommandSpec.xml";
        write(paperPathItems, cdmtest::edited(readText(path(paperPathItems)), cdmtest::twoRollCommandSpecEdits()));
        auto dm = setUpProduct();
        EXPECT_EQ(set(dm, "PageSize", "QARN_4_48"), kNoErr);
        EXPECT_EQ(value(dm, "QARN_PSrc"), "48");
        return dm;
    }
    static cf::Ref<CFDictionaryRef> rollData(const std::map<std::string, double>& entries) {
        auto d = cf::mutableDictionary();
        for (const auto& [k, v] : entries) CFDictionarySetValue(d.get(), str(k).get(), cf::number(v).get());
        return d;
    }
};

TEST_F(TwoRollEngine, RollDataSetsTheRollSwitchByTheRules) {
    auto dm = setUpTwoRolls();
    struct Case {
        const char* feedSource;
        std::map<std::string, double> rollData;
        const char* expected;
    } cases[] = {
        {"2", {}, "1"},
        {"3", {}, "2"},
        {"11", {{"Roll1MediaID", 7}, {"Roll2MediaID", 1}}, "2"},
        {"11", {{"Roll1MediaID", 1}, {"Roll2MediaID", 7}}, "1"},
        {"2", {{"PPJudgmentInfoWidth", 1}, {"PPJudgmentInfoRollfunction", 1}}, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feedSource);
        ASSERT_EQ(set(dm, "QARN_FdSo", c.feedSource), kNoErr);
        ASSERT_EQ(value(dm, "QARN_FdSo"), c.feedSource);
        ASSERT_EQ(dm->setDicisionPrinterPreviewPrinterStatus(rollData(c.rollData).get()), kNoErr);
        EXPECT_EQ(value(dm, "QARN_PrntRoSw"), c.expected);
    }
}

// The width match compares the paper with the chosen roll's width; version
// 2 keeps the width of the roll width choice.
TEST_F(TwoRollEngine, TheWidthMatchUsesTheChosenRoll) {
    auto dm = setUpTwoRolls();
    ASSERT_EQ(set(dm, "QARN_FdSo", "3"), kNoErr);
    CKAVULCPaperSizeStandardization* output = dm->paperSizeDataManager()->outputPaperSize();
    ASSERT_TRUE(output);
    const double paperWidth = output->width();
    // Roll 2 just as wide as the paper, roll 1 far wider.
    const auto data = rollData({{"Roll1Width", 8640}, {"Roll2Width", paperWidth * 5}, {"PaperWidthSensor", 1}});
    ASSERT_EQ(dm->setDicisionPrinterPreviewPrinterStatus(data.get()), kNoErr);
    ASSERT_EQ(value(dm, "QARN_PrntRoSw"), "2");
    EXPECT_EQ(value(dm, "QARN_MtWd"), "1");
    ASSERT_EQ(set(dm, "QARN_FdSo", "2"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_PrntRoSw"), "1");
    EXPECT_EQ(value(dm, "QARN_MtWd"), "0") << "the paper is far narrower than roll 1";
}

// Roll data start the keyword-directed update twice on versions 2 and 12
// (the switch, then the roll function); a version 0 dialog takes one full
// update, which decides the switch all the same.
TEST_F(TwoRollEngine, AVersionZeroDialogTakesTheFullUpdate) {
    for (const bool version12 : {true, false}) {
        SCOPED_TRACE(version12 ? "version 12" : "version 0");
        if (!version12) editPPD("\\*APDialogExtension:[^\\n]*\\n", "");
        auto dm = setUpTwoRolls();
        ASSERT_EQ(dm->pdeVersion(), version12 ? 12 : 0);
        ASSERT_EQ(set(dm, "QARN_FdSo", "3"), kNoErr);
        dm->resetUpdateCounters();
        ASSERT_EQ(dm->setDicisionPrinterPreviewPrinterStatus(rollData({{"Roll2Width", 2975}}).get()), kNoErr);
        EXPECT_EQ(dm->updateCounters().runsStarted, version12 ? 2 : 1);
        EXPECT_EQ(dm->updateCounters().deepestUpdateNesting, 1);
        EXPECT_EQ(value(dm, "QARN_PrntRoSw"), "2");
    }
}

}  // namespace
