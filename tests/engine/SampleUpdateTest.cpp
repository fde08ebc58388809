// The update end to end on the sample, with the engine's own update, linked
// values, presets, constrained values, paper model and paper ranges; only
// the captions are left out: the captions tie is a double that makes none.
#include "engine/UpdateTestSupport.hpp"
#include "tests/harness/StepWalk.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDUIConstraint.hpp"
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"

#include <set>

#include <sys/stat.h>

using namespace update_test;

namespace {

constexpr char kPreferenceFolder[] = "Library/Caches/Zanvo/Tolvane";
constexpr char kGlobalSettingFile[] =
    "Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PixelJet 770.gs.plist";

// Values the engine writes without a range test, and the options the
// operating system provides.
const std::set<std::string> kUntested = {"PageRegion", "QARN_PSrc",  "QARN_Size",    "QARN_IsCsPSiz",
                                         "QARN_OrgnPSrc", "QARN_OrgnFdSo", "QARNProfileSpec", "QARN_exmg"};

class SampleUpdate : public UpdateEngine {
protected:
    cf::Ref<CKAVULCDataManager*> setUpEngine(std::int32_t kind, OSStatus& status) {
        CKAVULCDataManagerServices ties = CKAVULCDataManagerServices::production();
        ties.localization = services_.services().localization;
        return setUpWith(kind, ties, CKAVULCDataManagerUpdateRules::production(), status);
    }
    cf::Ref<CKAVULCDataManager*> setUpEngine(std::int32_t kind = 1) {
        OSStatus status = kParamErr;
        auto dm = setUpEngine(kind, status);
        EXPECT_EQ(status, kNoErr) << "set-up";
        if (status == kNoErr) expectSettled(dm);
        return dm;
    }

    // A second initialisation changes nothing in one pass, and no current
    // value is one that a holding PPD constraint excludes.
    static void expectSettled(const DM& dm) {
        const auto before = currentValues(dm);
        ASSERT_EQ(dm->initializeDataValuesAndDataRanges(), kNoErr);
        EXPECT_EQ(currentValues(dm), before);
        EXPECT_EQ(dm->updateCounters().lastRunPasses, 1);
        for (const auto& constraint : dm->ppdFileType()->ppdUIConstraintManager()->ppdUIConstraints()) {
            const std::string keyword = text(constraint->constraintKeyword());
            const std::string choice = text(constraint->constraintChoice());
            CKAVULCDataRange* range = dm->nsDataRangeForKeyword(constraint->constraintKeyword().get());
            if (kUntested.count(keyword) || !range || range->isEmptyRange() || range->isCanSetAnyValue()) continue;
            if (!dm->isContainedConditionValue(constraint->choice1().get(), constraint->option1().get())) continue;
            EXPECT_NE(value(dm, keyword), choice) << "excluded by " << text(constraint->option1()) << " "
                                                  << text(constraint->choice1());
        }
    }
};

TEST_F(SampleUpdate, EveryClientKindSetsUpAndVersionTwelveRunsTheKeywordDirectedUpdate) {
    for (std::int32_t kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        auto dm = setUpEngine(kind);
        EXPECT_EQ(dm->pdeVersion(), 12);
        EXPECT_EQ(value(dm, "QARN_IsCsPSiz"), "0");
    }
}

TEST_F(SampleUpdate, WithoutTheDialogExtensionTheFullUpdateRuns) {
    editPPD("\\*APDialogExtension:[^\\n]*\\n", "");
    auto dm = setUpEngine(1);
    EXPECT_EQ(dm->pdeVersion(), 0);
    ASSERT_EQ(set(dm, "QARN_PrintQuality", "High"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_PrintQuality"), "High");
    expectSettled(dm);
}

TEST_F(SampleUpdate, TheGlobalSettingRoundTrip) {
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1100");
    auto dm = setUpEngine(1);
    ASSERT_EQ(set(dm, "QARN_DryingTime", "30"), kNoErr);
    remove(std::string(kPreferenceFolder) + "/DriverPreference");
    ASSERT_EQ(dm->saveGlobalSetting(), kNoErr);
    struct stat info {};
    ASSERT_EQ(::stat(path(kGlobalSettingFile).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    ASSERT_EQ(::stat(path(std::string(kPreferenceFolder) + "/DriverPreference").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0777u);

    auto seeded = setUpEngine(1);
    EXPECT_EQ(value(seeded, "QARN_DryingTime"), "30");

    struct Case {
        const char* stored;
        const char* expected;
    };
    // 15 is not admitted by the recomputed range and is skipped.
    for (const Case& c : {Case{"5", "5"}, Case{"15", "5"}}) {
        edit(kGlobalSettingFile, "<string>[0-9]+</string>", std::string("<string>") + c.stored + "</string>");
        ASSERT_EQ(seeded->loadGlobalSetting(), kNoErr);
        EXPECT_EQ(value(seeded, "QARN_DryingTime"), c.expected) << c.stored;
        expectSettled(seeded);
    }
}


// From AppKit 1187.0 the system provides the print dialog's colour mode and
// the engine holds no value for it; the sample's presets select by options
// that always hold one, so every medium settles on either side.
TEST_F(SampleUpdate, EachSelectableMediumStaysAfterItsUpdate) {
    const std::vector<std::string> media = {"1", "2", "3", "20"};
    // none: above every threshold
    for (const std::optional<std::string>& version : {std::optional<std::string>{"1150"}, std::optional<std::string>{}}) {
        ScopedEnvironment appKit("CDM_APPKIT_VERSION", version);
        ASSERT_EQ(selectable(setUpEngine(1), "QARN_Medi"), media);
        for (const std::string& medium : media) {
            SCOPED_TRACE(version.value_or("default") + " " + medium);
            auto dm = setUpEngine(1);
            ASSERT_EQ(set(dm, "QARN_Medi", medium), kNoErr);
            EXPECT_EQ(value(dm, "QARN_Medi"), medium);
            expectSettled(dm);
        }
    }
}

// Borderless printing that plain paper forbids falls back to its constrained
// value, and plain paper's link with previous condition lowers the quality
// that glossy paper raised.
TEST_F(SampleUpdate, AValueSettlesThroughTheSamplesRules) {
    auto dm = setUpEngine(1);
    ASSERT_EQ(set(dm, "QARN_Medi", "2"), kNoErr);
    ASSERT_EQ(value(dm, "QARN_PrintQuality"), "High");
    ASSERT_EQ(set(dm, "QARN_Bdls", "1"), kNoErr);
    ASSERT_EQ(value(dm, "QARN_Bdls"), "1");
    ASSERT_EQ(set(dm, "QARN_Medi", "1"), kNoErr);
    expectSettled(dm);
    const std::map<std::string, std::string> expected = {{"QARN_Medi", "1"},          {"QARN_Bdls", "0"},
                                                         {"QARN_exmg", "2"},          {"QARN_PrintQuality", "Standard"},
                                                         {"QARNProfileSpec", "Plain"}};
    for (const auto& [keyword, choice] : expected) EXPECT_EQ(value(dm, keyword), choice) << keyword;

    ASSERT_EQ(set(dm, "PageSize", "QARN_4_2"), kNoErr);
    expectSettled(dm);
    const std::map<std::string, std::string> paper = {
        {"PageRegion", "QARN_4_2"}, {"QARN_Size", "4"}, {"QARN_PSrc", "2"}, {"QARN_IsCsPSiz", "0"}};
    for (const auto& [keyword, choice] : paper) EXPECT_EQ(value(dm, keyword), choice) << keyword;
}

// Matte paper forbids the two-sided setting's forced constrained value: the
// state after the second pass is the state after the first.
TEST_F(SampleUpdate, ACycleOfTheSamplesRulesEndsOnceAPassRepeats) {
    addToPPD("*QARNUIConstraint: \"*QARN_Medi 3|*QARN_DSPr Off\"\n"
             "*QARNConstrainedValue: \"*QARN_Medi 3|*QARN_DSPr Off|\"\n");
    auto dm = setUpEngine(1);
    const std::int64_t cycles = dm->updateCounters().cyclesFound;
    EXPECT_EQ(set(dm, "QARN_Medi", "3"), kParamErr);
    EXPECT_EQ(dm->updateCounters().cyclesFound, cycles + 1);
    EXPECT_LE(dm->updateCounters().lastRunPasses, 4);
    EXPECT_EQ(value(dm, "QARN_Medi"), "3") << "what was stored stays";
    EXPECT_EQ(set(dm, "QARN_Medi", "1"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_Medi"), "1");
    EXPECT_EQ(value(dm, "QARN_DSPr"), "Off");
    expectSettled(dm);
}

// One choice per pass, more passes than the sample has options times four,
// and every one of them is taken.
TEST_F(SampleUpdate, AWalkOfOneChoicePerPassSettlesAtItsEnd) {
    constexpr int kSteps = 300;
    addToPPD(cdmtest::stepWalk(kSteps));
    auto dm = setUpEngine(1);
    ASSERT_EQ(set(dm, "QARN_Go", "On"), kNoErr);
    EXPECT_EQ(value(dm, "QARN_Step"), cdmtest::stepChoice(kSteps));
    EXPECT_EQ(dm->updateCounters().lastRunPasses, kSteps + 1) << "one choice per pass, then the quiet pass";
    expectSettled(dm);
}

}  // namespace
