// DataManagerMergeTest.cpp - the merged option list of PPD and plug-in, and
// the default choice rules: companion "Dflt" options, the automatic media
// default, the ink selector and the paper configuration preset.
#include "engine/DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataValueManager.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <map>

namespace dm_test {
namespace {

// A condition of operation 4 for QARN_DSPr whose ClientInfo, 3, is the client kind that the test
// passes to run() for the converter.
const char kUnsupportedDuplexForConverter[] =
    "<dict><key>DataConditionStructVersion</key><real>1</real><key>Operation</key><integer>4</integer>"
    "<key>Option</key><string>QARN_DSPr</string><key>ClientInfo</key><integer>3</integer></dict>";

// The marker tells a missing option or list apart from an option with some other default.
std::string defaultOf(CKAVULCPPDOptionManager* options, const char* keyword) {
    CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(str(keyword).get()) : nullptr;
    return option ? text(option->defaultChoice()) : "<no option>";
}

// Tests edit the sample's files first and call run() afterwards, since the set-up inside run() is
// what reads them.
class Merge : public SampleTree {
protected:
    cf::Ref<CKAVULCDataManager*> run(std::int32_t kind) {
        TestSystem system(kind);
        OSStatus status;
        auto dm = setUp(system, services_, status);
        EXPECT_EQ(status, kNoErr);
        return dm;
    }
    // A member rather than a local of run(), so that a test can still ask which values were set
    // once the set-up is over.
    TestServices services_;
};

TEST_F(Merge, PPDOptionHidesThePluginOptionOfItsKeywordAndComesFirst) {
    // The plug-in's block uses a keyword the PPD has too, but with default 9, so the default tells
    // which of the two was taken.
    appendToPlugin("*OpenUI *QARN_PSrc/Plug-in Source: PickOne\n*DefaultQARN_PSrc: 9\n"
                   "*QARN_PSrc 9/Other: \"9\"\n*CloseUI: *QARN_PSrc");
    auto dm = run(1);
    CKAVULCPPDOptionManager* merged = dm->ppdOptionManager();
    CKAVULCPPDOption* source = merged->ppdOptionForKeyword(CFSTR("QARN_PSrc"));
    ASSERT_TRUE(source);
    // The same object is expected, not an equal one: the merged list shares the options of the
    // PPD.
    EXPECT_EQ(source, dm->ppdFileType()->ppdOptionManager()->ppdOptionForKeyword(CFSTR("QARN_PSrc")));
    EXPECT_EQ(text(source->defaultChoice()), "1");

    // Every PPD option before the first plug-in option.
    const auto& options = merged->ppdOptions();
    CKAVULCPPDOptionManager* own = dm->ppdFileType()->ppdOptionManager();
    bool pluginSeen = false;
    for (const auto& option : options) {
        // The keyword alone does not tell the source, so an option counts as the PPD's only if
        // looking it up there gives this very object.
        bool fromPPD = own->ppdOptionForKeyword(option->keyword()) == option.get();
        EXPECT_FALSE(fromPPD && pluginSeen) << text(option->keyword());
        pluginSeen = pluginSeen || !fromPPD;
    }
    // Without a plug-in option in the list the order check above would pass without having tested
    // anything.
    EXPECT_TRUE(pluginSeen);
}

// An option that a kept condition of operation 4 names is left out, from
// either source; other clients keep it.
TEST_F(Merge, UnsupportedOptionsAreLeftOutWhicheverSourceDefinesThem) {
    const std::string table = std::string(kLibraryBundle) + "/DataManagerCommonInfo.plist";
    // The condition becomes the first element of the array, ahead of those the sample already has.
    // It covers QARN_DSPr alone; nothing is added for QARN_DryingTime, whose absence for the
    // converter rests on the sample's own data.
    edit(table, "<key>SystemDataCondition</key>\\s*<array>",
         std::string("<key>SystemDataCondition</key>\n\t<array>") + kUnsupportedDuplexForConverter);
    auto converter = run(3);
    EXPECT_FALSE(converter->ppdOptionManager()->ppdOptionForKeyword(CFSTR("QARN_DSPr")));        // PPD
    EXPECT_FALSE(converter->ppdOptionManager()->ppdOptionForKeyword(CFSTR("QARN_DryingTime")));  // plug-in
    // The second data manager reads the same edited files, so only the client kind can explain the
    // difference.
    auto dialog = run(1);
    EXPECT_TRUE(dialog->ppdOptionManager()->ppdOptionForKeyword(CFSTR("QARN_DSPr")));
    EXPECT_TRUE(dialog->ppdOptionManager()->ppdOptionForKeyword(CFSTR("QARN_DryingTime")));
}

TEST_F(Merge, DriverDefaultsPresetLeavesInstallableOptionsAlone) {
    auto dm = run(1);
    EXPECT_EQ(defaultOf(dm->ppdOptionManager(), "QARN_DryingTime"), "5");
    EXPECT_EQ(defaultOf(dm->ppdOptionManager(), "QARN_PrnInSet"), "1");
    // The preset has to reach the current value as well as the option's default, because the two
    // are read from different managers.
    EXPECT_EQ(text(dm->dataValueManager()->dataValueForKeyword(CFSTR("QARN_DryingTime"))), "5");
}

TEST_F(Merge, DefaultMediaReachesMediaAndItsGroup) {
    auto dm = run(1);
    EXPECT_EQ(defaultOf(dm->ppdOptionManager(), "QARN_Medi"), "1");
    EXPECT_EQ(defaultOf(dm->ppdOptionManager(), "QARN_MdGropID"), "1");
    // The group is checked as default and as current value, so a change that stopped at the option
    // list would be noticed.
    EXPECT_EQ(text(dm->dataValueManager()->dataValueForKeyword(CFSTR("QARN_MdGropID"))), "1");
}

// ---- the rules on an option list of the test's own -----------------------

// Option blocks of a test PPD: keyword to default choice.
std::string optionLines(const std::map<std::string, std::string>& defaults) {
    std::string lines;
    for (const auto& [keyword, choice] : defaults) {
        // Each block offers one choice only, its default. With QARN_ACut at 0 the block lists just
        // 0, yet a rule may later set its default to 2: the cases below therefore also show that a
        // copied default need not be among the choices of the option that gets it.
        lines += "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*Default" + keyword + ": " + choice + "\n*" +
                 keyword + " " + choice + "/" + choice + ": \"\"\n*CloseUI: *" + keyword + "\n";
    }
    return lines;
}

// The data manager comes from the sample, while the option list it works on comes from a small PPD
// of the test's own. A case thus controls exactly which options the rules see.
class DefaultRules : public SampleTree {
protected:
    // The options of a PPD made of the given option blocks.
    CKAVULCPPDOptionManager* options(const std::map<std::string, std::string>& defaults) {
        // The caller gets a plain pointer into this PPD, so the member keeps the PPD alive for the
        // test. A second call replaces it, and the earlier list should not be used after that.
        ppd_ = ppdtest::openByPath(folder_.write("rules.ppd", ppdtest::ppdText(optionLines(defaults))));
        EXPECT_TRUE(ppd_);
        return ppd_ ? ppd_->ppdOptionManager() : nullptr;
    }
    // A data manager set up on the sample for the client kind, with the
    // plug-in's user-interface type when one is given.
    cf::Ref<CKAVULCDataManager*> dataManager(std::int32_t kind, bool newUIJ) {
        // The pattern matches the sample's original type, which is gone after the first edit, so
        // the flag keeps a later call from editing again. The new type then stays for every data
        // manager set up afterwards in the same test.
        if (newUIJ && !uiTypeWritten_) {
            // The sample's own type is not the new one.
            edit(std::string(kModelFolder) + "/PDEData.dat", "\\*QARNUIType: \"Standard\"",
                 "*QARNUIType: \"NewUI_J\"");
            uiTypeWritten_ = true;
        }
        TestSystem system(kind);
        TestServices services;
        OSStatus status;
        auto dm = setUp(system, services, status);
        EXPECT_EQ(status, kNoErr);
        return dm;
    }
    cf::Ref<CKAVULCPPDFileType*> ppd_;
    bool uiTypeWritten_ = false;
};

// The map holds the options that matter to the case; the test adds the media options that are
// still missing.
struct MediaCase {
    const char* name;
    std::int32_t kind;
    bool newUIJ;
    std::map<std::string, std::string> defaults;
    const char* automatic;  // the default "QARN_IsMedAut" ends with
};

class AutomaticMediaDefault : public DefaultRules, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(AutomaticMediaDefault, FollowsClientBidirectionalLinkAndStatusApplication) {
    const MediaCase& c = GetParam();
    auto dm = dataManager(c.kind, c.newUIJ);
    std::map<std::string, std::string> defaults = c.defaults;
    // An emplace leaves an existing key alone, so a case could bring its own value. The 9 is
    // neither of the results the rule gives, which makes an untouched default recognisable.
    defaults.emplace("QARN_Medi", "1");
    defaults.emplace("QARN_IsMedAut", "9");
    CKAVULCPPDOptionManager* list = options(defaults);
    ASSERT_EQ(dm->updateDefaultChoice(list), kNoErr);
    EXPECT_EQ(defaultOf(list, "QARN_IsMedAut"), c.automatic);
    // The default media must be copied to QARN_Medi whatever becomes of the automatic choice, so
    // the cases that end with 0 check it too.
    if (c.defaults.count("QARN_DfltMedi")) {
        EXPECT_EQ(defaultOf(list, "QARN_Medi"), c.defaults.at("QARN_DfltMedi"));
    }
}

// Only client kind 1 with default media 202 gives 1; media 201 or another kind gives 0. A
// QARN_Bidi_Com of 0 also forces 0. With the NewUI_J type, QARN_PrStAppl at 0 or QARN_DrPr at 1 is
// enough for 0, while the sample's own type disregards QARN_PrStAppl. Without QARN_DfltMedi the
// rule does not run and the 9 stays.
const MediaCase kMediaCases[] = {
    {"DialogMedia202", 1, false, {{"QARN_DfltMedi", "202"}}, "1"},
    {"DialogOtherMedia", 1, false, {{"QARN_DfltMedi", "201"}}, "0"},
    {"NeutralMedia202", 0, false, {{"QARN_DfltMedi", "202"}}, "0"},
    {"OpenerMedia202", 2, false, {{"QARN_DfltMedi", "202"}}, "0"},
    {"ConverterMedia202", 3, false, {{"QARN_DfltMedi", "202"}}, "0"},
    {"BidiOff", 1, false, {{"QARN_DfltMedi", "202"}, {"QARN_Bidi_Com", "0"}}, "0"},
    {"BidiOn", 1, false, {{"QARN_DfltMedi", "202"}, {"QARN_Bidi_Com", "1"}}, "1"},
    {"NewUIStatusAppOff", 1, true, {{"QARN_DfltMedi", "202"}, {"QARN_PrStAppl", "0"}}, "0"},
    {"NewUIDriverPrintOn", 1, true, {{"QARN_DfltMedi", "202"}, {"QARN_DrPr", "1"}}, "0"},
    {"NewUINeitherHolds", 1, true, {{"QARN_DfltMedi", "202"}, {"QARN_PrStAppl", "1"}, {"QARN_DrPr", "0"}}, "1"},
    {"OldUIIgnoresStatusApp", 1, false, {{"QARN_DfltMedi", "202"}, {"QARN_PrStAppl", "0"}}, "1"},
    {"NoDefaultMediaChangesNothing", 1, false, {}, "9"},
};

// The case name becomes part of the test's name, so it has to be unique in its table and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Matrix, AutomaticMediaDefault, ::testing::ValuesIn(kMediaCases),
                         [](const ::testing::TestParamInfo<MediaCase>& info) { return std::string(info.param.name); });

// The expected map may also name options that must keep their default, which is how a case shows
// that a rule did not reach them.
struct CompanionCase {
    const char* name;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> expected;
};

class CompanionDefaults : public DefaultRules, public ::testing::WithParamInterface<CompanionCase> {};

TEST_P(CompanionDefaults, CopyTheCompanionDefault) {
    const CompanionCase& c = GetParam();
    auto dm = dataManager(1, false);
    CKAVULCPPDOptionManager* list = options(c.defaults);
    ASSERT_EQ(dm->updateDefaultChoice(list), kNoErr);
    for (const auto& [keyword, choice] : c.expected) EXPECT_EQ(defaultOf(list, keyword.c_str()), choice) << keyword;
}

// With both targets present the 2 goes to QARN_ACut alone and QARN_LbAc keeps its 0; only when
// QARN_ACut is missing does QARN_LbAc get the 2. Without a companion option both defaults stay as
// they were.
const CompanionCase kCompanionCases[] = {
    {"AutoCutPrefersACut",
     {{"QARN_DfltACut", "2"}, {"QARN_ACut", "0"}, {"QARN_LbAc", "0"}},
     {{"QARN_ACut", "2"}, {"QARN_LbAc", "0"}}},
    {"AutoCutFallsBackToLabel", {{"QARN_DfltACut", "2"}, {"QARN_LbAc", "0"}}, {{"QARN_LbAc", "2"}}},
    {"Notification", {{"QARN_DfltNtfc", "1"}, {"QARN_LbNt", "0"}}, {{"QARN_LbNt", "1"}}},
    {"Pause", {{"QARN_DfltPaus", "3"}, {"QARN_LbPs", "0"}}, {{"QARN_LbPs", "3"}}},
    {"NoCompanion", {{"QARN_LbNt", "0"}, {"QARN_LbPs", "0"}}, {{"QARN_LbNt", "0"}, {"QARN_LbPs", "0"}}},
};

INSTANTIATE_TEST_SUITE_P(Rules, CompanionDefaults, ::testing::ValuesIn(kCompanionCases),
                         [](const ::testing::TestParamInfo<CompanionCase>& info) { return std::string(info.param.name); });

// ---- after the first computation ------------------------------------------

TEST_F(Merge, InkSelectorEqualToTheCurrentValueIsNotSet) {
    // With the default at 2 the current value already is the one the selector would be given, so
    // there is nothing to set.
    edit(std::string(kModelFolder) + "/PDEData.dat", "\\*DefaultQARN_MeInSeNm: 1", "*DefaultQARN_MeInSeNm: 2");
    // The data manager is dropped at once; what counts is the record kept by the services.
    run(3);
    EXPECT_TRUE(services_.valuesSetFor("QARN_MeInSeNm").empty());
}

TEST_F(Merge, PaperConfigurationPresetOfThePluginSetsDefaultAndValue) {
    // The plug-in's preset order names QARN_MediaGroup, so its value chooses the preset. Switching
    // the default to Special selects the one that makes the paper Thick.
    edit(std::string(kModelFolder) + "/PDEData.dat", "\\*DefaultQARN_MediaGroup: Plain",
         "*DefaultQARN_MediaGroup: Special");
    auto dm = run(3);
    EXPECT_EQ(defaultOf(dm->ppdOptionManager(), "QARN_PaperThickness"), "Thick");
    EXPECT_EQ(text(dm->dataValueManager()->dataValueForKeyword(CFSTR("QARN_PaperThickness"))), "Thick");
}

// The PPD's preset is found first; its empty choice leaves that option as
// it was, and the plug-in's preset is not consulted.
TEST_F(Merge, PaperConfigurationPresetOfThePPDComesFirst) {
    // The order names QARN_PSrc, whose default is 1, so the preset for choice 1 applies. It sets
    // QARN_DryingTime to 15 and names QARN_PaperThickness without a choice. The text that was
    // matched is written back at the end, so the photo preset order remains.
    editPPD("\\*QARNPresetKeywordOrder QARNPhotoPreset",
            "*QARNPresetKeywordOrder QARNPaperConfigPreset: \"*QARN_PSrc\"\n"
            "*QARNPreset QARNPaperConfigPreset,1/Rear: \"*QARN_DryingTime 15 *QARN_PaperThickness\"\n"
            "*QARNPresetKeywordOrder QARNPhotoPreset");
    // Thin differs from the sample's Auto, so finding it at the end shows that the option kept the
    // default given here.
    edit(std::string(kModelFolder) + "/PDEData.dat", "\\*DefaultQARN_PaperThickness: Auto",
         "*DefaultQARN_PaperThickness: Thin");
    auto dm = run(1);
    // The 15 prevails over the 5 that the driver defaults give the same option for this client
    // kind.
    EXPECT_EQ(text(dm->dataValueManager()->dataValueForKeyword(CFSTR("QARN_DryingTime"))), "15");
    EXPECT_EQ(defaultOf(dm->ppdOptionManager(), "QARN_PaperThickness"), "Thin");
}

TEST_F(Merge, PaperConfigurationOrderWithoutCurrentValueFailsTheSetUp) {
    // The second keyword has no option and hence no current value. One such gap in the order is
    // enough to fail the whole set-up, even though the first keyword has a value.
    edit(std::string(kModelFolder) + "/PDEData.dat", "QARNPaperConfigPreset: \"\\*QARN_MediaGroup\"",
         "QARNPaperConfigPreset: \"*QARN_MediaGroup *QARN_NoSuchOption\"");
    TestSystem system(3);
    OSStatus status;
    // The set-up is called directly because run() expects it to succeed.
    setUp(system, services_, status);
    EXPECT_EQ(status, kParamErr);
}

}  // namespace
}  // namespace dm_test
