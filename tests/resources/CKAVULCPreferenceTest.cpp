// Loading and saving property-list files: what loads, what fails, what a
// failure keeps, and the permission across an atomic save.
#include "resources/CKAVULCPreference.hpp"
#include "resources/CKAVULCPreferenceFolder.hpp"

#include "resources/TestSupport.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

using testsupport::str;
using testsupport::TemporaryFolder;

namespace {

// The nested dictionary and array matter: the tests below use this text to check that containers
// under the root can be changed as well, not just the root.
constexpr char kXMLDictionary[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\"><dict><key>Name</key><string>Zanvo</string>"
    "<key>Nested</key><dict><key>List</key><array><string>a</string></array></dict></dict></plist>\n";
constexpr char kXMLArray[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><integer>1</integer></array></plist>\n";
// {Name = Zanvo; Count = 3; Nested = {Flag = true; List = (a, b)}} in the binary form.
constexpr char kBinaryHex[] =
    "62706c6973743030d301020304050655436f756e74544e616d65564e65737465641003555a616e766fd20708090a54466c6167544c6973"
    "7409a20b0c51615162080f151a2123292e3338393c3e0000000000000101000000000000000d0000000000000000000000000000004"
    "0";

// The mask keeps the permission bits with set-id and sticky bits and drops the file type, so
// results compare directly with octal modes. stat follows links, and the zeroed structure makes a
// missing file read as mode 0.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

struct LoadCase {
    // Becomes the suffix of the test's name, so it may hold only what Google Test accepts there:
    // letters, digits and underscores.
    const char* name;
    std::string contents;
    // False means that the file is not written at all, which separates a missing file from an
    // empty one.
    bool present;
    OSStatus expected;
    // A function instead of a type ID, because Core Foundation assigns the IDs at run time. Null
    // marks a case that must fail and leave no root.
    CFTypeID (*rootKind)();
};

class PreferenceLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(PreferenceLoad, AnswersTheStatusAndRootOfEachFile) {
    TemporaryFolder folder;
    const LoadCase& c = GetParam();
    std::string path = folder / "file.plist";
    if (c.present) folder.write("file.plist", c.contents);
    // The object is new for each case, so after a failed load there is no earlier root to keep and
    // both accessors must answer their empty values, null and 0.
    auto preference = cf::make<CKAVULCPreference>();
    EXPECT_EQ(preference->loadPreference(str(path).get()), c.expected);
    if (c.rootKind) {
        ASSERT_NE(preference->preferenceData(), nullptr);
        EXPECT_EQ(preference->preferenceDataClass(), c.rootKind());
    } else {
        EXPECT_EQ(preference->preferenceData(), nullptr);
        EXPECT_EQ(preference->preferenceDataClass(), 0u);
    }
}

// Three forms must load: XML, binary and the old brace-and-parenthesis text. Because that old form
// is so loose, plain text is not refused for its lack of markup alone; the failing cases are no
// file, no bytes, HTML, and XML that ends inside a dictionary.
INSTANTIATE_TEST_SUITE_P(
    Files, PreferenceLoad,
    ::testing::Values(LoadCase{"XMLDictionary", kXMLDictionary, true, kNoErr, CFDictionaryGetTypeID},
                      LoadCase{"XMLArray", kXMLArray, true, kNoErr, CFArrayGetTypeID},
                      LoadCase{"Binary", testsupport::fromHex(kBinaryHex), true, kNoErr, CFDictionaryGetTypeID},
                      LoadCase{"OldText", "{ Name = Zanvo; List = (a, b); }", true, kNoErr, CFDictionaryGetTypeID},
                      LoadCase{"Missing", "", false, kParamErr, nullptr},
                      LoadCase{"Empty", "", true, kParamErr, nullptr},
                      LoadCase{"NotAPropertyList", "<html><body>no</body></html>", true, kParamErr, nullptr},
                      LoadCase{"BrokenXML", "<?xml version=\"1.0\"?><plist><dict><key>a</key>", true, kParamErr,
                               nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Preference, FreshObjectHasNoRootAndTheDefaultPermission) {
    auto preference = cf::make<CKAVULCPreference>();
    EXPECT_EQ(preference->preferenceData(), nullptr);
    EXPECT_EQ(preference->preferenceDataClass(), 0u);
    EXPECT_EQ(preference->permissionInfo(), 0666u);
    EXPECT_EQ(preference->loadPreference(nullptr), kParamErr);
}

TEST(Preference, FailedLoadKeepsThePreviousRootAndPermission) {
    TemporaryFolder folder;
    std::string good = folder.write("good.plist", kXMLDictionary);
    ::chmod(good.c_str(), 0640);
    std::string bad = folder.write("bad.plist", "not a property list at all <<<");
    auto preference = cf::make<CKAVULCPreference>();
    ASSERT_EQ(preference->loadPreference(str(good).get()), kNoErr);
    // Kept as a plain pointer to compare identity: after the failed loads the object must still
    // hold this very root, not an equal one read again.
    CFPropertyListRef root = preference->preferenceData();
    EXPECT_EQ(preference->permissionInfo(), 0640u);

    // Two kinds of failure are tried, a file that cannot be parsed and one that cannot be read.
    // Neither may touch the root or the permission, so a load has to succeed completely before it
    // replaces anything.
    EXPECT_EQ(preference->loadPreference(str(bad).get()), kParamErr);
    EXPECT_EQ(preference->loadPreference(str(folder / "missing.plist").get()), kParamErr);
    EXPECT_EQ(preference->preferenceData(), root);
    EXPECT_EQ(preference->permissionInfo(), 0640u);
}

TEST(Preference, LoadedContainersAndLeavesAreMutableAndSavedChangesComeBack) {
    TemporaryFolder folder;
    std::string path = folder.write("file.plist", kXMLDictionary);
    auto preference = cf::make<CKAVULCPreference>();
    ASSERT_EQ(preference->loadPreference(str(path).get()), kNoErr);
    // The casts are valid only because loading creates mutable containers and mutable strings.
    // With an immutable tree the changes below would be invalid calls on Core Foundation objects.
    auto root = (CFMutableDictionaryRef)preference->preferenceData();
    auto nested = (CFMutableDictionaryRef)CFDictionaryGetValue(root, CFSTR("Nested"));
    ASSERT_NE(nested, nullptr);
    CFDictionarySetValue(nested, CFSTR("Added"), CFSTR("yes"));
    auto name = (CFMutableStringRef)CFDictionaryGetValue(root, CFSTR("Name"));
    // The string is changed in place and not set again in the root, so the "!" can reach the file
    // only if the leaf itself is mutable and shared with the tree being saved.
    CFStringAppend(name, CFSTR("!"));
    ASSERT_EQ(preference->savePreference(str(path).get()), kNoErr);

    // A second object does the reading, so the values come from the saved file and not from the
    // tree still held in memory.
    auto again = cf::make<CKAVULCPreference>();
    ASSERT_EQ(again->loadPreference(str(path).get()), kNoErr);
    auto reread = (CFDictionaryRef)again->preferenceData();
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(reread, CFSTR("Name"))), "Zanvo!");
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(cf::get<CFDictionaryRef>(reread, CFSTR("Nested")), CFSTR("Added"))), "yes");
}

TEST(Preference, BinaryFileIsSavedAsXML) {
    TemporaryFolder folder;
    std::string path = folder.write("file.plist", testsupport::fromHex(kBinaryHex));
    auto preference = cf::make<CKAVULCPreference>();
    ASSERT_EQ(preference->loadPreference(str(path).get()), kNoErr);
    ASSERT_EQ(preference->savePreference(str(path).get()), kNoErr);
    std::string written = testsupport::readFile(path);
    // rfind with position 0 can match only at the very start, so this tests that the file begins
    // with the XML declaration.
    EXPECT_EQ(written.rfind("<?xml", 0), 0u);
    EXPECT_NE(written.find("<string>Zanvo</string>"), std::string::npos);
}

TEST(Preference, SaveKeepsTheLoadedPermissionUnderAnyUmask) {
    // Files created with mode 0644 would lose bits under these masks: 0644 & ~077 is 0600, and
    // 0644 & ~0777 is 0. Expecting 0644 each time means that the save must set the mode explicitly
    // and not rely on the one given at creation.
    for (mode_t mask : {mode_t(0), mode_t(022), mode_t(077), mode_t(0777)}) {
        TemporaryFolder folder;
        std::string path = folder.write("file.plist", kXMLDictionary);
        ::chmod(path.c_str(), 0644);
        auto preference = cf::make<CKAVULCPreference>();
        ASSERT_EQ(preference->loadPreference(str(path).get()), kNoErr);
        // The umask belongs to the whole process, so it is changed just around the save and put
        // back before any check. The status is kept in a variable for that reason.
        mode_t old = ::umask(mask);
        OSStatus saved = preference->savePreference(str(path).get());
        ::umask(old);
        EXPECT_EQ(saved, kNoErr) << "umask " << mask;
        EXPECT_EQ(modeOf(path), 0644u) << "umask " << mask;
    }
}

TEST(Preference, SaveLeavesNoTemporaryFileAndReplacesALinkRatherThanItsTarget) {
    TemporaryFolder folder;
    std::string target = folder.write("elsewhere.plist", kXMLArray);
    std::string path = folder.write("file.plist", kXMLDictionary);
    auto preference = cf::make<CKAVULCPreference>();
    ASSERT_EQ(preference->loadPreference(str(path).get()), kNoErr);
    ::unlink(path.c_str());
    // After the load the path is turned into a link to the other file. A save that opened the path
    // for writing would follow the link and overwrite that file; putting a finished file in place
    // by name replaces the link itself.
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    ASSERT_EQ(preference->savePreference(str(path).get()), kNoErr);
    EXPECT_EQ(testsupport::readFile(target), kXMLArray);
    struct stat info {};
    // lstat looks at the entry itself, where stat would follow a link and report a regular file in
    // either case.
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder.path())) ++entries;
    // The two entries are the link's former target and the saved file; a temporary file left
    // behind would make three.
    EXPECT_EQ(entries, 2);
}

TEST(Preference, RootPutInPlaceWithoutALoadSavesWith0666) {
    // The derived type gives the test a way to put a root in place without loading, so no file's
    // permission has been recorded.
    struct Placed : CKAVULCPreference {
        Placed() { setPreferenceData(cf::mutableDictionary()); }
    };
    TemporaryFolder folder;
    std::string path = folder / "new.plist";
    auto preference = cf::make<Placed>();
    // With this mask an ordinary creation would give 0666 & ~022 = 0644. The expected 0666 shows
    // that the default permission is also applied regardless of the umask.
    mode_t old = ::umask(022);
    OSStatus saved = preference->savePreference(str(path).get());
    ::umask(old);
    ASSERT_EQ(saved, kNoErr);
    EXPECT_EQ(modeOf(path), 0666u);
}

TEST(Preference, SaveFailsWithoutRootOrFolder) {
    TemporaryFolder folder;
    auto preference = cf::make<CKAVULCPreference>();
    EXPECT_EQ(preference->savePreference(str(folder / "x.plist").get()), kParamErr);
    std::string path = folder.write("file.plist", kXMLDictionary);
    ASSERT_EQ(preference->loadPreference(str(path).get()), kNoErr);
    // A missing folder is an error and is not created by the save, even though a valid root is
    // loaded at this point.
    EXPECT_EQ(preference->savePreference(str(folder / "no/such/folder/x.plist").get()), kParamErr);
}

// Once the folder is open its path no longer matters: a folder swapped for a
// link after the check still receives the file, and the link's target never
// does. Names that are no single component are refused.
TEST(PropertyListFile, WriteInAnOpenFolderGoesThroughItsDescriptor) {
    TemporaryFolder folder, elsewhere;
    std::filesystem::create_directories(folder / "cache");
    preference_folder::Descriptor open;
    // The descriptor is taken before the rename, so it refers to the folder itself and goes on
    // doing so under the new name "moved".
    ASSERT_EQ(preference_folder::openFolder(folder / "cache", open), kNoErr);
    ASSERT_EQ(::rename((folder / "cache").c_str(), (folder / "moved").c_str()), 0);
    // The old path now leads to the other folder. A writer that resolved the path again would put
    // the file there, and the check that this folder is empty would fail.
    ASSERT_EQ(::symlink(elsewhere.path().c_str(), (folder / "cache").c_str()), 0);

    auto root = cf::mutableDictionary();
    CKAVULCPropertyListFile worker;
    ASSERT_EQ(worker.writePropertyListFileInFolder(open.get(), "file.plist", root.get(), 0644), kNoErr);
    EXPECT_TRUE(std::filesystem::exists(folder / "moved/file.plist"));
    EXPECT_EQ(modeOf(folder / "moved/file.plist"), 0644u);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path()));

    // Each of these is empty, names a folder, or contains a separator, so it could lead out of the
    // open folder or name no file in it. The name is checked before anything is written.
    for (const char* bad : {"", ".", "..", "a/b", "../file.plist"}) {
        EXPECT_EQ(worker.writePropertyListFileInFolder(open.get(), bad, root.get(), 0644), kParamErr) << bad;
    }
    EXPECT_EQ(worker.writePropertyListFileInFolder(-1, "file.plist", root.get(), 0644), kParamErr);
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(folder / "moved")) ++entries;
    // One entry means that the refused names left nothing behind and that the successful write
    // cleaned up its temporary file.
    EXPECT_EQ(entries, 1);
}

TEST(PropertyListFile, FileReadCodesAndOneShotRead) {
    TemporaryFolder folder;
    std::string contents;
    EXPECT_EQ(CKAVULCPropertyListFile::readFileContents(folder / "missing", contents), kFileReadNoSuchFileError);
    // A folder exists but cannot be read as a file, so it gets the general read error and not the
    // code for a missing file.
    EXPECT_EQ(CKAVULCPropertyListFile::readFileContents(folder.path(), contents), kFileReadUnknownError);
    std::string path = folder.write("file.plist", kXMLDictionary);
    // The superuser can read a file whatever its mode bits say, so the permission case makes sense
    // only for other users. The mode is restored afterwards because the same file is read again
    // below.
    if (::geteuid() != 0) {
        ::chmod(path.c_str(), 0);
        EXPECT_EQ(CKAVULCPropertyListFile::readFileContents(path, contents), kFileReadNoPermissionError);
        ::chmod(path.c_str(), 0644);
    }
    // The one-shot read returns the root without a preference object and has no status to give:
    // any failure shows as a null root, so the reason is available only from readFileContents.
    auto root = CKAVULCPropertyListFile::propertyListDataFromFilePath(str(path).get());
    ASSERT_TRUE(cf::is<CFDictionaryRef>(root.get()));
    EXPECT_EQ(CKAVULCPropertyListFile::propertyListDataFromFilePath(str(folder / "missing").get()), nullptr);
}

}  // namespace
