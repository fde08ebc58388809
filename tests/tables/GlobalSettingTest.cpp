// GlobalSettingTest.cpp - the list of global options on both sides of AppKit
// 1138.0, and the load/save round trip of the per-device file.
#include "TablesTestSupport.hpp"

#include "resources/CKAVULCGlobalSetting.hpp"
#include "tests/harness/HostileFiles.hpp"

#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace tablestest;

namespace {

// Checks the global setting object in two parts, against real files below a temporary root. The
// first part builds the list of global options from a fake source, which depends on the AppKit
// version set through the environment. The second loads the per-device property list, changes a
// choice in memory, saves and reads the result back with a fresh object. What a load found governs
// the next save: it may keep the file's permission, create a file anew, or refuse to write. So a
// test sets up the disk first, then loads, sets a choice and saves, in that order.
constexpr char kDeviceID[] = "PixelJet 770";
// This path has to agree with kPreferenceFolder and kDeviceID, since tests also list that folder
// and expect this name in it. The space in the identifier is kept.
constexpr char kFile[] = "Library/Caches/Zanvo/Tolvane/DriverPreference/com.zanvo.tolvane.PixelJet 770.gs.plist";

cf::Ref<CFArrayRef> arrayOf(const std::vector<std::string>& items) {
    auto array = cf::mutableArray();
    // The temporary string ends with the statement, so this relies on the array holding its own
    // reference to each appended value.
    for (const auto& item : items) CFArrayAppendValue(array.get(), str(item).get());
    return array;
}

std::vector<std::string> stringsOf(CFArrayRef array) {
    std::vector<std::string> out;
    for (CFTypeRef item : cf::items(array)) out.push_back(cf::utf8(cf::as<CFStringRef>(item)));
    return out;
}

// The data manager's side: plug-in keywords (already split), common
// information, installable options and the merged options.
class FakeOptionSource : public CKAVULCGlobalSettingOptionSource {
public:
    // An empty optional means that the plug-in lacks the attribute, which sends the setup on to
    // the common information. A present but empty list would be a different answer.
    std::optional<std::vector<std::string>> pluginKeywords;
    std::optional<std::vector<std::string>> commonInfoOptions;
    OSStatus commonInfoStatus = kNoErr;
    std::vector<std::string> installable;
    // Options that exist in the merged set. A keyword from either list that is not in here is
    // dropped from the result.
    std::set<std::string> options;
    // Counts calls of the two list methods, which are const and therefore need a mutable counter.
    // The other two methods do not count.
    mutable int calls = 0;

    // Absence is told through the flag and not through the status. In that case the out array is
    // left as the caller passed it.
    OSStatus machinePluginGlobalSettingKeywords(bool& hasAttribute, cf::Ref<CFArrayRef>& keywords) const override {
        ++calls;
        hasAttribute = pluginKeywords.has_value();
        if (hasAttribute) keywords = arrayOf(*pluginKeywords);
        return kNoErr;
    }
    // An error returns before the list is touched. A missing list is no error: the status is
    // kNoErr and the out array stays unset.
    OSStatus commonInfoGlobalSettingOptions(cf::Ref<CFArrayRef>& list) const override {
        ++calls;
        if (commonInfoStatus != kNoErr) return commonInfoStatus;
        if (commonInfoOptions) list = arrayOf(*commonInfoOptions);
        return kNoErr;
    }
    cf::Ref<CFArrayRef> installableOptions() const override { return arrayOf(installable); }
    // The lookup is exact, including case. The keyword itself is answered with an added reference,
    // so the caller owns what it gets.
    cf::Ref<CFStringRef> optionKeywordForKeyword(CFStringRef keyword) const override {
        return options.count(cf::utf8(keyword)) ? cf::retain(keyword) : nullptr;
    }
};

class GlobalSettingTest : public TablesTest {
protected:
    // The folder for caches has to exist beforehand, because a save makes the folders below it but
    // not their parents.
    GlobalSettingTest() { std::filesystem::create_directories(path("Library/Caches")); }

    // Each plug-in keyword stands for one outcome. QARN_NoSuchOption is not among the options and
    // QARN_DuplexUnit is installable, so both fall out; QARN_Duplex and QARN_PrintQuality remain,
    // in the order of the plug-in. QARN_ColorMode comes from the common information and shows
    // which list was used.
    FakeOptionSource sampleSource() {
        FakeOptionSource source;
        source.pluginKeywords =
            std::vector<std::string>{"QARN_NoSuchOption", "QARN_Duplex", "QARN_DuplexUnit", "QARN_PrintQuality"};
        source.commonInfoOptions = std::vector<std::string>{"QARN_ColorMode"};
        source.installable = {"QARN_DuplexUnit", "QARN_RollUnit"};
        source.options = {"QARN_Duplex", "QARN_DuplexUnit", "QARN_PrintQuality", "QARN_ColorMode"};
        return source;
    }
    // The mask drops the file type and keeps the permission bits together with the set-id and
    // sticky bits, so a comparison with 0777 also proves that those are clear.
    std::uint32_t permissionOf(const std::string& relative) const {
        struct stat info {};
        EXPECT_EQ(::stat(path(relative).c_str(), &info), 0) << relative;
        return info.st_mode & 07777;
    }
    std::string choiceOf(CKAVULCGlobalSetting& setting, const char* option) {
        cf::Ref<CFStringRef> choice;
        EXPECT_EQ(setting.globalSettingChoiceForOption(str(option).get(), choice), kNoErr);
        return choice ? cf::utf8(choice.get()) : "<none>";
    }
};

TEST_F(GlobalSettingTest, PluginListWithoutMissingAndInstallableOptionsBelowAppKit1138) {
    // The override lasts for the scope of this object. 1137.9 lies just below the limit of 1138.0,
    // so the lists are still used.
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1137.9");
    auto source = sampleSource();
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->setupGlobalSettingSupportOptions(&source), kNoErr);
    EXPECT_EQ(stringsOf(setting->globalSettingOptions()),
              (std::vector<std::string>{"QARN_Duplex", "QARN_PrintQuality"}));
    EXPECT_TRUE(setting->isAvailableGlobalSettingOption(str("QARN_Duplex").get()));
    EXPECT_FALSE(setting->isAvailableGlobalSettingOption(str("QARN_DuplexUnit").get()));
    // Differs from a listed option in one letter's case, which is enough to make it unavailable.
    EXPECT_FALSE(setting->isAvailableGlobalSettingOption(str("QARN_duplex").get()));

    // Without the plug-in attribute the common information's list applies.
    source.pluginKeywords.reset();
    ASSERT_EQ(setting->setupGlobalSettingSupportOptions(&source), kNoErr);
    EXPECT_EQ(stringsOf(setting->globalSettingOptions()), (std::vector<std::string>{"QARN_ColorMode"}));
    // With neither list present the setup succeeds and leaves an empty list. The earlier entries
    // do not linger, unlike after an error.
    source.commonInfoOptions.reset();
    ASSERT_EQ(setting->setupGlobalSettingSupportOptions(&source), kNoErr);
    EXPECT_EQ(cf::count(setting->globalSettingOptions()), 0);
}

TEST_F(GlobalSettingTest, NoOptionIsGlobalFromAppKit1138On) {
    // The limit itself, a later minor version and a far larger number all count as new. The same
    // source gives two options below the limit, so the empty result comes from the version alone.
    for (const char* version : {"1138.0", "1138.7", "2487"}) {
        ScopedEnvironment appKit("CDM_APPKIT_VERSION", version);
        auto source = sampleSource();
        auto setting = cf::make<CKAVULCGlobalSetting>();
        ASSERT_EQ(setting->setupGlobalSettingSupportOptions(&source), kNoErr);
        EXPECT_EQ(cf::count(setting->globalSettingOptions()), 0) << version;
        EXPECT_FALSE(setting->isAvailableGlobalSettingOption(str("QARN_Duplex").get()));
        EXPECT_EQ(source.calls, 0) << "the sources are not even read";
    }
}

TEST_F(GlobalSettingTest, AFailingCommonInformationKeepsThePreviousList) {
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", "1000");
    auto source = sampleSource();
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->setupGlobalSettingSupportOptions(&source), kNoErr);
    // Removing the plug-in keywords makes the setup ask the common information, whose error would
    // otherwise not be met.
    source.pluginKeywords.reset();
    source.commonInfoStatus = kParamErr;
    EXPECT_EQ(setting->setupGlobalSettingSupportOptions(&source), kParamErr);
    EXPECT_EQ(setting->setupGlobalSettingSupportOptions(nullptr), kParamErr);
    // Both failures, the source's error and the null source, leave the list of the first
    // successful setup in place.
    EXPECT_EQ(stringsOf(setting->globalSettingOptions()),
              (std::vector<std::string>{"QARN_Duplex", "QARN_PrintQuality"}));
}

TEST_F(GlobalSettingTest, FirstSaveMakesFoldersAndFileForEveryUserWhateverTheUmask) {
    // Under this mask plain creation would give 0700 for folders and 0600 for the file. The
    // expected 0777 and 0666 therefore show that the permissions are set regardless of the mask.
    const mode_t oldMask = ::umask(077);
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    ASSERT_TRUE(setting->globalSettingData());
    EXPECT_EQ(choiceOf(*setting.get(), "QARN_Duplex"), "<none>");
    ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
    // The status is kept and checked after the old mask is back, because the mask belongs to the
    // whole process and would affect later tests.
    const OSStatus saved = setting->saveGlobalSetting();
    ::umask(oldMask);
    ASSERT_EQ(saved, kNoErr);
    EXPECT_EQ(permissionOf("Library/Caches/Zanvo"), 0777u);
    EXPECT_EQ(permissionOf("Library/Caches/Zanvo/Tolvane"), 0777u);
    EXPECT_EQ(permissionOf(kPreferenceFolder), 0777u);
    EXPECT_EQ(permissionOf(kFile), 0666u);

    // A second object has nothing in memory, so its answer can only come from the saved file.
    auto reloaded = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(reloaded->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    EXPECT_EQ(choiceOf(*reloaded.get(), "QARN_Duplex"), "On");
}

// A save writes the whole loaded dictionary and not just the changed choice. Two entries go in,
// QARN_Duplex is changed, and two must come out, one of them a key that the test never sets.
TEST_F(GlobalSettingTest, RoundTripKeepsUnknownEntriesAndTheFilesPermission) {
    write(kFile, plist("<dict><key>QARN_Retired</key><string>Keep</string>"
                       "<key>QARN_Duplex</key><string>Off</string></dict>"));
    ::chmod(path(kFile).c_str(), 0644);
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    EXPECT_EQ(choiceOf(*setting.get(), "QARN_Duplex"), "Off");
    ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
    ASSERT_EQ(setting->saveGlobalSetting(), kNoErr);
    // Replacing the file creates a new one, so 0644 survives only if the permission seen at load
    // is applied to it; a first save would give 0666.
    EXPECT_EQ(permissionOf(kFile), 0644u);

    auto reloaded = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(reloaded->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    EXPECT_EQ(choiceOf(*reloaded.get(), "QARN_Duplex"), "On");
    EXPECT_EQ(choiceOf(*reloaded.get(), "QARN_Retired"), "Keep");
    EXPECT_EQ(cf::count(reloaded->globalSettingData()), 2);
}

// A reload after the file went away starts anew: the next save makes a file
// for every user again, not one with the permission of the file that was.
TEST_F(GlobalSettingTest, ReloadWithoutTheFileForgetsItsPermissionAndExistingFoldersAreLeftAlone) {
    write(kFile, plist("<dict><key>QARN_Duplex</key><string>Off</string></dict>"));
    ::chmod(path(kFile).c_str(), 0640);
    ::chmod(path("Library/Caches/Zanvo").c_str(), 0755);
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    remove(kFile);
    // The same object is loaded twice on purpose. The first load saw 0640, and the second has to
    // discard that along with the choices.
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    EXPECT_EQ(choiceOf(*setting.get(), "QARN_Duplex"), "<none>");
    ASSERT_EQ(setting->saveGlobalSetting(), kNoErr);
    EXPECT_EQ(permissionOf(kFile), 0666u);
    // Folder permissions are set for folders that the save creates. This one existed with 0755 and
    // must not be widened to 0777.
    EXPECT_EQ(permissionOf("Library/Caches/Zanvo"), 0755u);
}

// A reader holding the old file sees it whole: the new content is written to
// another file and renamed over the target, never into the old one.
TEST_F(GlobalSettingTest, SaveReplacesTheFileInOneStepAndLeavesNoTemporaryFile) {
    const std::string old = plist("<dict><key>QARN_Duplex</key><string>Off</string></dict>");
    write(kFile, old);
    const std::string heldByReader = path(std::string(kPreferenceFolder) + "/reader-link");
    // A hard link is a second name for the same file. Writing in place would change what the link
    // shows, while a rename gives the first name a new file and leaves the old content under the
    // link.
    ASSERT_EQ(::link(path(kFile).c_str(), heldByReader.c_str()), 0);

    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
    ASSERT_EQ(setting->saveGlobalSetting(), kNoErr);

    EXPECT_EQ(readFile(heldByReader), old);
    EXPECT_NE(readFile(path(kFile)), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path(kPreferenceFolder))) {
        names.push_back(entry.path().filename().string());
    }
    // Directory entries come in no fixed order, so they are sorted before the exact comparison.
    // Any leftover temporary file would appear as a third name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"com.zanvo.tolvane.PixelJet 770.gs.plist", "reader-link"}));
}

// One damaged file must not stop global settings for the device for good: a
// file that was read but holds no dictionary loads empty and the next save
// replaces it, as a new file for every user.
TEST_F(GlobalSettingTest, ACorruptFileLoadsEmptyAndTheNextSaveReplacesIt) {
    // The cases cover text that does not parse and well-formed property lists whose root is of the
    // wrong type. Both kinds have to be treated alike.
    const struct {
        const char* what;
        std::string contents;
    } cases[] = {
        {"truncated", "<?xml version=\"1.0\"?><plist><dict><key>QARN_Duplex</key>"},
        {"empty", ""},
        {"no property list", "\x01\x02 not a plist"},
        {"root an array", plist("<array><string>QARN_Duplex</string></array>")},
        {"root a string", plist("<string>QARN_Duplex</string>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(kFile, c.contents);
        ::chmod(path(kFile).c_str(), 0640);
        auto setting = cf::make<CKAVULCGlobalSetting>();
        ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
        ASSERT_TRUE(setting->globalSettingData());
        // The dictionary exists but has no entries, so choices can be set right after such a load.
        EXPECT_EQ(cf::count(setting->globalSettingData()), 0);
        EXPECT_EQ(choiceOf(*setting.get(), "QARN_Duplex"), "<none>");
        ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
        ASSERT_EQ(setting->saveGlobalSetting(), kNoErr);
        // The damaged file had 0640. Its permission is not carried over, in contrast to that of a
        // file that loaded properly.
        EXPECT_EQ(permissionOf(kFile), 0666u);

        auto reloaded = cf::make<CKAVULCGlobalSetting>();
        ASSERT_EQ(reloaded->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
        EXPECT_EQ(choiceOf(*reloaded.get(), "QARN_Duplex"), "On");
        // One entry, the choice just set, shows that nothing of the damaged content was merged
        // into the new file.
        EXPECT_EQ(cf::count(reloaded->globalSettingData()), 1);
    }
}

// A folder at the file's path cannot be read, whoever runs the test.
TEST_F(GlobalSettingTest, AnUnreadableFileIsNeverOverwritten) {
    std::filesystem::create_directories(path(kFile));
    // Gives the folder some content, so that the check after the refused save can show that it was
    // neither replaced nor emptied.
    write(std::string(kFile) + "/inside", "kept");
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr) << "a load never fails on the file";
    ASSERT_TRUE(setting->globalSettingData());
    EXPECT_EQ(cf::count(setting->globalSettingData()), 0);
    ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
    // The load reported success with an empty dictionary, so this is where the caller learns of
    // the problem. Writing here would replace settings that were never seen.
    EXPECT_EQ(setting->saveGlobalSetting(), kParamErr);
    EXPECT_EQ(readFile(path(std::string(kFile) + "/inside")), "kept");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path(kPreferenceFolder))) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file is left beside it";

    // Once it is gone a new load lets the save through.
    remove(kFile);
    // The refusal belongs to the last load, so a new one is needed to lift it. That load also
    // starts from an empty dictionary, which is why the choice is set again.
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
    EXPECT_EQ(setting->saveGlobalSetting(), kNoErr);
    EXPECT_EQ(permissionOf(kFile), 0666u);
}

TEST_F(GlobalSettingTest, AFileWithoutReadPermissionIsNeverOverwritten) {
    // Permission bits do not stop root from reading, so the file would load normally and the
    // refusal could not be observed.
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string content = plist("<dict><key>QARN_Duplex</key><string>Off</string></dict>");
    write(kFile, content);
    ::chmod(path(kFile).c_str(), 0200);
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    // The file has mode 0200 and is writable for its owner, but it could not be read. Being able
    // to write is thus not what decides; the failed read is. No choice was changed either, and the
    // save still refuses.
    EXPECT_EQ(setting->saveGlobalSetting(), kParamErr);
    ::chmod(path(kFile).c_str(), 0644);
    // Read permission is given back first, since the test itself could not read the file for the
    // comparison otherwise.
    EXPECT_EQ(readFile(path(kFile)), content);
}

// A binary file may hold a date the XML form cannot carry (here 4.7e13 s):
// the save refuses rather than write a file the next load could not read,
// and the file and its settings stay.
TEST_F(GlobalSettingTest, ADateTheXMLFormCannotCarryFailsTheSaveAndKeepsTheFile) {
    const std::string binary = readFile(std::string(CDM_SOURCE_DIR) + "/fuzz/corpus/PropertyListReader/date-beyond-xml.bplist");
    // Without this check a missing sample could make the later comparisons pass on nothing.
    ASSERT_FALSE(binary.empty());
    write(kFile, binary);
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    // The load accepts the binary form, date included, and answers the other settings. The trouble
    // starts only when the dictionary is written out.
    EXPECT_EQ(choiceOf(*setting.get(), "QARN_DryingTime"), "30");
    // No choice was changed here. A save writes all entries it holds, so the one date is enough to
    // fail it.
    EXPECT_EQ(setting->saveGlobalSetting(), kParamErr);
    EXPECT_EQ(readFile(path(kFile)), binary);

    auto reloaded = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(reloaded->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    EXPECT_EQ(choiceOf(*reloaded.get(), "QARN_DryingTime"), "30");
}

// Another user's pipe, link to /dev/zero or huge file at the file's path
// holds no settings: it loads empty at once, and the next save puts a
// file for every user in its place. A folder cannot be replaced.
class HostileGlobalSettingFile : public GlobalSettingTest,
                                 public ::testing::WithParamInterface<cdmtest::HostileFileCase> {};

TEST_P(HostileGlobalSettingFile, LoadsEmptyAtOnceAndTheNextSaveReplacesIt) {
    // The folder is the one kind for which the save is expected to fail, so the expectations
    // branch on it below.
    const bool folder = GetParam().kind == cdmtest::HostileFile::folder;
    cdmtest::placeHostileFile(path(kFile), GetParam().kind);
    auto setting = cf::make<CKAVULCGlobalSetting>();
    // Opening a pipe without a writer would block, and reading /dev/zero would not end. The time
    // limit turns such a hang into a failure. The save is limited too, because it meets the same
    // object at the path.
    EXPECT_EQ(cdmtest::withinASecond([&] { return setting->loadGlobalSetting(str(kDeviceID).get()); }), kNoErr);
    ASSERT_TRUE(setting->globalSettingData());
    EXPECT_EQ(cf::count(setting->globalSettingData()), 0);
    ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
    EXPECT_EQ(cdmtest::withinASecond([&] { return setting->saveGlobalSetting(); }), folder ? kParamErr : kNoErr);
    if (folder) {
        EXPECT_TRUE(std::filesystem::is_directory(path(kFile)));
        return;
    }
    // symlink_status looks at the path itself and does not follow a link, so a link left in place
    // is not mistaken for the regular file that should replace it.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path(kFile))));
    EXPECT_EQ(permissionOf(kFile), 0666u);
    auto reloaded = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(reloaded->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    EXPECT_EQ(choiceOf(*reloaded.get(), "QARN_Duplex"), "On");
}

// The case name becomes part of the test name, where GoogleTest accepts letters, digits and
// underscores and requires names to be unique.
INSTANTIATE_TEST_SUITE_P(Kinds, HostileGlobalSettingFile, ::testing::ValuesIn(cdmtest::kHostileFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The cache folders are writable by every user: one of them swapped for a
// link to a folder elsewhere must not lead the save there.
TEST_F(GlobalSettingTest, AFolderReplacedByALinkIsRefusedAndNothingIsWritten) {
    // Each level that a save passes through is replaced in turn, so checking just the last folder
    // would not be enough.
    for (const char* linked : {"Library/Caches/Zanvo", "Library/Caches/Zanvo/Tolvane", kPreferenceFolder}) {
        SCOPED_TRACE(linked);
        // The previous round left a link in the tree. It is removed and real folders are built
        // again, so that one link at a time is under test.
        remove("Library/Caches/Zanvo");
        std::filesystem::create_directories(path(kPreferenceFolder));
        // Elsewhere: the same folders below the link's target, so that a save
        // that followed the link would succeed there.
        testsupport::TemporaryFolder elsewhere;
        // The part of the preference path after the linked folder. For "Library/Caches/Zanvo" it
        // is "/Tolvane/DriverPreference"; for the preference folder itself it is empty, and the
        // target stands in for that folder directly.
        const std::string below = std::string(kPreferenceFolder).substr(std::string(linked).size());
        std::filesystem::create_directories(elsewhere.path() + below);
        remove(linked);
        ASSERT_EQ(::symlink(elsewhere.path().c_str(), path(linked).c_str()), 0);

        auto setting = cf::make<CKAVULCGlobalSetting>();
        ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
        ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
        EXPECT_EQ(setting->saveGlobalSetting(), kParamErr);
        // Creating the folders is refused on its own too, and not merely as a step of the save.
        EXPECT_EQ(setting->createGlobalSettingDirectory(), kParamErr);
        // Only the folders made above may be there. Any other entry would mean that a file,
        // finished or temporary, was written to the link's target.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(elsewhere.path())) {
            EXPECT_TRUE(entry.is_directory()) << "written through the link: " << entry.path();
        }
    }
}

// A product name may hold "/": the file keeps it as one name in the
// preference folder, the same for the load and the save. Names without "/"
// keep their file, "%" included.
TEST_F(GlobalSettingTest, EveryDeviceIdentifierWithASlashHasItsOwnFileInTheFolder) {
    // Escaping applies when the identifier holds a "/": "%" becomes "%25" and "/" becomes "%2F",
    // so "50%/A" is stored as "50%25%2FA". Without a slash nothing changes, and "50% Gray" stays
    // as it is. The dots in "../../../../x" are kept, since without slashes they are ordinary
    // characters of one file name.
    const struct {
        const char* id;
        const char* file;
    } cases[] = {
        {"PixelJet 770/775", "com.zanvo.tolvane.PixelJet 770%2F775.gs.plist"},
        {"(2205/2238/2212)", "com.zanvo.tolvane.(2205%2F2238%2F2212).gs.plist"},
        {"50%/A", "com.zanvo.tolvane.50%25%2FA.gs.plist"},
        {"A%2F/B", "com.zanvo.tolvane.A%252F%2FB.gs.plist"},
        {"/", "com.zanvo.tolvane.%2F.gs.plist"},
        {"../../../../x", "com.zanvo.tolvane...%2F..%2F..%2F..%2Fx.gs.plist"},
        {"50% Gray", "com.zanvo.tolvane.50% Gray.gs.plist"},
        {"A%2FB", "com.zanvo.tolvane.A%2FB.gs.plist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Clears what the previous identifier left, so the listing below holds this round's
        // entries alone.
        remove("Library/Caches/Zanvo");
        auto setting = cf::make<CKAVULCGlobalSetting>();
        ASSERT_EQ(setting->loadGlobalSetting(str(c.id).get()), kNoErr);
        // The object keeps the identifier as it was given; the escaped form is used for the file
        // name.
        EXPECT_EQ(cf::utf8(setting->deviceID()), c.id);
        ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
        ASSERT_EQ(setting->saveGlobalSetting(), kNoErr);
        std::vector<std::string> tree;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path("Library/Caches/Zanvo"))) {
            tree.push_back(std::filesystem::relative(entry.path(), path("Library/Caches/Zanvo")).string());
        }
        std::sort(tree.begin(), tree.end());
        // The full tree is compared, so a subfolder made from part of the name, or a file under a
        // different name, would fail the test.
        EXPECT_EQ(tree, (std::vector<std::string>{"Tolvane", "Tolvane/DriverPreference",
                                                  std::string("Tolvane/DriverPreference/") + c.file}))
            << "no folder is made from the name";

        // A file put there beforehand is what the next load reads.
        write(std::string(kPreferenceFolder) + "/" + c.file,
              plist("<dict><key>QARN_Duplex</key><string>Off</string></dict>"));
        // The saved file said On and the planted one says Off. Reading Off proves that the load
        // uses the same mapped name as the save.
        auto reloaded = cf::make<CKAVULCGlobalSetting>();
        ASSERT_EQ(reloaded->loadGlobalSetting(str(c.id).get()), kNoErr);
        EXPECT_EQ(choiceOf(*reloaded.get(), "QARN_Duplex"), "Off");
    }
}

// No mapping makes these one name of the folder: they start empty like a
// model without a file, and a save refuses them rather than write
// elsewhere. Without an identifier the load fails and keeps what it had.
TEST_F(GlobalSettingTest, IdentifiersThatNameNoFileLoadEmptyAndAreNeverWritten) {
    write(kFile, plist("<dict><key>QARN_Duplex</key><string>Off</string></dict>"));
    auto setting = cf::make<CKAVULCGlobalSetting>();
    // A new object has no file to write to until a load has given it an identifier.
    EXPECT_EQ(setting->saveGlobalSetting(), kParamErr) << "no device identifier loaded yet";
    const std::u16string withNul = std::u16string(u"PX") + u'\0';
    for (const auto& id : {str(""), str("."), str(".."), cf::string(withNul)}) {
        SCOPED_TRACE(cf::utf8(id.get()));
        // Loading a device with a stored choice first makes the count of 0 below meaningful: the
        // second load has to replace those entries, not just find none.
        ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
        ASSERT_EQ(setting->loadGlobalSetting(id.get()), kNoErr);
        ASSERT_TRUE(setting->globalSettingData());
        EXPECT_EQ(cf::count(setting->globalSettingData()), 0);
        // CFEqual compares the strings in full, including the embedded NUL, where a comparison as
        // C strings would stop early.
        EXPECT_TRUE(CFEqual(setting->deviceID(), id.get()));
        ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
        EXPECT_EQ(setting->saveGlobalSetting(), kParamErr);
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path(kPreferenceFolder))) {
            ++entries;
        }
        // The one entry is the file written at the start, so the refused save left nothing new in
        // the folder, under whatever name.
        EXPECT_EQ(entries, 1);
        EXPECT_EQ(readFile(path(kFile)), plist("<dict><key>QARN_Duplex</key><string>Off</string></dict>"));
    }

    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    ASSERT_EQ(setting->setGlobalSettingChoice(str("On").get(), str("QARN_Duplex").get()), kNoErr);
    // A null identifier is the case in which a load itself fails. It must change neither the
    // identifier nor the unsaved choice, whereas the unusable names above replaced both.
    EXPECT_EQ(setting->loadGlobalSetting(nullptr), kParamErr);
    EXPECT_EQ(cf::utf8(setting->deviceID()), kDeviceID);
    EXPECT_EQ(choiceOf(*setting.get(), "QARN_Duplex"), "On") << "the dictionary in memory is kept";
}

TEST_F(GlobalSettingTest, FolderCreationMakesNoParentsAndLeavesAFileInTheWayAlone) {
    // Takes away the folder that the fixture made. The load still succeeds, as with any absent
    // file, and the save has to fail rather than create the missing parent.
    remove("Library/Caches");
    auto setting = cf::make<CKAVULCGlobalSetting>();
    ASSERT_EQ(setting->loadGlobalSetting(str(kDeviceID).get()), kNoErr);
    EXPECT_EQ(setting->saveGlobalSetting(), kParamErr);
    EXPECT_FALSE(std::filesystem::exists(path("Library/Caches")));

    write("Library/Caches/Zanvo", "a file, not a folder");
    // The name is taken by a regular file. Creating the folder fails and does not remove what is
    // in the way.
    EXPECT_EQ(setting->createGlobalSettingDirectory(), kParamErr);
    EXPECT_EQ(readFile(path("Library/Caches/Zanvo")), "a file, not a folder");
}

}  // namespace
