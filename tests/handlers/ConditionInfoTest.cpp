// ConditionInfoTest.cpp - the condition information messages on the sample
// and small variants of it: the condition options of an option (3700), its
// definite choice and colour profile under given settings (3701), and the
// condition datas of a choice, nearest to the current values first (3403).
#include "handlers/CKAVULCGetConditionDatas.hpp"
#include "handlers/CKAVULCGetConditionInfoOption.hpp"
#include "handlers/CKAVULCGetDefiniteOptionDataInfo.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace handler_test {
namespace {

using cdmtest::describe;
using Strings = std::vector<std::string>;

// Queries the rules that tie options together: which options a rule depends on, which choice given
// settings lead to, and which settings lead to a given choice. Each helper fills one message, runs
// it, turns the result into text, checks the output flag against the status and releases the
// result even after a refusal. Tests that need other rules edit the PPD or plug-in first and make
// the data manager afterwards; a second edit needs the current manager dropped before a new one is
// made. The last tests call the distance calculation and comparison behind the nearest-first
// sorting directly, without a data manager.
cf::Ref<CFDictionaryRef> settingsOf(const std::map<std::string, std::string>& values) {
    auto settings = cf::mutableDictionary();
    for (const auto& [key, value] : values) CFDictionarySetValue(settings.get(), str(key).get(), str(value).get());
    return settings;
}

class ConditionInfo : public HandlerContext {
protected:

    // 3700; the list as texts ("<none>" for no list) at options.
    OSStatus conditionOptions(CFTypeRef keyword, std::int64_t kind, Strings& options) {
        auto message = messageOf<CKAVULCGetConditionInfoOptionMessage>();
        // The parameter is a general CFTypeRef, so a test can pass an object that is not a string;
        // the cast changes the pointer's type only and checks nothing.
        message.keyword = static_cast<CFStringRef>(keyword);
        message.kind = kind;
        const OSStatus status = run<CKAVULCGetConditionInfoOption>(message);
        options = cdmtest::texts(message.conditionOptions);
        // The flag has to agree with the status both ways: 1 after success and 0 after any
        // refusal.
        EXPECT_EQ(message.header.outputFlag, status == kNoErr ? 1 : 0);
        EXPECT_EQ(release<CKAVULCGetConditionInfoOption>(message), kNoErr);
        return status;
    }
    Strings conditionOptions(const char* keyword, std::int64_t kind) {
        Strings options;
        // The temporary string lives until the end of the full expression, so its raw pointer
        // stays valid during the whole call.
        EXPECT_EQ(conditionOptions(keyword ? str(keyword).get() : nullptr, kind, options), kNoErr) << keyword;
        return options;
    }

    // 3701; the result described (see describe) at info.
    OSStatus definiteInfo(const char* keyword, CFDictionaryRef settings, std::string& info) {
        auto message = messageOf<CKAVULCGetDefiniteOptionDataInfoMessage>();
        // Kept in a local because the message holds a bare pointer that is used again when the
        // result is released. A null keyword is passed on as null.
        const auto keywordText = keyword ? str(keyword) : nullptr;
        message.keyword = keywordText.get();
        message.settings = settings;
        const OSStatus status = run<CKAVULCGetDefiniteOptionDataInfo>(message);
        // The description is taken while the message still owns the result; a missing result reads
        // as NULL.
        info = describe(message.definiteDataInfo);
        EXPECT_EQ(message.header.outputFlag, status == kNoErr ? 1 : 0);
        EXPECT_EQ(release<CKAVULCGetDefiniteOptionDataInfo>(message), kNoErr);
        return status;
    }
    std::string definiteInfo(const char* keyword, CFDictionaryRef settings) {
        std::string info;
        EXPECT_EQ(definiteInfo(keyword, settings, info), kNoErr) << keyword;
        return info;
    }

    // 3403; the list described at datas.
    OSStatus conditionDatas(const char* keyword, CFTypeRef choice, std::string& datas) {
        auto message = messageOf<CKAVULCGetConditionDatasMessage>();
        const auto keywordText = str(keyword);
        message.keyword = keywordText.get();
        // Accepts any CF object, like the keyword of 3700, so that a number can be tried as a
        // choice.
        message.choice = static_cast<CFStringRef>(choice);
        const OSStatus status = run<CKAVULCGetConditionDatas>(message);
        datas = describe(message.conditionDatas);
        EXPECT_EQ(message.header.outputFlag, status == kNoErr ? 1 : 0);
        EXPECT_EQ(release<CKAVULCGetConditionDatas>(message), kNoErr);
        return status;
    }
    std::string conditionDatas(const char* keyword, const char* choice) {
        std::string datas;
        EXPECT_EQ(conditionDatas(keyword, str(choice).get(), datas), kNoErr) << keyword << " " << choice;
        return datas;
    }

    void setValue(CKAVULCDataManager* manager, const char* keyword, const char* choice) {
        // ASSERT_EQ leaves only this helper when storing fails; the calling test goes on and
        // reports its own mismatch as well.
        ASSERT_EQ(manager->setDataValueToDataManager(str(choice).get(), str(keyword).get()), kNoErr);
    }
};

// ---- 3700 ------------------------------------------------------------------

struct OptionsCase {
    const char* name;
    const char* keyword;
    std::int64_t kind;
    Strings expected;
};

class SampleConditionOptions : public ConditionInfo, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(SampleConditionOptions, AreListedOnceInOptionOrderAndClientForm) {
    ASSERT_TRUE(makeDataManager());
    // The helper also expects kNoErr, so a null or unknown keyword has to succeed with an empty
    // list.
    EXPECT_EQ(conditionOptions(GetParam().keyword, GetParam().kind), GetParam().expected);
}

// Kind 3 reads the definite rules and kind 2 the dynamic ones, so one keyword can answer
// differently: QARNProfileSpec depends on QARN_Medi under 3 and on nothing under 2.
INSTANTIATE_TEST_SUITE_P(
    Sample, SampleConditionOptions,
    ::testing::Values(OptionsCase{"DefiniteOfThePPD", "QARNProfileSpec", 3, {"QARN_Medi"}},
                      OptionsCase{"DefiniteOfThePlugin", "QARN_exmg", 3, {"QARN_Bdls"}},
                      // Colour mode (45) before quality (50), each once.
                      OptionsCase{"DynamicOfThePlugin", "QARN_Medi", 2, {"QARN_ColorMode", "QARN_PrintQuality"}},
                      // The PPD's keyword order comes first.
                      OptionsCase{"AutoPriority", "QARN_APri", 2, {"QARN_APri"}},
                      OptionsCase{"NoKeywordDefinite", nullptr, 3, {}},
                      OptionsCase{"NoKeywordDynamic", nullptr, 2, {}},
                      OptionsCase{"UnknownKeyword", "QARN_NoSuchOption", 3, {}},
                      OptionsCase{"NoDynamicRules", "QARNProfileSpec", 2, {}}),
    [](const ::testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

TEST_F(ConditionInfo, TheAutoPriorityFallsBackToThePluginsOrderAndThenToNothing) {
    // The search text is a pattern, hence the escaped asterisk. With the preset renamed the PPD
    // has no order for QARNAutoPreset, and the plug-in's order answers instead.
    editPPD("\\*QARNPresetKeywordOrder QARNAutoPreset", "*QARNPresetKeywordOrder QARNOtherPreset");
    ASSERT_TRUE(makeDataManager());
    EXPECT_EQ(conditionOptions("QARN_APri", 2), (Strings{"QARN_Medi", "QARN_APri"}));

    // The same renaming in the plug-in's data file removes the second source too, which leaves an
    // empty list and not an error.
    edit(std::string(dm_test::kModelFolder) + "/PDEData.dat", "QARNPresetKeywordOrder QARNAutoPreset",
         "QARNPresetKeywordOrder QARNOtherPreset");
    // The current manager was made from the files as they were before this edit, so it is dropped
    // and a new one is made.
    system_->setDataManager(nullptr);
    ASSERT_TRUE(makeDataManager());
    EXPECT_EQ(conditionOptions("QARN_APri", 2), Strings{});
}

// Extend items count only while the caption rules of both sources name
// nothing, and the plug-in's only while the PPD's name nothing either.
TEST_F(ConditionInfo, ExtendItemsStandInForCaptionRulesPPDFirst) {
    // Each step adds a source that outranks the one before and leaves the earlier rules in place:
    // the plug-in's extend item gives QARN_Medi, the PPD's then gives QARN_ColorMode, and a
    // caption rule finally gives QARN_PrintQuality.
    appendToPlugin("*QARNExtendItemInfo QARN_DryingTime,5: \"*QARN_Medi 2|@@DryingCaption||\"");
    ASSERT_TRUE(makeDataManager());
    EXPECT_EQ(conditionOptions("QARN_DryingTime", 2), Strings{"QARN_Medi"});

    appendToPPD("*QARNExtendItemInfo QARN_DryingTime,15: \"*QARN_ColorMode Mono|@@DryingMono||\"");
    system_->setDataManager(nullptr);
    ASSERT_TRUE(makeDataManager());
    EXPECT_EQ(conditionOptions("QARN_DryingTime", 2), Strings{"QARN_ColorMode"});

    // This caption rule comes from the plug-in and still beats the PPD's extend item, so the type
    // of rule counts before its source.
    appendToPlugin("*QARNDynamicLocalize QARN_DryingTime: \"*QARN_PrintQuality High|@@DryingHigh\"");
    system_->setDataManager(nullptr);
    ASSERT_TRUE(makeDataManager());
    EXPECT_EQ(conditionOptions("QARN_DryingTime", 2), Strings{"QARN_PrintQuality"});
}

TEST_F(ConditionInfo, TheClientsPageSizeFindsThePPDsRulesAndAnswersInClientForm) {
    appendToPPD("*QARNDynamicLocalize PageSize: \"*QARN_PSrc 2 *PageRegion A4|@@CassetteSize\"");
    ASSERT_TRUE(makeDataManager());
    // The rule names the paper source first, but the answer follows option order. PageRegion comes
    // back as QARN_PageRegion, and the rule is found although it is stored under PageSize.
    EXPECT_EQ(conditionOptions("QARN_PageSize", 2), (Strings{"QARN_PageRegion", "QARN_PSrc"}));
}

TEST_F(ConditionInfo, KindsOtherThanTwoAndThreeAndBadKeywordsAreRefused) {
    ASSERT_TRUE(makeDataManager());
    Strings options;
    // The last two values have 2 and 3 in their low 32 bits, so a kind narrowed to 32 bits would
    // wrongly be accepted as one of the valid kinds.
    for (const std::int64_t kind : {std::int64_t{0}, std::int64_t{4}, std::int64_t{-1}, (std::int64_t{1} << 32) + 2,
                                    std::numeric_limits<std::int64_t>::min() + 3}) {
        EXPECT_EQ(conditionOptions(str("QARN_Medi").get(), kind, options), kParamErr) << kind;
        EXPECT_EQ(options, Strings{"<none>"});
    }
    // The kind is valid here, so the refusal can only come from the keyword being a number.
    EXPECT_EQ(conditionOptions(cf::number(std::int32_t{2}).get(), 2, options), kParamErr);
}

TEST_F(ConditionInfo, EveryMessageNeedsADataManager) {
    // With this printer ID no data manager can be had, and keywords that work elsewhere are
    // refused by all three messages.
    system_->setPrinterID(CFSTR("NoSuchQueue"));
    Strings options;
    std::string out;
    EXPECT_EQ(conditionOptions(str("QARN_Medi").get(), 3, options), kParamErr);
    EXPECT_EQ(definiteInfo("QARNProfileSpec", nullptr, out), kParamErr);
    EXPECT_EQ(conditionDatas("QARN_MdGropID", str("1").get(), out), kParamErr);
}

// ---- 3701 ------------------------------------------------------------------

struct DefiniteCase {
    const char* name;
    const char* keyword;
    // Holds just the options the case needs; an option left out is not in the dictionary passed to
    // the operation.
    std::map<std::string, std::string> settings;
    const char* expected;
};

class SampleDefiniteInfo : public ConditionInfo, public ::testing::WithParamInterface<DefiniteCase> {};

TEST_P(SampleDefiniteInfo, IsTheFirstLineThatHolds) {
    ASSERT_TRUE(makeDataManager());
    // The temporary dictionary lives until the call has returned, so the raw pointer is valid
    // throughout.
    EXPECT_EQ(definiteInfo(GetParam().keyword, settingsOf(GetParam().settings).get()), GetParam().expected);
}

// Media 2 meets the glossy line, while 20 meets no special line and reaches the catch-all choice
// Auto with the standard profile. The plug-in's rule yields a choice alone: its description has no
// ColorSync entries.
INSTANTIATE_TEST_SUITE_P(
    Sample, SampleDefiniteInfo,
    ::testing::Values(
        DefiniteCase{"GlossyProfile", "QARNProfileSpec", {{"QARN_Medi", "2"}},
                     "{DefiniteChoice:Glossy,ColorSyncProfileKind:i:2,"
                     "ColorSyncProfilePath:/Library/Printers/ZANVO/Pelmark2/Profiles/PX770Glossy.icc}"},
        DefiniteCase{"AnyOtherMedia", "QARNProfileSpec", {{"QARN_Medi", "20"}},
                     "{DefiniteChoice:Auto,ColorSyncProfileKind:i:2,"
                     "ColorSyncProfilePath:/Library/Printers/ZANVO/Pelmark2/Profiles/PX770Std.icc}"},
        DefiniteCase{"PluginRule", "QARN_exmg", {{"QARN_Bdls", "0"}}, "{DefiniteChoice:2}"}),
    [](const ::testing::TestParamInfo<DefiniteCase>& info) { return std::string(info.param.name); });

TEST_F(ConditionInfo, NoSettingsMeanTheCurrentValues) {
    CKAVULCDataManager* manager = makeDataManager();
    ASSERT_TRUE(manager);
    // Stored in the manager and not passed as settings, so the Matte below can only come from the
    // current value.
    setValue(manager, "QARN_Medi", "3");
    // The matte profile asks a second qualifier too, so the catch-all serves.
    EXPECT_EQ(definiteInfo("QARNProfileSpec", nullptr),
              "{DefiniteChoice:Matte,ColorSyncProfileKind:i:2,"
              "ColorSyncProfilePath:/Library/Printers/ZANVO/Pelmark2/Profiles/PX770Std.icc}");
}

// The PPD's first rule of the option decides; when none of its lines holds
// the plug-in's rules are asked, and when they fail too the answer is -50.
// Without the catch-all profile no profile matches the choice "1".
TEST_F(ConditionInfo, PPDLinesThatDoNotHoldFallThroughToThePlugin) {
    // The catch-all line is cut and the closing quote put back, so the rule stays well formed but
    // no longer holds for every media.
    editPPD("\n\\|Auto\"", "\"");
    editPPD("\\*cupsICCProfile \\.\\./Standard[^\n]*\n", "");
    // This rule has no condition and would hold for any settings. Matte still never appears in the
    // answers below, which shows that only the first PPD rule of the option is asked.
    appendToPPD("*QARNConditionValue QARNProfileSpec,2: \"|Matte\"");
    appendToPlugin("*QARNConditionValue QARNProfileSpec: \"*QARN_Bdls 1|1\"");
    ASSERT_TRUE(makeDataManager());
    // Media 20 meets none of the remaining PPD lines, so the plug-in is asked; borderless 1 meets
    // its line and gives choice 1. With no profile to match, the kind is 1 and there is no path.
    EXPECT_EQ(definiteInfo("QARNProfileSpec", settingsOf({{"QARN_Medi", "20"}, {"QARN_Bdls", "1"}}).get()),
              "{DefiniteChoice:1,ColorSyncProfileKind:i:1}");
    std::string info;
    // Borderless 0 fails the plug-in's line as well, so no source is left and no result is stored.
    EXPECT_EQ(definiteInfo("QARNProfileSpec", settingsOf({{"QARN_Medi", "20"}, {"QARN_Bdls", "0"}}).get(), info),
              kParamErr);
    EXPECT_EQ(info, "NULL");
}

// A settings value that is no string holds no line; settings that are no
// dictionary are refused.
TEST_F(ConditionInfo, SettingsOfOtherKindsHoldNoLine) {
    ASSERT_TRUE(makeDataManager());
    auto settings = cf::mutableDictionary();
    // The string 0 for this option gives choice 2 in the PluginRule case; the number 0 must not be
    // taken as equal to it.
    CFDictionarySetValue(settings.get(), CFSTR("QARN_Bdls"), cf::number(std::int32_t{0}).get());
    std::string info;
    EXPECT_EQ(definiteInfo("QARN_exmg", settings.get(), info), kParamErr);
    // The cast only satisfies the parameter type; the object is still a string, and the operation
    // has to notice that.
    auto notADictionary = str("QARN_Bdls");
    EXPECT_EQ(definiteInfo("QARN_exmg", reinterpret_cast<CFDictionaryRef>(notADictionary.get()), info), kParamErr);
    // Here the settings are a proper, empty dictionary, so the missing keyword is the reason for
    // the refusal.
    EXPECT_EQ(definiteInfo(nullptr, settingsOf({}).get(), info), kParamErr);
}

// ---- 3403 ------------------------------------------------------------------

TEST_F(ConditionInfo, ConditionDatasOfTheSampleNearestFirst) {
    CKAVULCDataManager* manager = makeDataManager();
    ASSERT_TRUE(manager);
    setValue(manager, "QARN_Medi", "20");
    // Both media lead to group 1. The one equal to the current value has no difference and comes
    // first, so changing the current media to 1 turns the list around.
    EXPECT_EQ(conditionDatas("QARN_MdGropID", "1"), "[{QARN_Medi:20},{QARN_Medi:1}]");
    setValue(manager, "QARN_Medi", "1");
    EXPECT_EQ(conditionDatas("QARN_MdGropID", "1"), "[{QARN_Medi:1},{QARN_Medi:20}]");
    // No line yields choice 7. That is a success with an empty array, where a refusal would be
    // described as NULL.
    EXPECT_EQ(conditionDatas("QARN_MdGropID", "7"), "[]") << "an empty list, not none";
}

// The common information's forced entries of the option join every
// condition data and replace a condition of the same keyword.
TEST_F(ConditionInfo, ForcedEntriesOverrideTheConditions) {
    ASSERT_TRUE(makeDataManager());
    // The sample's condition is borderless 0 alone; the paper source 1 beside it is the forced
    // entry.
    EXPECT_EQ(conditionDatas("QARN_exmg", "2"), "[{QARN_Bdls:0,QARN_PSrc:1}]");
    // The first line asks for paper source 2, which the forced 1 has to replace; the second names
    // no paper source and gains the forced one.
    appendToPlugin("*QARNConditionValue QARN_exmg,3: \"*QARN_Bdls 1 *QARN_PSrc 2|1\n*QARN_Bdls 2|1\"");
    system_->setDataManager(nullptr);
    CKAVULCDataManager* manager = makeDataManager();
    ASSERT_TRUE(manager);
    // Borderless 2 makes the rule's second line the nearest, so the answer lists it before the
    // first.
    setValue(manager, "QARN_Bdls", "2");
    EXPECT_EQ(conditionDatas("QARN_exmg", "1"), "[{QARN_Bdls:2,QARN_PSrc:1},{QARN_Bdls:1,QARN_PSrc:1}]");
    EXPECT_EQ(conditionDatas("QARN_exmg", "2"), "[]") << "only the last rule of the keyword is read";
}

// Relation options P1 (media, 30), P2 (ink, 38) and P3 (quality, 50):
// a difference in P3 weighs 1, in P2 2, in P1 4.
TEST_F(ConditionInfo, ConditionDatasSortByTheWeightOfTheirDifferences) {
    // The lines are written farthest first. Against media 1, ink 1 and Standard they weigh 4, 2 +
    // 1 = 3, 2, 1 and 0, so a correct sort reverses them, and a list left in rule order fails.
    appendToPlugin(
        "*QARNConditionValue QARN_DryingTime: \"*QARN_Medi 2 *QARN_Ink_ 1 *QARN_PrintQuality Standard|15\n"
        "*QARN_Medi 1 *QARN_Ink_ 2 *QARN_PrintQuality High|15\n"
        "*QARN_Medi 1 *QARN_Ink_ 2 *QARN_PrintQuality Standard|15\n"
        "*QARN_Medi 1 *QARN_Ink_ 1 *QARN_PrintQuality High|15\n"
        "*QARN_Medi 1 *QARN_Ink_ 1 *QARN_PrintQuality Standard|15\n"
        "*PageSize A4|30\"");
    CKAVULCDataManager* manager = makeDataManager();
    ASSERT_TRUE(manager);
    // These three values are the reference that the distances are measured from; they match the
    // fifth line exactly.
    setValue(manager, "QARN_Medi", "1");
    setValue(manager, "QARN_Ink_", "1");
    setValue(manager, "QARN_PrintQuality", "Standard");
    // Ink and quality together weigh 3 and still come before media alone at 4, because each weight
    // is larger than the sum of the smaller ones.
    EXPECT_EQ(conditionDatas("QARN_DryingTime", "15"),
              "[{QARN_Medi:1,QARN_Ink_:1,QARN_PrintQuality:Standard},"
              "{QARN_Medi:1,QARN_Ink_:1,QARN_PrintQuality:High},"
              "{QARN_Medi:1,QARN_Ink_:2,QARN_PrintQuality:Standard},"
              "{QARN_Medi:1,QARN_Ink_:2,QARN_PrintQuality:High},"
              "{QARN_Medi:2,QARN_Ink_:1,QARN_PrintQuality:Standard}]");
    // Unlike the condition options of 3700, which turn PageSize into QARN_PageSize, the condition
    // datas keep the PPD's keyword.
    EXPECT_EQ(conditionDatas("QARN_DryingTime", "30"), "[{PageSize:A4}]") << "keywords stay internal";
}

TEST_F(ConditionInfo, AChoiceOfAnotherKindIsRefused) {
    ASSERT_TRUE(makeDataManager());
    std::string datas;
    // The number 1 is refused although the string 1 is a valid choice of this option.
    EXPECT_EQ(conditionDatas("QARN_MdGropID", cf::number(std::int32_t{1}).get(), datas), kParamErr);
    EXPECT_EQ(datas, "NULL");
    // A null choice is treated differently from one of the wrong type: it is accepted and simply
    // matches nothing.
    EXPECT_EQ(conditionDatas("QARN_MdGropID", nullptr, datas), kNoErr) << "no choice yields no line";
    EXPECT_EQ(datas, "[]");
}

struct RelationshipCase {
    const char* name;
    std::map<std::string, std::string> conditionData;
    // The expected sums are small whole numbers, which a double holds exactly, so the test can
    // compare with plain equality.
    double expected;
};

// Needs no handler context, since the calculation depends only on the dictionaries and the key
// list passed to it.
class RelationshipValue : public ::testing::TestWithParam<RelationshipCase> {};

// Keys K0, K1, K2 weigh 1, 2 and 4; the reference holds K0 = a and K1 = "".
TEST_P(RelationshipValue, SumsTheWeightsOfTheKeysThatDiffer) {
    // The inner list is a temporary that lasts until the copy is made; adopt then takes over the
    // reference that CFArrayCreateCopy returns.
    const cf::Ref<CFArrayRef> keys = cf::adopt(CFArrayCreateCopy(nullptr, [] {
        auto list = cf::mutableArray();
        for (const char* k : {"K0", "K1", "K2"}) CFArrayAppendValue(list.get(), str(k).get());
        return list;
    }().get()));
    // K1 is present with an empty value and K2 is absent, so the cases can tell an empty value
    // from a missing one.
    const auto reference = settingsOf({{"K0", "a"}, {"K1", ""}});
    const auto data = settingsOf(GetParam().conditionData);
    EXPECT_EQ(CKAVULCGetConditionDatas::settingsRelationshipValue(data.get(), {keys.get(), reference.get()}),
              GetParam().expected);
}

// The sum runs over relation keys that the condition data holds: K2 alone gives 4, all three give
// 1 + 2 + 4 = 7, and a key outside the list gives 0. A key missing from the data adds nothing,
// even when the reference has a value for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RelationshipValue,
    ::testing::Values(RelationshipCase{"AllEqual", {{"K0", "a"}, {"K1", ""}}, 0.0},
                      RelationshipCase{"KeysItDoesNotHoldCountNothing", {{"Other", "x"}}, 0.0},
                      RelationshipCase{"AnEmptyChoiceDiffersFromAValue", {{"K0", ""}}, 1.0},
                      RelationshipCase{"AnEmptyChoiceMatchesAnEmptyValue", {{"K1", ""}}, 0.0},
                      RelationshipCase{"AKeyTheReferenceLacksDiffers", {{"K2", "z"}}, 4.0},
                      RelationshipCase{"AllDiffer", {{"K0", "b"}, {"K1", "c"}, {"K2", "d"}}, 7.0}),
    [](const ::testing::TestParamInfo<RelationshipCase>& info) { return std::string(info.param.name); });

// Past 2^1023 the weights saturate to infinity, which still compares.
TEST(RelationshipValueBounds, ManyRelationKeysSaturateHarmlessly) {
    auto keys = cf::mutableArray();
    auto data = cf::mutableDictionary();
    // The weight doubles with each index, so the last of the 1100 keys would weigh 2^1099, which
    // is beyond the range of a double.
    for (int i = 0; i < 1100; ++i) {
        // Not "K" + string: g++ 12 warns falsely there at -O3 (-Wrestrict, GCC bug 105651).
        std::string name(1, 'K');
        name += std::to_string(i);
        const auto key = str(name);
        CFArrayAppendValue(keys.get(), key.get());
        // Only the last key is put into the data, so the infinity comes from a single weight and
        // not from adding many finite ones.
        if (i == 1099) CFDictionarySetValue(data.get(), key.get(), CFSTR("x"));
    }
    const auto reference = settingsOf({});
    const double value = CKAVULCGetConditionDatas::settingsRelationshipValue(data.get(), {keys.get(), reference.get()});
    EXPECT_TRUE(std::isinf(value));
    // The comparison receives this context by address, so it has to outlive both calls below.
    CKAVULCGetConditionDatas::RelationshipContext context({keys.get(), reference.get()});
    auto empty = cf::mutableDictionary();
    // The empty data weighs 0, which sorts before infinity.
    EXPECT_EQ(SortItemsByChangeSettingsRelationship(empty.get(), data.get(), &context), kCFCompareLessThan);
    // Two infinite weights have to compare as equal. Subtracting them would give NaN, so the
    // comparison cannot rest on a difference.
    EXPECT_EQ(SortItemsByChangeSettingsRelationship(data.get(), data.get(), &context), kCFCompareEqualTo);
}

}  // namespace
}  // namespace handler_test
