// The library's own bundle (by identifier, else at its install path), its
// language conversion table, the supported-printer entry and the system
// language code.
#include "resources/CKAVULCSystemInfo.hpp"
#include "resources/CKAVULCConvertLanguage.hpp"
#include "resources/CKAVULCDataManagerWrapperBundle.hpp"
#include "resources/CKAVULCSupportPrintersList.hpp"

#include "resources/TestSupport.hpp"

#include "Support/Settings.hpp"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <filesystem>

using testsupport::fixtureBundle;
using testsupport::openBundle;
using testsupport::ScopedEnvironment;
using testsupport::str;
using testsupport::TemporaryFolder;

namespace {

// A root folder holding a copy of the library's bundle at its install path.
struct InstalledLibraryBundle {
    // The folder is declared before the setting that names it, and both are ready before the
    // constructor body copies the bundle.
    TemporaryFolder root;
    ScopedEnvironment rootSetting{"CDM_ROOT", root.path()};
    InstalledLibraryBundle() {
        std::string target = root / (std::string(kDataManagerBundleInstallPath).substr(1));
        std::filesystem::create_directories(target);
        // Without the recursive option only the files directly in the folder would be copied, and
        // its subfolders would be missing.
        std::filesystem::copy(std::string(CDM_SOURCE_DIR) + "/bundle", target, std::filesystem::copy_options::recursive);
    }
};

std::string text(CFStringRef s) { return cf::utf8(s); }

// With an empty root neither the identifier nor the install path leads to a bundle. Look-ups then
// answer nothing, while language conversion still works by handing back its input, in the case it
// was given.
TEST(DataManagerWrapperBundle, NotFoundAnywhereAnswersNone) {
    TemporaryFolder emptyRoot;
    ScopedEnvironment rootSetting("CDM_ROOT", emptyRoot.path());
    auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
    EXPECT_EQ(bundle->nsBundle(), nullptr);
    EXPECT_FALSE(bundle->pathForResource(CFSTR("ConvertLanguage"), CFSTR("plist")));
    EXPECT_FALSE(bundle->localizedStringForKey(CFSTR("Inches"), CFSTR("ja")));
    EXPECT_EQ(bundle->versionString(), nullptr);
    auto table = cf::make<CKAVULCConvertLanguage>();
    EXPECT_EQ(table->loadConvertLanguage(), kParamErr);
    EXPECT_EQ(text(table->convertLanguageFrom(CFSTR("Japanese"))), "Japanese");
    EXPECT_EQ(text(table->convertLanguageWithCaseInsensitiveFrom(CFSTR("japanese"))), "japanese");
}

TEST(DataManagerWrapperBundle, InstallPathUnderTheRootFolder) {
    InstalledLibraryBundle installed;
    auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
    ASSERT_NE(bundle->nsBundle(), nullptr);
    EXPECT_EQ(text(bundle->versionString()), "1.0.0");
    auto path = bundle->pathForResource(CFSTR("ConvertLanguage"), CFSTR("plist"));
    EXPECT_EQ(text(path.get()), installed.root / (std::string(kDataManagerBundleInstallPath).substr(1) + "/ConvertLanguage.plist"));
    // A subfolder or a language that is asked for narrows the search: the file at the top of the
    // bundle is not offered in its place, although the call above finds it.
    EXPECT_FALSE(bundle->pathForResource(CFSTR("ConvertLanguage"), CFSTR("plist"), CFSTR("Papers")));
    EXPECT_FALSE(bundle->pathForResource(CFSTR("ConvertLanguage"), CFSTR("plist"), nullptr, CFSTR("ja")));
    EXPECT_FALSE(bundle->pathForResource(CFSTR("../Info"), CFSTR("plist")));
}

TEST(DataManagerWrapperBundle, LocalizedStringsByLanguage) {
    InstalledLibraryBundle installed;
    auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
    EXPECT_EQ(text(bundle->localizedStringForKey(CFSTR("Inches"), CFSTR("ja")).get()), "インチ");
    EXPECT_EQ(text(bundle->localizedStringForKey(CFSTR("Inches"), CFSTR("en")).get()), "in");
    // An empty and a null language are both accepted and give the same answer.
    EXPECT_EQ(text(bundle->localizedStringForKey(CFSTR("Custom"), CFSTR("")).get()), "Custom");
    EXPECT_EQ(text(bundle->localizedStringForKey(CFSTR("Custom"), nullptr).get()), "Custom");
    EXPECT_EQ(text(bundle->localizedStringForKey(CFSTR("NoSuchKey"), CFSTR("ja")).get()), "NoSuchKey");
    // A language the bundle does not have yields the key itself, not the English text "in". An
    // unknown key is answered in the same way.
    EXPECT_EQ(text(bundle->localizedStringForKey(CFSTR("Inches"), CFSTR("xx")).get()), "Inches");
}

TEST(DataManagerWrapperBundle, IdentifierWinsOverTheInstallPath) {
    InstalledLibraryBundle installed;
    // While this reference is held the bundle can be found by its identifier. The differing
    // version strings tell which of the two bundles was chosen.
    auto known = openBundle(fixtureBundle("LibraryByIdentifier.bundle"));
    ASSERT_TRUE(known);
    auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
    EXPECT_EQ(text(bundle->versionString()), "found-by-identifier");
    known = nullptr;
    // Located once: the instance keeps the bundle it found.
    EXPECT_EQ(text(bundle->versionString()), "found-by-identifier");
    bundle = nullptr;
    // A new instance searches again. The identified bundle has been released, so the copy at the
    // install path is found this time.
    EXPECT_EQ(text(cf::make<CKAVULCDataManagerWrapperBundle>()->versionString()), "1.0.0");
}

TEST(DataManagerWrapperBundle, BuildTreeBundleHasTheTablesOfTheLibrary) {
    auto known = openBundle(std::string(CDM_BINARY_DIR) + "/CoreDataManager.bundle");
    ASSERT_TRUE(known) << "the build installs the bundle beside the library";
    auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
    // Compares the references themselves: it must be the very bundle opened above, not another one
    // with the same contents.
    ASSERT_EQ(bundle->nsBundle(), known.get());
    EXPECT_TRUE(bundle->pathForResource(CFSTR("ConvertLanguage"), CFSTR("plist")));
    EXPECT_TRUE(bundle->versionString());
}

// ---- language conversion ------------------------------------------------------

TEST(ConvertLanguage, ShippedTableConvertsUserLanguagesToDriverCodes) {
    InstalledLibraryBundle installed;
    auto table = cf::make<CKAVULCConvertLanguage>();
    ASSERT_EQ(table->loadConvertLanguage(), kNoErr);
    // Gives the input, the result of the exact look-up and the result of the caseless one.
    // "japanese" misses the exact key and stays as it is, but caselessly it matches "Japanese" and
    // gives "ja". Text without a match, such as the empty string, comes back unchanged from both.
    struct Case {
        const char* in;
        const char* exact;
        const char* caseless;
    };
    for (const Case& c : {Case{"Japanese", "ja", "ja"}, Case{"japanese", "japanese", "ja"},
                          Case{"zh-Hans", "zh_CN", "zh_CN"}, Case{"ZH-HANT", "ZH-HANT", "zh_TW"},
                          Case{"pt-BR", "pt_BR", "pt_BR"}, Case{"fr", "fr", "fr"}, Case{"", "", ""}}) {
        EXPECT_EQ(text(table->convertLanguageFrom(str(c.in).get())), c.exact) << c.in;
        EXPECT_EQ(text(table->convertLanguageWithCaseInsensitiveFrom(str(c.in).get())), c.caseless) << c.in;
    }
}

// "EN-gb" and "en-GB" both match "en-gb" when case is ignored, and the later one in the file gives
// the result, "second". The exact look-up still tells them apart and gives "first" for "EN-gb".
TEST(ConvertLanguage, CaselessLookUpTakesTheLastMatchingKey) {
    TemporaryFolder root;
    ScopedEnvironment rootSetting("CDM_ROOT", root.path());
    std::string folder = std::string(kDataManagerBundleInstallPath).substr(1);
    root.write(folder + "/ConvertLanguage.plist",
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>C</key><dict>"
               "<key>EN-gb</key><string>first</string><key>ja</key><string>ja</string>"
               "<key>en-GB</key><string>second</string></dict><key>Other</key><string>x</string></dict></plist>");
    auto table = cf::make<CKAVULCConvertLanguage>();
    ASSERT_EQ(table->loadConvertLanguage(), kNoErr);
    EXPECT_EQ(text(table->convertLanguageWithCaseInsensitiveFrom(CFSTR("en-gb"))), "second");
    EXPECT_EQ(text(table->convertLanguageFrom(CFSTR("EN-gb"))), "first");
    // Conversions are read from the dictionary under "C" alone. "Other" stands beside it, so it is
    // no language key and comes back as itself instead of as "x".
    EXPECT_EQ(text(table->convertLanguageFrom(CFSTR("Other"))), "Other");

    auto codes = cf::mutableArray();
    for (const char* code : {"fr", "EN-gb", "de"}) CFArrayAppendValue(codes.get(), str(code).get());
    // Each code goes through the exact look-up, in order. "EN-gb" becomes "first", while "fr" and
    // "de" have no entry and stay, so the count does not change.
    auto converted = table->convertLanguagesArrayFrom(codes.get());
    ASSERT_EQ(cf::count(converted.get()), 3);
    EXPECT_EQ(text(cf::at<CFStringRef>(converted.get(), 0)), "fr");
    EXPECT_EQ(text(cf::at<CFStringRef>(converted.get(), 1)), "first");
    EXPECT_EQ(text(cf::at<CFStringRef>(converted.get(), 2)), "de");
    EXPECT_EQ(cf::count(table->convertLanguagesArrayFrom(cf::mutableArray().get()).get()), 0);

    // A list that holds something other than a code comes back as a copy.
    CFArrayAppendValue(codes.get(), cf::number(std::int32_t{1}).get());
    auto copy = table->convertLanguagesArrayFrom(codes.get());
    ASSERT_EQ(cf::count(copy.get()), 4);
    // "EN-gb" was converted to "first" above; here it stays, because one number in the list keeps
    // the whole list from being converted.
    EXPECT_EQ(text(cf::at<CFStringRef>(copy.get(), 1)), "EN-gb");
}

// The file is a valid property list, but its top level is an array. Loading therefore succeeds
// while there is no conversion dictionary, and codes pass through unchanged.
TEST(ConvertLanguage, TableWithoutItsDictionaryPassesCodesThrough) {
    TemporaryFolder root;
    ScopedEnvironment rootSetting("CDM_ROOT", root.path());
    root.write(std::string(kDataManagerBundleInstallPath).substr(1) + "/ConvertLanguage.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>C</string></array></plist>");
    auto table = cf::make<CKAVULCConvertLanguage>();
    ASSERT_EQ(table->loadConvertLanguage(), kNoErr);
    EXPECT_EQ(table->convertLanguageData(), nullptr);
    EXPECT_EQ(text(table->convertLanguageFrom(CFSTR("Japanese"))), "Japanese");
}

// ---- supported printers ----------------------------------------------------------

constexpr char kEntry[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
    "<key>ZVPrinterShortName</key><string>%s</string><key>ZVXIOAttribute</key><dict><key>Bus</key>"
    "<string>USB</string></dict></dict></plist>";

// Puts the short name in the only placeholder of the template. snprintf cuts the text at the size
// of the buffer, so the name has to stay short or the XML would lose its end.
std::string entry(const char* shortName) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, kEntry, shortName);
    return buffer;
}

TEST(SupportPrintersList, BundleNameOrDeviceFolder) {
    TemporaryFolder base;
    // A bundle keeps its entry under Contents/Resources, a device folder directly inside itself.
    // The two short names differ so that the test can tell which file was read.
    base.write("SupportPrinters/PX770Support.bundle/Contents/Resources/SupportPrinter.xml", entry("named"));
    base.write("SupportPrinters/ZV-PX770.data/SupportPrinter.xml", entry("device"));
    base.write("SupportPrinters/Empty.bundle/Contents/Info.plist", "");
    auto basePath = str(base.path());

    auto list = cf::make<CKAVULCSupportPrintersList>();
    // Both places hold an entry for this printer; the named bundle is taken before the device
    // folder.
    ASSERT_EQ(list->loadSupportPrintersList(CFSTR("ZV-PX770"), basePath.get(), CFSTR("PX770Support.bundle")), kNoErr);
    CFTypeRef value = nullptr;
    ASSERT_EQ(list->printerShortName(value), kNoErr);
    EXPECT_EQ(text(cf::as<CFStringRef>(value)), "named");
    ASSERT_EQ(list->xIOAttribute(value), kNoErr);
    EXPECT_TRUE(cf::is<CFDictionaryRef>(value));
    EXPECT_EQ(list->printerName(value), kParamErr);
    // The output held the attribute dictionary from the call before, so null shows that a failed
    // look-up clears it.
    EXPECT_EQ(value, nullptr);

    // The same object is loaded again without a bundle name. It now reads "ZV-PX770.data", and the
    // new entry replaces the earlier one.
    ASSERT_EQ(list->loadSupportPrintersList(CFSTR("ZV-PX770"), basePath.get(), nullptr), kNoErr);
    ASSERT_EQ(list->printerShortName(value), kNoErr);
    EXPECT_EQ(text(cf::as<CFStringRef>(value)), "device");

    // A named bundle without the entry fails; the device folder is not asked.
    auto other = cf::make<CKAVULCSupportPrintersList>();
    EXPECT_EQ(other->loadSupportPrintersList(CFSTR("ZV-PX770"), basePath.get(), CFSTR("Empty.bundle")), kParamErr);
    EXPECT_EQ(other->loadSupportPrintersList(CFSTR("ZV-PX770"), basePath.get(), CFSTR("Missing.bundle")), kParamErr);
    // A failed load leaves no entry behind, and the getters then answer kParamErr.
    EXPECT_EQ(other->supportPrintersListData(), nullptr);
    EXPECT_EQ(other->browserName(value), kParamErr);
}

// Entries are put where some of the refused names could lead, so that kParamErr means a refusal
// and not just an absent file.
TEST(SupportPrintersList, NamesThatWouldLeaveTheFolderAreRefused) {
    TemporaryFolder base;
    base.write("SupportPrinters/SupportPrinter.xml", entry("parent"));
    base.write("secret.data/SupportPrinter.xml", entry("outside"));
    // The name the global setting's file would give "a/b": not this entry's.
    base.write("SupportPrinters/a%2Fb.data/SupportPrinter.xml", entry("mapped"));
    auto basePath = str(base.path());
    auto list = cf::make<CKAVULCSupportPrintersList>();
    for (CFStringRef name : {CFSTR(".."), CFSTR("../secret.data"), CFSTR(""), CFSTR("a/b")}) {
        EXPECT_EQ(list->loadSupportPrintersList(CFSTR("ZV"), basePath.get(), name), kParamErr) << text(name);
    }
    // Joined without a check, "../secret" and ".data" would reach the entry in "secret.data",
    // which does exist.
    EXPECT_EQ(list->loadSupportPrintersList(CFSTR("../secret"), basePath.get()), kParamErr);
    // The file with the escaped name "a%2Fb" exists as well, but a slash in the device name is
    // refused and not mapped to it.
    EXPECT_EQ(list->loadSupportPrintersList(CFSTR("a/b"), basePath.get()), kParamErr);
    // The length is given because the literal would otherwise end at its NUL: two letters, the NUL
    // and the seven characters of ".bundle" make 10.
    auto withNul = cf::string(std::u16string(u"PX\0.bundle", 10));
    EXPECT_EQ(list->loadSupportPrintersList(CFSTR("ZV"), basePath.get(), withNul.get()), kParamErr);
    EXPECT_EQ(list->supportPrintersListData(), nullptr);
}

TEST(SupportPrintersList, SampleModelEntry) {
    auto base = str(std::string(CDM_SOURCE_DIR) + "/sample/root/Library/Printers/ZANVO/Pelmark2");
    auto list = cf::make<CKAVULCSupportPrintersList>();
    // The bundle is named, so the device name plays no part and can be arbitrary.
    ASSERT_EQ(list->loadSupportPrintersList(CFSTR("unused"), base.get(), CFSTR("PX770Support.bundle")), kNoErr);
    CFTypeRef value = nullptr;
    ASSERT_EQ(list->printerName(value), kNoErr);
    EXPECT_EQ(text(cf::as<CFStringRef>(value)), "Zanvo PixelJet 770");
}

// ---- system language ----------------------------------------------------------------

struct LanguageCase {
    // Becomes the test's name, so it has to be unique and free of spaces and hyphens.
    const char* label;
    const char* mainBundle;  // fixture folder, or "" for a folder that is no bundle
    // The user's languages in order of preference, separated by commas.
    const char* languages;
    OSStatus status;
    const char* code;
};

class SystemLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(SystemLanguage, CanonicalIdentifierOfTheChosenLanguage) {
    const LanguageCase& c = GetParam();
    std::string folder = *c.mainBundle ? fixtureBundle(c.mainBundle) : fixtureBundle("NoSuch.app");
    ScopedEnvironment main("CDM_MAIN_BUNDLE", folder);
    ScopedEnvironment languages("CDM_LANGUAGES", std::string(c.languages));
    // Starts with a text that no case expects, so a success that leaves the output alone would
    // fail the comparison.
    auto code = cf::string("untouched");
    EXPECT_EQ(CKAVULCSystemInfo::systemLanguageCode(code), c.status);
    EXPECT_EQ(text(code.get()), c.code);
}

// With localisations, the one that fits the user's list is chosen: "en-US" finds "en", and "fr"
// fits none and ends at "en". Without localisations, or without a main bundle, the user's first
// language is used in canonical form, so "en-US" gives "en_US" and "Japanese" gives "ja".
INSTANTIATE_TEST_SUITE_P(
    Cases, SystemLanguage,
    ::testing::Values(LanguageCase{"LocalisationFitsTheUser", "Host.app", "ja,en", kNoErr, "ja"},
                      LanguageCase{"LocalisationByName", "Host.app", "en-US", kNoErr, "en"},
                      LanguageCase{"NoLocalisationFits", "Host.app", "fr", kNoErr, "en"},
                      LanguageCase{"NoLocalisations", "HostWithoutLocalizations.app", "en-US,ja", kNoErr, "en_US"},
                      LanguageCase{"NoMainBundle", "", "Japanese", kNoErr, "ja"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SystemLanguageCode, FailuresLeaveTheOutputUntouched) {
    // With no main bundle there are no localisations to choose from, so the result depends on the
    // preference alone.
    ScopedEnvironment main("CDM_MAIN_BUNDLE", fixtureBundle("NoSuch.app"));
    auto code = cf::string("untouched");
    // Three unusable values follow in turn: an empty list, a string in place of a list, and a list
    // whose only item is no language.
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), cf::mutableArray().get(), kCFPreferencesCurrentApplication);
    EXPECT_EQ(CKAVULCSystemInfo::systemLanguageCode(code), kParamErr);
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), CFSTR("not a list"), kCFPreferencesCurrentApplication);
    EXPECT_EQ(CKAVULCSystemInfo::systemLanguageCode(code), kParamErr);
    auto list = cf::mutableArray();
    CFArrayAppendValue(list.get(), CFSTR("!!"));
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), list.get(), kCFPreferencesCurrentApplication);
    EXPECT_EQ(CKAVULCSystemInfo::systemLanguageCode(code), kParamErr);
    // A null value removes the preference again; it belongs to the whole process and would
    // otherwise reach later tests.
    CFPreferencesSetAppValue(CFSTR("AppleLanguages"), nullptr, kCFPreferencesCurrentApplication);
    EXPECT_EQ(text(code.get()), "untouched");
}

}  // namespace

namespace {

// A client that loads the library finds the library's bundle beside it by
// the bundle's identifier. In a child process: the registry keeps what it
// found for the life of the process.
bool libraryFindsItsBundle(const std::string& library) {
    // Loading the library is what makes its bundle known. The handle is not closed, so the library
    // stays loaded until the child process ends.
    void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    CFBundleRef bundle = CFBundleGetBundleWithIdentifier(CFSTR("com.zanvo.tolvane.QARNDataManager"));
    auto url = cf::adopt(CFBundleCopyBundleURL(bundle));
    // Finding some bundle with the identifier is not enough: its path must be the one in the build
    // folder.
    return bundle && text(cf::adopt(CFURLCopyFileSystemPath(url.get(), kCFURLPOSIXPathStyle)).get()) ==
                         std::string(CDM_BINARY_DIR) + "/CoreDataManager.bundle";
}

TEST(DataManagerWrapperBundleDeathTest, LoadedLibraryFindsItsBundleBesideIt) {
    const std::string library = CDM_LIBRARY_FILE;
    // Checked in the parent first, so a library that was not built gives this message and not just
    // a wrong exit code.
    ASSERT_TRUE(std::filesystem::exists(library)) << "the build makes the library before its tests: " << library;
    // In this style the child starts the test program anew and does not continue from a fork, so
    // it does not inherit bundles that earlier tests have registered.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child can report back only through its exit code: 0 when the bundle was found at the
    // expected path, 1 otherwise.
    EXPECT_EXIT(std::exit(libraryFindsItsBundle(library) ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// The platform's "AppleLanguages" and the library's settings follow one rule.
TEST(AppleLanguages, AgreeWithTheLanguageSetting) {
    struct Case {
        // An empty optional stands for a variable that is not set.
        std::optional<std::string> cdm, language, all, messages, lang;
        std::vector<std::string> expected;
    };
    // CDM_LANGUAGES comes before everything else, and its spaces are dropped. LANGUAGE is split at
    // colons, but with the locale "C" it is ignored and "en" results. After that LC_ALL goes
    // before LC_MESSAGES, and LC_MESSAGES is enough when it is the only one set. Encoding and
    // modifier are cut off, so "ja_JP.UTF-8@x" gives "ja_JP". With nothing set the answer is "en".
    const Case cases[] = {
        {std::string("ja, en-US"), std::string("de"), {}, {}, std::string("fr_FR.UTF-8"), {"ja", "en-US"}},
        {{}, std::string("de:en"), {}, {}, std::string("fr_FR.UTF-8"), {"de", "en"}},
        {{}, std::string("de:en"), {}, {}, std::string("C"), {"en"}},
        {{}, {}, std::string("pt_BR.UTF-8"), std::string("ja_JP"), std::string("fr_FR"), {"pt_BR"}},
        {{}, {}, {}, std::string("ja_JP.UTF-8@x"), {}, {"ja_JP"}},
        {{}, {}, {}, {}, {}, {"en"}},
    };
    for (const Case& c : cases) {
        // All five variables are controlled in every case, so the environment in which the tests
        // are run cannot change the result.
        ScopedEnvironment cdm("CDM_LANGUAGES", c.cdm), language("LANGUAGE", c.language), all("LC_ALL", c.all),
            messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        // Read anew for each case, after its variables are in place; the copy is owned here and
        // released at the end of the pass.
        auto value = cf::adopt(CFPreferencesCopyAppValue(CFSTR("AppleLanguages"), kCFPreferencesCurrentApplication));
        std::vector<std::string> languages;
        for (CFTypeRef v : cf::items(cf::as<CFArrayRef>(value.get()))) languages.push_back(text(cf::as<CFStringRef>(v)));
        EXPECT_EQ(languages, c.expected);
        // The expected list alone would not show that the two readers agree, so the library's own
        // answer is compared under the same variables.
        EXPECT_EQ(languages, settings::userLanguages());
    }
}

}  // namespace
