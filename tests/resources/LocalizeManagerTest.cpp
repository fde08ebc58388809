// The localisation manager on two plug-in texts standing for the PPD and the
// plug-in, and a data manager double that answers options, values, all
// lists, what-if ranges and size codes as each test gives them.
#include "resources/CKAVULCLocalizeManager.hpp"

#include "ppd/CKAVULCAttributeDataTypeLocalize.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "rules/PluginTextSource.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using test_plugin::str;
using test_plugin::u8;
using Strings = std::vector<std::string>;

// An empty vector still gives an array, which keeps "no values" apart from the null that the
// double answers for a list it does not have.
cf::Ref<CFArrayRef> arrayOf(const Strings& values) {
    auto list = cf::mutableArray();
    for (const auto& value : values) CFArrayAppendValue(list.get(), cf::string(value).get());
    return list;
}

cf::Ref<CFDictionaryRef> dictionaryOf(const std::map<std::string, std::string>& values) {
    auto dictionary = cf::mutableDictionary();
    for (const auto& [key, value] : values)
        CFDictionarySetValue(dictionary.get(), cf::string(key).get(), cf::string(value).get());
    return dictionary;
}

// An empty title stands for an option that has no title. The labels are keyed by choice.
struct Option {
    std::string title;
    std::map<std::string, std::string> labels;
};

// The data manager as the localisation manager reads it.
class DataManagerDouble final : public CKAVULCLocalizeDataSource {
public:
    // The rule sources are handed out by origin. Both are replaced each time a test calls
    // manager().
    cf::Ref<CKAVULCMachinePluginType*> ppd;
    cf::Ref<CKAVULCMachinePluginType*> plugin;
    std::map<std::string, Option> options;
    std::map<std::string, std::string> current;
    std::map<std::string, Strings> allLists;
    // "key|option=choice": the choices left, or a failing status.
    std::map<std::string, Strings> whatIf;
    // Looked up before whatIf, so a test can make one question fail without removing the range
    // already stored for it.
    std::map<std::string, OSStatus> whatIfFailures;
    std::map<std::string, std::string> pageSizeCodes;
    std::string deviceID = "PX770";
    OSStatus deviceIDStatus = kNoErr;
    // Without a value the double answers null, which makes a text holding ^1 resolve to none.
    std::optional<std::string> utilityInfo = "U1";
    mutable int whatIfCalls = 0;

    CKAVULCLocalizeRuleManagers localizeRuleManagers(CKAVULCLocalizeOrigin origin) const override {
        return localizeRuleManagersOf(origin == CKAVULCLocalizeOrigin::ppd ? ppd.get() : plugin.get());
    }
    // The text is stored even when the status is a failure, so the manager has to go by the status
    // and not by whether it received a string.
    OSStatus localizeDeviceID(cf::Ref<CFStringRef>& out) const override {
        out = str(deviceID.c_str());
        return deviceIDStatus;
    }
    // There are three distinct outcomes: an unknown option succeeds with isOptionFound false, a
    // known option without a choice gives its title or null, and a known option with an unknown
    // choice fails with kParamErr. The caption chain takes a different path for each of them.
    OSStatus localizeOptionText(CFStringRef keyword, CFStringRef choice, bool& isOptionFound,
                                cf::Ref<CFStringRef>& text) const override {
        isOptionFound = false;
        auto option = options.find(u8(keyword));
        if (option == options.end()) return kNoErr;
        isOptionFound = true;
        if (!choice) {
            // An empty title becomes null rather than empty text, so the manager sees a missing
            // title and can go on to the option's localize key.
            text = option->second.title.empty() ? nullptr : str(option->second.title.c_str());
            return kNoErr;
        }
        auto label = option->second.labels.find(u8(choice));
        if (label == option->second.labels.end()) return kParamErr;
        text = str(label->second.c_str());
        return kNoErr;
    }
    // The dictionary is built anew for each call, so a test can change a current value after the
    // manager is made and see the next caption follow it.
    cf::Ref<CFDictionaryRef> localizeCurrentValues() const override { return dictionaryOf(current); }
    cf::Ref<CFArrayRef> localizeAllChoices(CFStringRef keyword) const override {
        auto found = allLists.find(u8(keyword));
        // Null means that there is no such list, which makes the names that depend on it fail. It
        // is not the same as a list without entries.
        return found == allLists.end() ? nullptr : arrayOf(found->second);
    }
    OSStatus localizeWhatIfRange(CFStringRef key, CFStringRef option, CFStringRef choice,
                                 cf::Ref<CFArrayRef>& range) const override {
        ++whatIfCalls;
        // The question is the key of both what-if maps: asking for QARN_DSPr with PageSize at A4_1
        // looks up "QARN_DSPr|PageSize=A4_1".
        const std::string question = u8(key) + "|" + u8(option) + "=" + u8(choice);
        if (auto failure = whatIfFailures.find(question); failure != whatIfFailures.end()) return failure->second;
        auto found = whatIf.find(question);
        // A question nobody prepared fails, so a test must store a range for each combination that
        // it expects to succeed.
        if (found == whatIf.end()) return kParamErr;
        range = arrayOf(found->second);
        return kNoErr;
    }
    OSStatus localizePageSizeCode(CFStringRef paperName, cf::Ref<CFStringRef>& pageSize) const override {
        auto found = pageSizeCodes.find(u8(paperName));
        if (found == pageSizeCodes.end()) return kParamErr;
        pageSize = str(found->second.c_str());
        return kNoErr;
    }
    cf::Ref<CFStringRef> localizeUtilityInfo() const override {
        return utilityInfo ? str(utilityInfo->c_str()) : nullptr;
    }
    cf::Ref<CFStringRef> localizeInternalKeyword(CFStringRef keyword) const override { return cf::retain(keyword); }
    bool localizeHoldsPlaceholderMark(CFStringRef string) const override {
        // One UTF-16 unit is enough to look for, and a lone mark counts too, so "ends^" is
        // reported as holding one although nothing in it can be replaced.
        return cf::view(string).find(u'^') != std::u16string_view::npos;
    }
};

class LocalizeManagerTest : public ::testing::Test {
protected:
    // Defaults shared by the tests below: medium 2 and the colour mode Color are current, and
    // QARN_Bare has neither a title nor labels. There is no QARN_DSPr option until
    // useDoubleSideModel() adds it.
    LocalizeManagerTest() {
        source.options["QARN_Medi"] = {"Media", {{"1", "Plain"}, {"2", "Glossy"}, {"3", "Matte"}}};
        source.options["QARN_Bare"] = {"", {}};
        source.current = {{"QARN_Medi", "2"}, {"QARN_ColorMode", "Color"}};
    }

    // The two sources from their texts, then a manager bound to the double.
    CKAVULCLocalizeManager& manager(const std::string& ppdText, const std::string& pluginText) {
        // Each call replaces both sources and the manager, so a reference from an earlier call
        // must not be used afterwards.
        source.ppd = test_plugin::sourceFromText(ppdText);
        source.plugin = test_plugin::sourceFromText(pluginText);
        // An ASSERT can only stand in a function that returns void, so a text that does not parse
        // is reported here and the test goes on.
        EXPECT_TRUE(source.ppd && source.plugin);
        made = cf::make<CKAVULCLocalizeManager>();
        // The manager works on the double itself, so tests may still change its options, values
        // and failures after this call.
        made->setupDataWithDataManager(&source);
        return *made.get();
    }

    std::string caption(CKAVULCLocalizeManager& m, const char* keyword, const char* choice) {
        cf::Ref<CFStringRef> out;
        const OSStatus s =
            m.localizeControlCaptionString(str(keyword).get(), choice ? str(choice).get() : nullptr, nullptr, &out);
        return s == kNoErr ? u8(out.get()) : "status " + std::to_string(s);
    }

    std::string resolve(CKAVULCLocalizeManager& m, const std::string& text) {
        return u8(m.updateLocalizeString(str(text.c_str()).get()).get());
    }

    // The two-sided model: media 1 allows both inks, 2 one of them, 3 none.
    void useDoubleSideModel() {
        // ^2 and ^3 give empty names while this option is absent, so the model starts by adding
        // it.
        source.options["QARN_DSPr"] = {"Two-Sided", {{"0", "Off"}, {"1", "On"}}};
        source.options["QARN_Size"] = {"Size", {{"4", "A4"}, {"5", "Letter"}, {"9", "Photo"}}};
        source.allLists["QARN_Medi"] = {"1", "2", "3"};
        // Every medium starts with both inks. It is the constraints given by a test that rule
        // two-sided printing out for single pairs of medium and ink.
        for (const char* medium : {"1", "2", "3"})
            source.whatIf[std::string("QARN_Ink_|QARN_Medi=") + medium] = {"K", "C"};
        // The pages cover one outcome each: A4_1 and A4_2 share size code 4, Letter_1 fails its
        // range, Photo_1 allows only "0", and Odd_1 allows "1" but has no size code. Only A4 is
        // left to name.
        source.allLists["PageSize"] = {"A4_1", "A4_2", "Letter_1", "Photo_1", "Odd_1"};
        source.whatIf["QARN_DSPr|PageSize=A4_1"] = {"0", "1"};
        source.whatIf["QARN_DSPr|PageSize=A4_2"] = {"0", "1"};
        source.whatIfFailures["QARN_DSPr|PageSize=Letter_1"] = kParamErr;
        source.whatIf["QARN_DSPr|PageSize=Photo_1"] = {"0"};
        source.whatIf["QARN_DSPr|PageSize=Odd_1"] = {"0", "1"};
        source.pageSizeCodes = {{"A4_1", "4"}, {"A4_2", "4"}, {"Letter_1", "5"}, {"Photo_1", "9"}};
    }

    // Declared before the manager, so it is destroyed after it. The manager was given its address
    // and must not outlive it.
    DataManagerDouble source;
    cf::Ref<CKAVULCLocalizeManager*> made;
};

// ---- the caption chain ------------------------------------------------------

struct ChainCase {
    const char* name;
    const char* ppd;
    const char* plugin;
    const char* keyword;
    // Null asks for the caption of the option itself, not of one of its choices.
    const char* choice;
    const char* expected;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would bring in a second Test base.
class CaptionChain : public LocalizeManagerTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(CaptionChain, GivesTheFirstCaptionFound) {
    const auto& c = GetParam();
    auto& m = manager(c.ppd, c.plugin);
    EXPECT_EQ(caption(m, c.keyword, c.choice), c.expected);
}

// The order is dynamic rules, extend items, then the option's title or the choice's label, and
// last the option's own localize key. Dynamic rules are looked up in the PPD and then in the
// plug-in. Extend items are not: once the PPD has any for the option, here for choice 3, the
// plug-in's item for choice 2 is ignored and the label "Glossy" is used. Since the dynamic rules
// come first, choice 9 can have a caption although the option does not know it; without such a
// rule it fails with -50.
const ChainCase kChainCases[] = {
    {"PPDDynamicBeforePlugin", "*QARNDynamicLocalize QARN_Medi,2: \"|PPD caption\"\n",
     "*QARNDynamicLocalize QARN_Medi,2: \"|Plugin caption\"\n", "QARN_Medi", "2", "PPD caption"},
    {"PluginDynamicWithoutPPDRule", "", "*QARNDynamicLocalize QARN_Medi,2: \"|Plugin caption\"\n", "QARN_Medi", "2",
     "Plugin caption"},
    {"FirstLineWhoseConditionsHold", "",
     "*QARNDynamicLocalize QARN_Medi: \"*QARN_ColorMode Mono|Mono media\n*QARN_ColorMode Color|Colour media\n|Any\"\n",
     "QARN_Medi", nullptr, "Colour media"},
    {"OptionRuleIsNotAChoiceRule", "", "*QARNDynamicLocalize QARN_Medi: \"|Option caption\"\n", "QARN_Medi", "2",
     "Glossy"},
    {"ExtendItemWhenNoDynamicRule", "", "*QARNExtendItemInfo QARN_Medi,2: \"*QARN_ColorMode Color|Extended||\"\n",
     "QARN_Medi", "2", "Extended"},
    {"ExtendItemsOfOneSourceOnly", "*QARNExtendItemInfo QARN_Medi,3: \"|PPD extended||\"\n",
     "*QARNExtendItemInfo QARN_Medi,2: \"|Plugin extended||\"\n", "QARN_Medi", "2", "Glossy"},
    {"ExtendItemWithoutTextIsSkipped", "*QARNExtendItemInfo QARN_Medi,2: \"||*QARN_X 1|\"\n", "", "QARN_Medi", "2",
     "Glossy"},
    {"ChoiceLabel", "", "", "QARN_Medi", "2", "Glossy"},
    {"OptionTitle", "", "", "QARN_Medi", nullptr, "Media"},
    {"OptionLocalizeKeyWithoutTitle", "", "*QARNLocalizedString Caption/@@QARN_Bare: \"Bare caption\"\n", "QARN_Bare",
     nullptr, "Bare caption"},
    {"NoCaptionAnywhere", "", "", "QARN_Bare", nullptr, "<none>"},
    {"UnknownOptionTriesItsKey", "", "*QARNLocalizedString Caption/@@QARN_Nope: \"Nope caption\"\n", "QARN_Nope",
     "7", "Nope caption"},
    {"UnknownChoiceFails", "", "", "QARN_Medi", "9", "status -50"},
    {"DynamicCaptionBeforeUnknownChoice", "", "*QARNDynamicLocalize QARN_Medi,9: \"|Nine\"\n", "QARN_Medi", "9",
     "Nine"},
    {"AutoPriorityWithoutChoiceIsAnyOption", "", "*QARNDynamicLocalize QARN_APri: \"|Priority\"\n", "QARN_APri",
     nullptr, "Priority"},
};

INSTANTIATE_TEST_SUITE_P(Localize, CaptionChain, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The rule's first line needs Mono, while the current value is Color. The dictionary passed in
// makes that line hold; without one the current values count and the unconditional second line is
// taken.
TEST_F(LocalizeManagerTest, GivenConditionsReplaceTheCurrentValuesForDynamicCaptionsOnly) {
    auto& m = manager("", "*QARNDynamicLocalize QARN_Medi: \"*QARN_ColorMode Mono|Mono media\n|Any media\"\n");
    cf::Ref<CFStringRef> out;
    ASSERT_EQ(m.localizeControlCaptionString(str("QARN_Medi").get(), nullptr,
                                             dictionaryOf({{"QARN_ColorMode", "Mono"}}).get(), &out),
              kNoErr);
    EXPECT_EQ(u8(out.get()), "Mono media");
    EXPECT_EQ(caption(m, "QARN_Medi", nullptr), "Any media");
}

TEST_F(LocalizeManagerTest, ALabelThatIsALocalizeKeyResolves) {
    // A label is not final text: one that starts with @@ is looked up among the localized strings
    // before it is returned.
    source.options["QARN_Medi"].labels["2"] = "@@GlossyKey";
    auto& m = manager("", "*QARNLocalizedString Caption/@@GlossyKey: \"Glossy from key\"\n");
    EXPECT_EQ(caption(m, "QARN_Medi", "2"), "Glossy from key");
}

// ---- auto-priority captions ---------------------------------------------------

TEST_F(LocalizeManagerTest, AutoPriorityCaptionsComeFromThePluginPresetFirst) {
    // The order rule says which keyword each number of a preset belongs to, so "1,2" stands for
    // QARN_APri 1 with QARN_Medi 2. Both sources need it to have their presets matched.
    const char* order = "*QARNPresetKeywordOrder QARNAutoPreset: \"*QARN_APri *QARN_Medi\"\n";
    auto& m = manager(std::string(order) + "*QARNPreset QARNAutoPreset,1,2/PPD Auto Glossy: \"*QARN_X 1\"\n" +
                          "*QARNPreset QARNAutoPreset,1,3/PPD Auto Matte: \"*QARN_X 1\"\n",
                      std::string(order) + "*QARNPreset QARNAutoPreset,1,2/Auto Glossy: \"*QARN_X 1\"\n");
    // Both sources have a preset for priority 1 with the current medium 2, and the plug-in's is
    // taken. This is the reverse of the dynamic rules, where the PPD goes first.
    EXPECT_EQ(caption(m, "QARN_APri", "1"), "Auto Glossy");
    // With medium 3 the plug-in has no matching preset left, so the search goes on to the PPD.
    source.current["QARN_Medi"] = "3";
    EXPECT_EQ(caption(m, "QARN_APri", "1"), "PPD Auto Matte");
    // No matching preset in either source: no fallback to any label.
    source.options["QARN_APri"] = {"Priority", {{"2", "Two"}}};
    EXPECT_EQ(caption(m, "QARN_APri", "2"), "status -50");
}

// ---- tool hints ---------------------------------------------------------------

TEST_F(LocalizeManagerTest, ToolHintsOfOptionsAndChoices) {
    // The option has a tag in both sources and the PPD's is used. Choice 2 is tagged in the
    // plug-in only, so the search has to go on there.
    auto& m = manager(
        "*QARNHelpTag QARN_Medi/@@HelpMedia: \"\"\n*QARNLocalizedString Help/@@HelpMedia: \"About media\"\n",
        "*QARNHelpTag QARN_Medi/@@HelpPluginMedia: \"\"\n*QARNHelpTag QARN_Medi,2/@@HelpGlossy: \"\"\n"
        "*QARNLocalizedString Help/@@HelpGlossy: \"About glossy\"\n");
    // Choice 1 has no tag in either source. That is a success with no hint, not an error, and the
    // option's own hint does not stand in for it.
    struct Case {
        const char* choice;
        const char* expected;
    } cases[] = {{nullptr, "About media"}, {"2", "About glossy"}, {"1", "<none>"}};
    for (const auto& c : cases) {
        // A new reference for each case, so the hint of the case before cannot be taken for this
        // one's answer.
        cf::Ref<CFStringRef> hint;
        EXPECT_EQ(m.toolHintCaptionStringForOption(str("QARN_Medi").get(), c.choice ? str(c.choice).get() : nullptr,
                                                   &hint),
                  kNoErr);
        EXPECT_EQ(u8(hint.get()), c.expected) << (c.choice ? c.choice : "option");
    }
}

// ---- localize keys and placeholders ---------------------------------------------

struct StringCase {
    const char* name;
    const char* text;
    const char* expected;
};

class LocalizeString : public LocalizeManagerTest, public ::testing::WithParamInterface<StringCase> {};

TEST_P(LocalizeString, Resolves) {
    // The PPD text holds a placeholder itself, which shows the order of the two steps: the key is
    // replaced by its text first, and then ^0 in that text becomes the device ID.
    auto& m = manager("*QARNLocalizedString Text/@@Known: \"Known ^0 text\"\n",
                      "*QARNLocalizedString Text/@@Known: \"Plugin known\"\n"
                      "*QARNLocalizedString Text/@@PluginOnly: \"Plugin only\"\n");
    EXPECT_EQ(resolve(m, GetParam().text), GetParam().expected);
}

// An unknown key stays as it is, yet placeholders behind it are still filled, so "@@Unknown ^1"
// becomes "@@Unknown U1". Each placeholder is replaced once, which leaves the second ^0 in place.
// A mark without a known digit is ordinary text. Empty text stays empty and does not turn into
// none.
const StringCase kStringCases[] = {
    {"KeyOfThePPDFirst", "@@Known", "Known PX770 text"},
    {"KeyOfThePlugin", "@@PluginOnly", "Plugin only"},
    {"UnknownKeyStays", "@@Unknown ^1", "@@Unknown U1"},
    {"FirstOccurrenceOnly", "^0 and ^0", "PX770 and ^0"},
    {"TableOrder", "^1-^0", "U1-PX770"},
    {"MarkAlone", "^", "^"},
    {"EndsInMark", "ends^", "ends^"},
    {"UnknownPlaceholder", "^9 stays", "^9 stays"},
    {"Empty", "", ""},
    {"NoTwoSidedOptionEmptiesTheNames", "[^2][^3]", "[][]"},
};

INSTANTIATE_TEST_SUITE_P(Localize, LocalizeString, ::testing::ValuesIn(kStringCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizeManagerTest, AFailingPlaceholderValueGivesNone) {
    auto& m = manager("", "");
    // The double still hands out a device ID along with this status, so the result is none only
    // because the status is respected. Text without a placeholder is unaffected.
    source.deviceIDStatus = -43;
    EXPECT_EQ(resolve(m, "^0"), "<none>");
    EXPECT_EQ(resolve(m, "no placeholder"), "no placeholder");
    source.utilityInfo.reset();
    EXPECT_EQ(resolve(m, "^1"), "<none>");
}

// The manager is made but never given its data manager. The methods with a status then answer
// kParamErr, and those that return a string answer null.
TEST(LocalizeManager, WithoutDataManagerEveryAnswerFailsOrIsNone) {
    auto m = cf::make<CKAVULCLocalizeManager>();
    cf::Ref<CFStringRef> out;
    EXPECT_EQ(m->localizeControlCaptionString(str("QARN_Medi").get(), nullptr, nullptr, &out), kParamErr);
    EXPECT_EQ(m->toolHintCaptionStringForOption(str("QARN_Medi").get(), nullptr, &out), kParamErr);
    EXPECT_EQ(m->doubleSidePrintableMediaNames(&out), kParamErr);
    EXPECT_FALSE(m->updateLocalizeString(str("text").get()));
    EXPECT_FALSE(m->localizableStringFromAttributeDataType(str("@@Key").get()));
}

// ---- two-sided media and page names ---------------------------------------------

constexpr char kMediaConstraints[] =
    "*QARNUIConstraint: \"*QARN_Medi 2 *QARN_Ink_ K|*QARN_DSPr 1\"\n"
    "*QARNUIConstraint: \"*QARN_Medi 3 *QARN_Ink_ K|*QARN_DSPr 1\"\n"
    "*QARNUIConstraint: \"*QARN_Medi 3 *QARN_Ink_ C|*QARN_DSPr 1\"\n"
    // Three conditions never match a two-entry condition.
    "*QARNUIConstraint: \"*QARN_Medi 1 *QARN_Ink_ K *QARN_X 1|*QARN_DSPr 1\"\n";

// A medium is named if at least one of its inks is free of a constraint against QARN_DSPr 1.
// Medium 2 is blocked with K but not with C, so Glossy stays; medium 3 is blocked with both, so
// Matte goes. Medium 1 has both inks free and is still named once.
TEST_F(LocalizeManagerTest, MediaNamesListEachMediumOnceWhenAnInkAllowsTwoSides) {
    useDoubleSideModel();
    auto& m = manager("", kMediaConstraints);
    EXPECT_EQ(resolve(m, "Media: ^2."), "Media: Plain, Glossy.");
}

TEST_F(LocalizeManagerTest, ThePPDConstraintsCountOnlyWhenThePluginHasSome) {
    useDoubleSideModel();
    const char* ppdConstraints =
        "*QARNUIConstraint: \"*QARN_Medi 1 *QARN_Ink_ K|*QARN_DSPr 1\"\n"
        "*QARNUIConstraint: \"*QARN_Medi 1 *QARN_Ink_ C|*QARN_DSPr 1\"\n";
    // The PPD blocks both inks of medium 1, which removes Plain here, but only because the plug-in
    // has constraints too. With an empty plug-in text the PPD's are not applied and all three
    // media are named.
    EXPECT_EQ(resolve(manager(ppdConstraints, kMediaConstraints), "^2"), "Glossy");
    EXPECT_EQ(resolve(manager(ppdConstraints, ""), "^2"), "Plain, Glossy, Matte");
}

TEST_F(LocalizeManagerTest, MediaNamesFailWithTheirWhatIfRangeOrAllList) {
    useDoubleSideModel();
    auto& m = manager("", kMediaConstraints);
    source.whatIfFailures["QARN_Ink_|QARN_Medi=3"] = -108;
    cf::Ref<CFStringRef> names;
    // One medium whose ink range fails makes the whole list fail, and its status comes back
    // unchanged. Page names differ: they leave out the entry that failed.
    EXPECT_EQ(m.doubleSidePrintableMediaNames(&names), -108);
    EXPECT_EQ(resolve(m, "^2"), "<none>");
    source.allLists.erase("QARN_Medi");
    // Without the list of media there is no medium to ask about, so the earlier -108 gives way to
    // kParamErr.
    EXPECT_EQ(m.doubleSidePrintableMediaNames(&names), kParamErr);
}

TEST_F(LocalizeManagerTest, PageNamesTakeEachSizeCodeOnceAndSkipWhatFails) {
    useDoubleSideModel();
    auto& m = manager("", "");
    // A4 twice by source; Letter's range fails; Photo has no "1"; Odd has no code.
    EXPECT_EQ(resolve(m, "Pages: ^3"), "Pages: A4");
    // Single pages may drop out, but a missing page list fails the placeholder and so the whole
    // text.
    source.allLists.erase("PageSize");
    EXPECT_EQ(resolve(m, "Pages: ^3"), "<none>");
}

TEST_F(LocalizeManagerTest, JoiningNeedsACaptionForEveryChoice) {
    auto& m = manager("", "");
    cf::Ref<CFStringRef> joined;
    EXPECT_EQ(m.connectLocalizedStringForOption(str("QARN_Medi").get(), arrayOf({"1", "3"}).get(), str(" / ").get(),
                                                &joined),
              kNoErr);
    EXPECT_EQ(u8(joined.get()), "Plain / Matte");
    // No choices is a success with empty text, and it replaces the result of the join before.
    EXPECT_EQ(m.connectLocalizedStringForOption(str("QARN_Medi").get(), arrayOf({}).get(), str(", ").get(), &joined),
              kNoErr);
    EXPECT_EQ(u8(joined.get()), "");
    // Choice 9 has no label, so the join fails as a whole instead of returning "Plain" alone.
    EXPECT_EQ(m.connectLocalizedStringForOption(str("QARN_Medi").get(), arrayOf({"1", "9"}).get(), str(", ").get(),
                                                &joined),
              kParamErr);
}

// ---- the nesting bound ------------------------------------------------------------

TEST_F(LocalizeManagerTest, AMediumCaptionHoldingPageNamesResolvesTwoLevelsDeep) {
    useDoubleSideModel();
    // Resolving ^2 asks for this label, which in turn needs ^3, so placeholders must be filled
    // inside captions and not just in the outer text.
    source.options["QARN_Medi"].labels["2"] = "Glossy (^3)";
    auto& m = manager("", kMediaConstraints);
    EXPECT_EQ(resolve(m, "^2"), "Plain, Glossy (A4)");
}

TEST_F(LocalizeManagerTest, AMediumCaptionHoldingMediaNamesEndsAtTheBound) {
    useDoubleSideModel();
    // The label asks for the list it is part of, which would never end without the nesting bound.
    source.options["QARN_Medi"].labels["2"] = "Glossy ^2";
    // Without any other caption of the medium the innermost join fails,
    // and with it every level above.
    EXPECT_EQ(resolve(manager("", kMediaConstraints), "^2"), "<none>");
    // The dynamic caption is found before the label is read, so the ^2 in the label is never
    // reached and there is no nesting at all.
    EXPECT_EQ(resolve(manager("*QARNDynamicLocalize QARN_Medi,2: \"|Glossy\"\n", kMediaConstraints), "^2"),
              "Plain, Glossy");

    // With the option's own key the innermost level falls back to it.
    auto& m = manager("", std::string(kMediaConstraints) + "*QARNLocalizedString Caption/@@QARN_Medi: \"Media\"\n");
    // Built from the inside out: at the bound medium 2 is called "Media", and each level above
    // puts "Plain, Glossy " in front. A bound of 3 would give "Plain, Glossy Plain, Glossy Plain,
    // Media". Using the constant keeps the test valid when the bound changes.
    std::string expected = "Plain, Media";
    for (int level = 1; level < localize_manager::kMaxPlaceholderNesting; ++level)
        expected = "Plain, Glossy " + expected;
    EXPECT_EQ(resolve(m, "^2"), expected);
    // The bound is released after each answer.
    EXPECT_EQ(resolve(m, "^2"), expected);
}

}  // namespace
