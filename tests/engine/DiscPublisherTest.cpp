// The disc publisher's utility preferences on a disc publisher made from
// the sample: the defaults they give the publishing options, the supply
// stacker's auto item, the disc type name in the supply stacker's captions
// and the dictionary clients read; set up with the engine's own ties.
#include "engine/UpdateTestSupport.hpp"

#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCClientInfo.hpp"
#include "resources/CKAVULRKFPreferenceManager.hpp"

#include "tests/harness/DiscPublisherPPD.hpp"
#include "tests/harness/TestNames.hpp"

#include <map>

using namespace update_test;
using Pairs = std::vector<std::pair<std::string, std::string>>;

namespace {

// The cases with this model name expect QARN_SuS4 to keep its default "1" and stacker captions to
// come back with their placeholders unfilled.
constexpr char kWithoutPublishMode[] = "Zanvo VM-42QTPRN";
// These are the keywords that defaults() reads. They must match the keys of kPPDDefaults, because
// the two maps are compared whole: a keyword added to one list alone fails the UtilityDefaults
// cases.
const std::vector<std::string> kPublishingOptions = {"QARN_PubM", "QARN_DiT1", "QARN_DiT2",
                                                     "QARN_OuS3", "QARN_SuS4", "QARN_DiTy"};
// The publishing options' defaults in the disc publisher's PPD.
const std::map<std::string, std::string> kPPDDefaults = {{"QARN_PubM", "1"}, {"QARN_DiT1", "13"},
                                                         {"QARN_DiT2", "13"}, {"QARN_OuS3", "1"},
                                                         {"QARN_SuS4", "1"}, {"QARN_DiTy", "13"}};

// Fixture that rewrites the sample's PPD into a disc publisher's and then sets up the engine on
// it. Tests call makeDiscPublisher() before setUpEngine(), so that the set-up finds the changed
// file; without that call the engine runs on the plain sample.
class DiscPublisher : public UpdateEngine {
protected:
    // Takes the text of the current PPD and writes the disc publisher's version of it. With an
    // empty utility list the manager's dictionary is expected to be empty too, as the two "None"
    // cases show.
    void makeDiscPublisher(const cdmtest::PPDAttributes& utility, const std::string& modelName = {}) {
        write("ZanvoPixelJet770.ppd", cdmtest::discPublisherPPD(readText(ppdPath()), utility, modelName));
    }
    cf::Ref<CKAVULCDataManager*> setUpEngine(std::int32_t kind, OSStatus& status) {
        return setUpWith(kind, CKAVULCDataManagerServices::production(), CKAVULCDataManagerUpdateRules::production(),
                         status);
    }
    // The status starts as kParamErr, so a set-up that never writes it fails the check instead of
    // passing by accident. The check is an EXPECT because an ASSERT returns without a value and
    // does not compile in a function that returns one.
    cf::Ref<CKAVULCDataManager*> setUpEngine(std::int32_t kind = kCKAVULCClientInfoPDE) {
        OSStatus status = kParamErr;
        auto dm = setUpEngine(kind, status);
        EXPECT_EQ(status, kNoErr) << "set-up";
        return dm;
    }
    // A missing option answers "<no option>", so it shows up as a readable difference in the
    // compared maps rather than as a null pointer being followed.
    static std::string defaultOf(const DM& dm, const std::string& keyword) {
        CKAVULCPPDOption* option = dm->ppdOptionManager()->ppdOptionForKeyword(str(keyword).get());
        return option ? text(option->defaultChoice()) : "<no option>";
    }
    static std::map<std::string, std::string> defaults(const DM& dm) {
        std::map<std::string, std::string> out;
        for (const auto& keyword : kPublishingOptions) out[keyword] = defaultOf(dm, keyword);
        return out;
    }
    // Turns the dictionary that clients read into a plain map, so a whole set of preferences can
    // be compared at once. Numbers are read as 32-bit values and widened to match the type the
    // cases use.
    static std::map<std::string, std::int64_t> preferences(CKAVULRKFPreferenceManager& manager) {
        std::map<std::string, std::int64_t> out;
        const cf::Ref<CFDictionaryRef> dictionary = manager.preferencesInDisctinoaryFormat(nullptr);
        for (const cf::Entry& entry : cf::entries(dictionary.get())) {
            std::int32_t value = 0;
            EXPECT_TRUE(cf::is<CFNumberRef>(entry.value));
            CFNumberGetValue(static_cast<CFNumberRef>(entry.value), kCFNumberSInt32Type, &value);
            out[text(cf::as<CFStringRef>(entry.key))] = value;
        }
        return out;
    }
};

// A case lists its changes to the options, but its preferences in full: "changed" is laid over
// kPPDDefaults, while "preferences" is compared with the manager's dictionary as it stands, so a
// preference left out there is a failure.
struct DefaultsCase {
    const char* name;
    cdmtest::PPDAttributes utility;
    std::string modelName;
    std::map<std::string, std::string> changed;  // over the PPD's defaults
    std::map<std::string, std::int64_t> preferences;
};

class UtilityDefaults : public DiscPublisher, public ::testing::WithParamInterface<DefaultsCase> {};

TEST_P(UtilityDefaults, BecomeThePublishingOptionsDefaults) {
    const DefaultsCase& c = GetParam();
    makeDiscPublisher(c.utility, c.modelName);
    auto dm = setUpEngine();
    // The preference manager exists just for this kind of driver (SampleIsNoDiscPublisher gets
    // null), so both facts are asserted before the pointer is used.
    ASSERT_TRUE(dm->isKolbrinDriver());
    CKAVULRKFPreferenceManager* manager = dm->rkfPreferenceManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->publishModeDidLoadCorrectly());
    // Starts from the PPD's defaults and overwrites what the case names. For "Stacker3ZeroSetsIt"
    // that leaves QARN_DiT1 at "13" and turns QARN_OuS3 and QARN_SuS4 into "0". Options a case
    // does not name are thereby checked to be untouched.
    std::map<std::string, std::string> expected = kPPDDefaults;
    for (const auto& [keyword, choice] : c.changed) expected[keyword] = choice;
    EXPECT_EQ(defaults(dm), expected);
    EXPECT_EQ(preferences(*manager), c.preferences);
}

// QARN_DiTy follows stacker 1, not stacker 2: settings 12 and 11 give "12". With publish mode,
// QARN_SuS4 stays "1" for two stackers at 11, but becomes "0" for 11 and 12, for two at 10 or 20,
// and with no settings at all. A ulStacker3Setting of 2 reaches the dictionary but leaves
// QARN_OuS3 at "1", and ulDPType changes no option listed here. Text is read as a leading number:
// " 12 discs" gives 12, "batch" gives 0.
INSTANTIATE_TEST_SUITE_P(
    DiscPublisher, UtilityDefaults,
    ::testing::Values(
        DefaultsCase{"NoneWithPublishMode", {}, {}, {{"QARN_SuS4", "0"}}, {}},
        DefaultsCase{"NoneWithoutPublishMode", {}, kWithoutPublishMode, {}, {}},
        DefaultsCase{"AllFive",
                     {{"ulPubMode", "2"},
                      {"ulDPType", "7"},
                      {"ulStacker1Setting", "12"},
                      {"ulStacker2Setting", "11"},
                      {"ulStacker3Setting", "0"}},
                     {},
                     {{"QARN_PubM", "2"}, {"QARN_DiT1", "12"}, {"QARN_DiT2", "11"}, {"QARN_OuS3", "0"},
                      {"QARN_SuS4", "0"}, {"QARN_DiTy", "12"}},
                     {{"ulPubMode", 2}, {"ulDPType", 7}, {"ulStacker1Setting", 12}, {"ulStacker2Setting", 11},
                      {"ulStacker3Setting", 0}}},
        DefaultsCase{"Stacker3TwoLeavesItsOutput",
                     {{"ulStacker3Setting", "2"}},
                     {},
                     {{"QARN_SuS4", "0"}},
                     {{"ulStacker3Setting", 2}}},
        DefaultsCase{"Stacker3ZeroSetsIt",
                     {{"ulStacker3Setting", "0"}},
                     {},
                     {{"QARN_OuS3", "0"}, {"QARN_SuS4", "0"}},
                     {{"ulStacker3Setting", 0}}},
        DefaultsCase{"EqualAutoStackers",
                     {{"ulStacker1Setting", "11"}, {"ulStacker2Setting", "11"}},
                     {},
                     {{"QARN_DiT1", "11"}, {"QARN_DiT2", "11"}, {"QARN_DiTy", "11"}, {"QARN_SuS4", "1"}},
                     {{"ulStacker1Setting", 11}, {"ulStacker2Setting", 11}}},
        DefaultsCase{"EqualAutoStackersWithoutPublishMode",
                     {{"ulStacker1Setting", "11"}, {"ulStacker2Setting", "11"}},
                     kWithoutPublishMode,
                     {{"QARN_DiT1", "11"}, {"QARN_DiT2", "11"}, {"QARN_DiTy", "11"}},
                     {{"ulStacker1Setting", 11}, {"ulStacker2Setting", 11}}},
        DefaultsCase{"DifferentStackers",
                     {{"ulStacker1Setting", "11"}, {"ulStacker2Setting", "12"}},
                     {},
                     {{"QARN_DiT1", "11"}, {"QARN_DiT2", "12"}, {"QARN_DiTy", "11"}, {"QARN_SuS4", "0"}},
                     {{"ulStacker1Setting", 11}, {"ulStacker2Setting", 12}}},
        DefaultsCase{"StackersAboveTheRange",
                     {{"ulStacker1Setting", "20"}, {"ulStacker2Setting", "20"}},
                     {},
                     {{"QARN_DiT1", "20"}, {"QARN_DiT2", "20"}, {"QARN_DiTy", "20"}, {"QARN_SuS4", "0"}},
                     {{"ulStacker1Setting", 20}, {"ulStacker2Setting", 20}}},
        DefaultsCase{"StackersBelowTheRange",
                     {{"ulStacker1Setting", "10"}, {"ulStacker2Setting", "10"}},
                     {},
                     {{"QARN_DiT1", "10"}, {"QARN_DiT2", "10"}, {"QARN_DiTy", "10"}, {"QARN_SuS4", "0"}},
                     {{"ulStacker1Setting", 10}, {"ulStacker2Setting", 10}}},
        DefaultsCase{"ValueWithoutDigitsReadsZero",
                     {{"ulPubMode", "batch"}, {"ulStacker1Setting", " 12 discs"}},
                     {},
                     {{"QARN_PubM", "0"}, {"QARN_DiT1", "12"}, {"QARN_DiTy", "12"}, {"QARN_SuS4", "0"}},
                     {{"ulPubMode", 0}, {"ulStacker1Setting", 12}}}),
    cdmtest::NameBy<&DefaultsCase::name>{});

TEST_F(DiscPublisher, SampleIsNoDiscPublisher) {
    auto dm = setUpEngine();
    EXPECT_FALSE(dm->isKolbrinDriver());
    EXPECT_EQ(dm->rkfPreferenceManager(), nullptr);
}

// The print dialog's values were seeded before the preferences ran, so they
// keep the PPD's defaults; an opener copy builds the preferences before its
// value store and so starts from them.
TEST_F(DiscPublisher, NewDefaultsSeedOnlyAnOpenerCopy) {
    // Both settings differ from the PPD's defaults, 11 against "13" and 0 against "1", so the
    // checks below can tell which of the two a value was seeded from.
    makeDiscPublisher({{"ulStacker1Setting", "11"}, {"ulPubMode", "0"}});
    auto dm = setUpEngine();
    // The option's default has already moved to "11" while the stored value is still "13":
    // changing a default does not change a value that is already stored.
    EXPECT_EQ(defaultOf(dm, "QARN_DiT1"), "11");
    EXPECT_EQ(value(dm, "QARN_DiT1"), "13");
    EXPECT_EQ(value(dm, "QARN_PubM"), "1");

    // The copy gets its own system with the opener's client kind. It is passed by address and
    // declared before the copy, so it is destroyed after it.
    TestSystem copySystem(kCKAVULCClientInfoOpener);
    OSStatus status = kParamErr;
    auto copy = CKAVULCDataManager::initWithDataManager(dm.get(), &copySystem, &status);
    ASSERT_EQ(status, kNoErr);
    ASSERT_NE(copy->rkfPreferenceManager(), nullptr);
    // The copy builds a manager of its own instead of sharing the source's. The last check shows
    // that both nevertheless hold the same preferences.
    EXPECT_NE(copy->rkfPreferenceManager(), dm->rkfPreferenceManager());
    EXPECT_EQ(value(copy, "QARN_DiT1"), "11");
    EXPECT_EQ(value(copy, "QARN_PubM"), "0");
    EXPECT_EQ(preferences(*copy->rkfPreferenceManager()), preferences(*dm->rkfPreferenceManager()));
}

// One caption request: the stored values to start from, the option and choice the caption belongs
// to, and the text before and after the disc type name is filled in.
struct CaptionCase {
    const char* name;
    std::string modelName;
    Pairs current;  // stored as they stand
    const char* keyword;
    const char* choice;
    const char* caption;
    const char* expected;
};

class SupplyStackerCaptions : public DiscPublisher, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(SupplyStackerCaptions, NameTheDiscType) {
    const CaptionCase& c = GetParam();
    // No utility preferences are given, so the disc types come from the case's "current" values,
    // or from the PPD's defaults where the case stores none.
    makeDiscPublisher({}, c.modelName);
    auto dm = setUpEngine();
    CKAVULRKFPreferenceManager* manager = dm->rkfPreferenceManager();
    ASSERT_NE(manager, nullptr);
    // Values go in one by one in the order listed. A failed store stops the test here, since a
    // caption built from other values would say nothing about the case.
    for (const auto& [keyword, choice] : c.current)
        ASSERT_EQ(dm->setDataValueToDataManager(str(choice).get(), str(keyword).get()), kNoErr);
    cf::Ref<CFStringRef> caption;
    ASSERT_EQ(manager->proofControlCaptionStringForKolbrin(str(c.keyword).get(), str(c.choice).get(),
                                                          str(c.caption).get(), caption),
              kNoErr);
    EXPECT_EQ(text(caption), c.expected);
}

// Both placeholders receive the same disc type name. When the stacker has no type to name they
// become empty text, which gives "Stacker ( from )".
constexpr char kStackerCaption[] = "Stacker (%@ from %@)";

// Type 11 reads "CD-R Printable" and 12 "DVD-R Printable". Stacker 1 in mode 0 and stacker 3 in
// mode 1 show QARN_DiT1; stacker 2 in mode 2 shows QARN_DiT2. Stacker 3 in mode 2 has a name when
// both types agree, 12 and 12, and none for 11 and 12. A choice such as "manual" also gives empty
// names. For an option other than QARN_SuSt, or without publish mode, the caption returns
// unchanged, placeholders included.
INSTANTIATE_TEST_SUITE_P(
    DiscPublisher, SupplyStackerCaptions,
    ::testing::Values(
        CaptionCase{"Mode0Stacker1", {}, {{"QARN_PubM", "0"}, {"QARN_DiT1", "11"}}, "QARN_SuSt", "1",
                    kStackerCaption, "Stacker (CD-R Printable from CD-R Printable)"},
        CaptionCase{"Mode0Stacker2", {}, {{"QARN_PubM", "0"}}, "QARN_SuSt", "2", kStackerCaption,
                    "Stacker ( from )"},
        CaptionCase{"Mode1Stacker3", {}, {{"QARN_PubM", "1"}, {"QARN_DiT1", "12"}}, "QARN_SuSt", "3",
                    kStackerCaption, "Stacker (DVD-R Printable from DVD-R Printable)"},
        CaptionCase{"Mode1Stacker1", {}, {{"QARN_PubM", "1"}}, "QARN_SuSt", "1", kStackerCaption,
                    "Stacker ( from )"},
        CaptionCase{"Mode2Stacker2", {}, {{"QARN_PubM", "2"}, {"QARN_DiT2", "11"}}, "QARN_SuSt", "2",
                    kStackerCaption, "Stacker (CD-R Printable from CD-R Printable)"},
        CaptionCase{"Mode2Stacker3SameTypes", {}, {{"QARN_PubM", "2"}, {"QARN_DiT1", "12"}, {"QARN_DiT2", "12"}},
                    "QARN_SuSt", "3", kStackerCaption, "Stacker (DVD-R Printable from DVD-R Printable)"},
        CaptionCase{"Mode2Stacker3DifferentTypes",
                    {},
                    {{"QARN_PubM", "2"}, {"QARN_DiT1", "11"}, {"QARN_DiT2", "12"}},
                    "QARN_SuSt", "3", kStackerCaption, "Stacker ( from )"},
        CaptionCase{"ChoiceThatIsNoNumber", {}, {{"QARN_PubM", "0"}}, "QARN_SuSt", "manual", kStackerCaption,
                    "Stacker ( from )"},
        CaptionCase{"WithoutPlaceholder", {}, {{"QARN_PubM", "0"}}, "QARN_SuSt", "1", "Stacker 1", "Stacker 1"},
        CaptionCase{"AnotherOption", {}, {{"QARN_PubM", "0"}}, "QARN_DiT1", "1", kStackerCaption, kStackerCaption},
        CaptionCase{"WithoutPublishMode", kWithoutPublishMode, {{"QARN_PubM", "0"}}, "QARN_SuSt", "1",
                    kStackerCaption, kStackerCaption}),
    cdmtest::NameBy<&CaptionCase::name>{});

}  // namespace
