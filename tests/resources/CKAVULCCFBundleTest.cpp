// Bundles as folders: resources by name, type, folder and localisation,
// string tables, the information dictionary, the identifier registry and
// the wrapper's behaviour on a missing bundle.
#include "resources/CKAVULCCFBundle.hpp"

#include "resources/TestSupport.hpp"

#include <PrintCore/PrintCore.h>

#include <gtest/gtest.h>

using testsupport::fixtureBundle;
using testsupport::openBundle;
using testsupport::ScopedEnvironment;
using testsupport::str;

namespace {

// The path below the fixture folder of a found resource; "" for none.
std::string relative(cf::Ref<CFURLRef> url) {
    // The URL is taken by value as an owned reference, so callers adopt what a Copy function
    // returned and retain what they merely borrowed.
    if (!url) return "";
    std::string path = cf::utf8(cf::adopt(CFURLCopyFileSystemPath(url.get(), kCFURLPOSIXPathStyle)).get());
    std::string base = fixtureBundle("Sample.bundle/");
    // Searching from position 0 only makes this a test for a prefix. A path outside Sample.bundle
    // comes back whole, which the test of Plain.bundle relies on.
    return path.rfind(base, 0) == 0 ? path.substr(base.size()) : path;
}

struct LookupCase {
    // Becomes part of the test's name, so it must be unique and consist of letters and digits.
    const char* label;
    const char* name;
    // Null means that no type is given, in which case the name may carry the extension itself. A
    // null folder likewise searches without a subfolder.
    const char* type;
    const char* folder;
    const char* localization;  // "-" for the look-up without a localisation
    const char* expected;      // below the bundle folder; "" for none
};

class BundleLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(BundleLookup, FindsWhatTheBundleHolds) {
    // Fixes the user's languages so that the expected localisation does not depend on the machine
    // that runs the test.
    ScopedEnvironment languages("CDM_LANGUAGES", std::string("en"));
    auto bundle = openBundle(fixtureBundle("Sample.bundle"));
    ASSERT_TRUE(bundle);
    const LookupCase& c = GetParam();
    auto name = str(c.name);
    // Without a type this is an empty reference, whose get() hands null to the bundle function.
    auto type = c.type ? str(c.type) : nullptr;
    auto folder = c.folder ? str(c.folder) : nullptr;
    cf::Ref<CFURLRef> url;
    // Converted to a string because comparing the two pointers would compare addresses and not
    // text.
    if (std::string(c.localization) == "-") {
        url = cf::adopt(CFBundleCopyResourceURL(bundle.get(), name.get(), type.get(), folder.get()));
    } else {
        url = cf::adopt(CFBundleCopyResourceURLForLocalization(bundle.get(), name.get(), type.get(), folder.get(),
                                                               str(c.localization).get()));
    }
    EXPECT_EQ(relative(url), c.expected);
}

// The rows cover names and types, subfolders, localisations, and names with path steps.
// JapaneseOnly is not found because the user's only language is English, and Table asked for in
// "ja" shows that an explicit localisation does not fall back to the unlocalised file. The rows
// with ".." or "/" expect nothing, so no part of a look-up can lead out of its place in the
// bundle.
INSTANTIATE_TEST_SUITE_P(
    Sample, BundleLookup,
    ::testing::Values(
        LookupCase{"NameAndType", "Table", "plist", nullptr, "-", "Resources/Table.plist"},
        LookupCase{"TypeWithDot", "Table", ".plist", nullptr, "-", "Resources/Table.plist"},
        LookupCase{"NameWithExtension", "Table.plist", nullptr, nullptr, "-", "Resources/Table.plist"},
        LookupCase{"WrongType", "Table", "xml", nullptr, "-", ""},
        LookupCase{"Missing", "Nothing", "plist", nullptr, "-", ""},
        LookupCase{"SubFolder", "Sizes", "plist", "Papers", "-", "Resources/Papers/Sizes.plist"},
        LookupCase{"NotInSubFolder", "Table", "plist", "Papers", "-", ""},
        LookupCase{"UnlocalisedFirst", "Shared", "txt", nullptr, "-", "Resources/Shared.txt"},
        LookupCase{"PreferredLocalisation", "Greeting", "txt", nullptr, "-", "Resources/en.lproj/Greeting.txt"},
        LookupCase{"OnlyInAnotherLocalisation", "JapaneseOnly", "txt", nullptr, "-", ""},
        LookupCase{"ForLocalisationByCode", "Greeting", "txt", nullptr, "ja", "Resources/Japanese.lproj/Greeting.txt"},
        LookupCase{"ForLocalisationByName", "Greeting", "txt", nullptr, "Japanese",
                   "Resources/Japanese.lproj/Greeting.txt"},
        LookupCase{"ForLocalisationOnlyThere", "Table", "plist", nullptr, "ja", ""},
        LookupCase{"UnknownLocalisation", "Greeting", "txt", nullptr, "fr", ""},
        LookupCase{"DotDotName", "..", "plist", nullptr, "-", ""},
        LookupCase{"SlashInName", "Papers/Sizes", "plist", nullptr, "-", ""},
        LookupCase{"DotDotFolder", "Info", "plist", "../..", "-", ""},
        LookupCase{"DotDotLocalisation", "Greeting", "txt", nullptr, "..", ""},
        LookupCase{"SlashInType", "Table", "plist/x", nullptr, "-", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Bundle, PreferredLocalisationFollowsTheUserLanguages) {
    // The first language has to be matched twice over: its region is dropped and "ja" is taken for
    // the folder Japanese.lproj, whose name is the old word and not the code.
    ScopedEnvironment languages("CDM_LANGUAGES", std::string("ja-JP,en"));
    auto bundle = openBundle(fixtureBundle("Sample.bundle"));
    auto url = cf::adopt(CFBundleCopyResourceURL(bundle.get(), CFSTR("Greeting"), CFSTR("txt"), nullptr));
    EXPECT_EQ(relative(std::move(url)), "Resources/Japanese.lproj/Greeting.txt");
    auto localizations = cf::adopt(CFBundleCopyBundleLocalizations(bundle.get()));
    ASSERT_EQ(cf::count(localizations.get()), 2);
    // Localisations are reported by their folder names, hence "Japanese" and not "ja".
    EXPECT_EQ(cf::utf8(cf::at<CFStringRef>(localizations.get(), 0)), "Japanese");
    EXPECT_EQ(cf::utf8(cf::at<CFStringRef>(localizations.get(), 1)), "en");
}

TEST(Bundle, AllResourcesOfATypeInAFolder) {
    auto bundle = openBundle(fixtureBundle("Sample.bundle"));
    auto urls = cf::adopt(CFBundleCopyResourceURLsOfType(bundle.get(), CFSTR("plist"), CFSTR("Papers")));
    ASSERT_EQ(cf::count(urls.get()), 2);
    // The array still owns the URL, so it is retained before the helper takes it over.
    EXPECT_EQ(relative(cf::retain(static_cast<CFURLRef>(CFArrayGetValueAtIndex(urls.get(), 0)))),
              "Resources/Papers/Extra.plist");
    auto none = cf::adopt(CFBundleCopyResourceURLsOfType(bundle.get(), CFSTR("plist"), CFSTR("../Papers")));
    EXPECT_EQ(cf::count(none.get()), 0);
}

TEST(Bundle, LocalizedStringsFromNamedAndDefaultTables) {
    auto bundle = openBundle(fixtureBundle("Sample.bundle"));
    // Entries of the fixture differ from their keys, so an answer equal to the key means that
    // nothing was found. That happens for a missing key, a missing table and a table name with a
    // path step.
    auto text = [&](const char* key, CFStringRef table) {
        return cf::utf8(cf::adopt(CFBundleCopyLocalizedString(bundle.get(), str(key).get(), CFSTR(""), table)).get());
    };
    EXPECT_EQ(text("Hello", nullptr), "Hello from the default table");
    EXPECT_EQ(text("Hello", CFSTR("")), "Hello from the default table");
    EXPECT_EQ(text("Hello", CFSTR("ja_Localizable")), "Konnichiwa");
    EXPECT_EQ(text("Missing", CFSTR("ja_Localizable")), "Missing");
    EXPECT_EQ(text("Hello", CFSTR("fr_Localizable")), "Hello");
    EXPECT_EQ(text("Hello", CFSTR("../ja_Localizable")), "Hello");
}

TEST(Bundle, InformationDictionaryAndIdentifierRegistry) {
    // Nothing may hold the sample bundle at this point, so each test has to release the bundles it
    // opens.
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.zanvo.tests.Sample")), nullptr);
    {
        auto bundle = openBundle(fixtureBundle("Sample.bundle"));
        EXPECT_EQ(cf::utf8(CFBundleGetIdentifier(bundle.get())), "com.zanvo.tests.Sample");
        EXPECT_EQ(cf::utf8(cf::as<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(bundle.get(), kCFBundleVersionKey))),
                  "2.5");
        // The registry returns the very object that is open, not a second one for the same folder.
        EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.zanvo.tests.Sample")), bundle.get());
    }
    // The registry must not keep a bundle alive: once the last reference went with the block
    // above, the identifier is unknown again.
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("com.zanvo.tests.Sample")), nullptr);
    EXPECT_EQ(CFBundleGetBundleWithIdentifier(CFSTR("")), nullptr);
}

TEST(Bundle, PrintingFrameworkIsKnownByIdentifierAndExportsItsFunctions) {
    // The registry knows the framework of a library the process has loaded.
    PMPrintSession session = nullptr;
    ASSERT_EQ(PMCreateSession(&session), kPMNoError);
    // The create call handed over a reference, and the session itself is not needed any further.
    PMRelease(session);
    // A Get function lends its result, so the bundle is neither adopted nor released here.
    CFBundleRef printing = CFBundleGetBundleWithIdentifier(CFSTR("com.apple.print.framework.PrintCore"));
    ASSERT_NE(printing, nullptr);
    EXPECT_NE(CFBundleGetFunctionPointerForName(printing, CFSTR("PMPrinterCreatePaperInfoListForMenu")), nullptr);
    EXPECT_EQ(CFBundleGetFunctionPointerForName(printing, CFSTR("NoSuchFunction")), nullptr);
}

TEST(Bundle, FolderWithoutTheLayoutIsABundleWithNothingInIt) {
    // A folder is enough to make a bundle, even without an information file; the checks below show
    // each question about it answered with nothing instead of a failure.
    auto bundle = openBundle(fixtureBundle("Plain.bundle"));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(cf::count(CFBundleGetInfoDictionary(bundle.get())), 0);
    EXPECT_EQ(CFBundleGetIdentifier(bundle.get()), nullptr);
    EXPECT_EQ(CFBundleCopyBundleLocalizations(bundle.get()), nullptr);
    EXPECT_EQ(CFBundleCopyExecutableURL(bundle.get()), nullptr);
    EXPECT_FALSE(CFBundleLoadExecutable(bundle.get()));
    // Without a Resources folder the file is looked for in the bundle folder itself. The full path
    // is expected because relative() shortens only paths below Sample.bundle.
    EXPECT_EQ(relative(cf::adopt(CFBundleCopyResourceURL(bundle.get(), CFSTR("Readme"), CFSTR("txt"), nullptr))),
              fixtureBundle("Plain.bundle/Readme.txt"));
    // The path exists but is a file, and that gives no bundle, just like a path that does not
    // exist.
    EXPECT_FALSE(openBundle(fixtureBundle("Sample.bundle/Info.plist")));
    EXPECT_FALSE(openBundle(fixtureBundle("NoSuch.bundle")));
}

TEST(Locale, CanonicalIdentifiers) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The rows show the encoding suffix dropped, old language names turned into codes, hyphens
    // into underscores, and the case set by part: language small, script with one capital, region
    // in capitals. A region may also be a number, as in es_419, and the locale "C" counts as
    // English.
    for (const Case& c : {Case{"en-US", "en_US"}, Case{"en_US.UTF-8", "en_US"}, Case{"Japanese", "ja"},
                          Case{"English", "en"}, Case{"ja", "ja"}, Case{"zh-hant-tw", "zh_Hant_TW"},
                          Case{"FR-ca", "fr_CA"}, Case{"es-419", "es_419"}, Case{"C", "en"}}) {
        auto canonical = cf::adopt(CFLocaleCreateCanonicalLocaleIdentifierFromString(nullptr, str(c.in).get()));
        EXPECT_EQ(cf::utf8(canonical.get()), c.out) << c.in;
    }
    EXPECT_EQ(CFLocaleCreateCanonicalLocaleIdentifierFromString(nullptr, CFSTR("")), nullptr);
    // A word that is not a known language name is refused with null and not passed through
    // unchanged.
    EXPECT_EQ(CFLocaleCreateCanonicalLocaleIdentifierFromString(nullptr, CFSTR("Klingonese")), nullptr);
    EXPECT_EQ(CFLocaleCreateCanonicalLocaleIdentifierFromString(nullptr, nullptr), nullptr);
}

// ---- the wrapper -------------------------------------------------------------

TEST(CFBundleWrapper, MissingFolderGivesAWrapperThatHoldsNothing) {
    auto wrapper = CKAVULCCFBundle::bundleWithPath(str(fixtureBundle("NoSuch.bundle")).get());
    // The wrapper exists even though the folder does not, so callers must ask cfBundleRef() and
    // not the wrapper itself whether there is a bundle.
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->cfBundleRef(), nullptr);
    EXPECT_FALSE(wrapper->isLoaded());
    EXPECT_FALSE(wrapper->load());
    // Unloading must do no harm when nothing was loaded; the test passes this line simply by
    // getting beyond it.
    wrapper->unload();
    EXPECT_EQ(wrapper->functionPointerForName(CFSTR("KTLSupportExtension")), nullptr);
    EXPECT_EQ(wrapper->dataPointerForName(CFSTR("anything")), nullptr);
    EXPECT_FALSE(wrapper->nsBundle());
    // A null path, unlike a missing folder, gives no wrapper at all.
    EXPECT_FALSE(CKAVULCCFBundle::bundleWithPath(nullptr));
    EXPECT_EQ(CKAVULCCFBundle::bundleWithIdentifier(CFSTR("com.zanvo.tests.Unknown"))->cfBundleRef(), nullptr);
}

TEST(CFBundleWrapper, AttachingGivesUpTheFormerBundle) {
    auto first = openBundle(fixtureBundle("Sample.bundle"));
    auto second = openBundle(fixtureBundle("Plain.bundle"));
    // Measured and not assumed, so the checks on the first bundle depend only on the change.
    CFIndex firstCount = CFGetRetainCount(first.get());
    {
        auto wrapper = CKAVULCCFBundle::initWithCFBundle(first.get());
        // The wrapper takes its own reference and leaves the caller's alone, so both sides must
        // release theirs.
        EXPECT_EQ(CFGetRetainCount(first.get()), firstCount + 1);
        EXPECT_EQ(wrapper->attachCFBundle(second.get()), kNoErr);
        // Back to the starting count: attaching the second bundle released the wrapper's hold on
        // the first.
        EXPECT_EQ(CFGetRetainCount(first.get()), firstCount);
        EXPECT_EQ(wrapper->cfBundleRef(), second.get());
        auto same = wrapper->nsBundle();
        ASSERT_TRUE(same);
        // The result is a separate object and not the attached bundle retained once more, which is
        // why the next count has no share for it.
        EXPECT_NE(same.get(), second.get());
        // One reference belongs to the local variable and one to the wrapper.
        EXPECT_EQ(CFGetRetainCount(second.get()), 2);
    }
    // The wrapper gave up its reference when the block ended, so just the local one is left.
    EXPECT_EQ(CFGetRetainCount(second.get()), 1);
}

TEST(CFBundleWrapper, MainBundleIsTheSettingsFolder) {
    // Set before the call below, which takes the folder of the main bundle from this variable.
    ScopedEnvironment main("CDM_MAIN_BUNDLE", fixtureBundle("Host.app"));
    auto wrapper = CKAVULCCFBundle::mainBundle();
    ASSERT_TRUE(wrapper && wrapper->cfBundleRef());
    EXPECT_EQ(cf::utf8(CFBundleGetIdentifier(wrapper->cfBundleRef())), "com.zanvo.tests.Host");
}

}  // namespace
