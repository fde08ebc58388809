// Finding PDEData.dat in the model folder or its ink-set sub-folder under a
// temporary root, and the primitives over the parsed table.
#include "ppd/PluginSourceTestSupport.hpp"
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

using test_plugin::sourceFromText;
using test_plugin::str;

// Checks which PDEData.dat is picked for a model and an ink set, and how a source answers from the
// table parsed out of it. The fixture builds a driver tree below a temporary root, and the lookup
// is given this base path without the root, yet must return paths below it. The tests at the end
// need no tree: they parse a text directly and ask for counts and attributes by keyword.
constexpr char kDriverBasePath[] = "/Library/Printers/ZANVO/Pelmark2";

// A driver tree under a temporary root that CDM_ROOT points at while the
// fixture lives.
class PluginTree : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/cdm-root-XXXXXX";
        root_ = mkdtemp(pattern);
        scopedRoot_ = std::make_unique<test_plugin::ScopedRoot>(root_);
    }
    void TearDown() override {
        // The root is put back before its folder goes, so it never points at a removed tree.
        scopedRoot_.reset();
        fs::remove_all(root_);
    }
    fs::path modelFolder(const std::string& bundle) const {
        return fs::path(root_) / "Library/Printers/ZANVO/Pelmark2/Machine" / bundle;
    }
    void write(const fs::path& file, const std::string& text) const {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // The strings made inside the call are temporaries that live until the call has returned, so
    // passing their raw pointers is enough. A null inkSet means that no sub-folder is tried.
    cf::Ref<CFStringRef> locate(const char* bundle, const char* inkSet, bool* manual) const {
        auto base = str(kDriverBasePath);
        return CKAVULCMachinePluginType::machinePluginPathWithName(str(bundle).get(), base.get(),
                                                                   inkSet ? str(inkSet).get() : nullptr, manual);
    }

    std::string root_;
    std::unique_ptr<test_plugin::ScopedRoot> scopedRoot_;
};

TEST_F(PluginTree, ModelFolderComesBeforeTheInkSetSubFolder) {
    struct Case {
        const char* name;
        bool inModel, inInkSet;
        const char* expectedRelative;  // none: not found
        // True only when the file came from the ink-set sub-folder; a file in the model folder
        // gives false even if both exist.
        bool manual;
    } cases[] = {
        {"both", true, true, "PDEData.dat", false},
        {"model folder only", true, false, "PDEData.dat", false},
        {"ink-set sub-folder only", false, true, "2/PDEData.dat", true},
        {"neither", false, false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the files of the previous row. The folder is then made again empty, so the last
        // row tests a model folder that exists without the file.
        fs::remove_all(modelFolder("PX.bundle"));
        fs::create_directories(modelFolder("PX.bundle"));
        if (c.inModel) write(modelFolder("PX.bundle") / "PDEData.dat", "*A: \"model\"\n");
        if (c.inInkSet) write(modelFolder("PX.bundle") / "2" / "PDEData.dat", "*A: \"inkset\"\n");
        // Starts as the opposite of the expected value, so the check below fails if the call
        // leaves it unwritten, also when nothing is found.
        bool manual = !c.manual;
        auto path = locate("PX.bundle", "2", &manual);
        if (!c.expectedRelative) {
            EXPECT_FALSE(path);
        } else {
            ASSERT_TRUE(path);
            EXPECT_EQ(fs::path(cf::utf8(path.get())), modelFolder("PX.bundle") / c.expectedRelative);
        }
        EXPECT_EQ(manual, c.manual);

        auto source = cf::make<CKAVULCMachinePluginType>();
        auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
        // The same tree again through the set-up call, which must agree with the lookup: kParamErr
        // where no file was found, the same manual flag, and a value that tells which of the two
        // files was read.
        const OSStatus status = source->setMachinePluginName(str("PX.bundle").get(), str(kDriverBasePath).get(),
                                                             nullptr, str("2").get(), cache.get());
        EXPECT_EQ(status, c.expectedRelative ? kNoErr : kParamErr);
        EXPECT_EQ(source->isManualInkSet(), c.manual);
        if (c.expectedRelative) {
            EXPECT_EQ(cf::utf8(source->valueStringForKeyword(str("A").get()).get()), c.inModel ? "model" : "inkset");
        }
    }
}

TEST_F(PluginTree, NamesThatWouldLeaveTheirFolderFindNothing) {
    // These two files lie where the first names below would lead if simply joined: "PX.bundle/x"
    // to this one, and ".." from the Machine folder to the next. Finding nothing therefore shows
    // that the names were refused, not that a file was lacking.
    write(modelFolder("PX.bundle") / "x" / "PDEData.dat", "*A: \"1\"\n");
    write(fs::path(root_) / "Library/Printers/ZANVO/Pelmark2/PDEData.dat", "*A: \"1\"\n");
    bool manual = true;
    EXPECT_FALSE(locate("..", "x", &manual));
    EXPECT_FALSE(manual);
    EXPECT_FALSE(locate("PX.bundle/x", nullptr, &manual));
    EXPECT_FALSE(locate("PX.bundle", "..", &manual));
    EXPECT_FALSE(locate("PX.bundle", "x/..", &manual));
    EXPECT_FALSE(CKAVULCMachinePluginType::machinePluginPathWithName(nullptr, str(kDriverBasePath).get(),
                                                                     str("x").get(), &manual));
    // The same file is found once folder and ink set are given as separate plain names.
    EXPECT_TRUE(locate("PX.bundle", "x", &manual));
}

TEST_F(PluginTree, DatesOfTheLocatedFile) {
    write(modelFolder("PX.bundle") / "PDEData.dat", "*A: \"1\"\n");
    cf::Ref<CFDateRef> created, modified;
    ASSERT_EQ(CKAVULCMachinePluginType::machinePluginDateInfo(str("PX.bundle").get(), str(kDriverBasePath).get(),
                                                              nullptr, &created, &modified),
              kNoErr);
    ASSERT_TRUE(created);
    ASSERT_TRUE(modified);
    const double now = CFAbsoluteTimeGetCurrent();
    // The dates come from the file system, so they are compared with some slack: a minute against
    // the clock, and a second between creation and change.
    EXPECT_NEAR(CFDateGetAbsoluteTime(modified.get()), now, 60.0);
    EXPECT_LE(CFDateGetAbsoluteTime(created.get()), CFDateGetAbsoluteTime(modified.get()) + 1.0);
    EXPECT_EQ(CKAVULCMachinePluginType::machinePluginDateInfo(str("None.bundle").get(), str(kDriverBasePath).get(),
                                                              nullptr, &created, &modified),
              kParamErr);
}

TEST(PluginSource, UnreadableOrMalformedFilesFailTheSetUp) {
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto source = cf::make<CKAVULCMachinePluginType>();
    EXPECT_NE(source->setMachinePluginFilePath(str("/nonexistent/PDEData.dat").get(), nullptr, cache.get()), kNoErr);
    // After a failed set-up the source holds no attribute file, which callers can test for.
    EXPECT_EQ(source->machinePluginAttrFile(), nullptr);
    EXPECT_FALSE(sourceFromText("*A: \"unterminated\n"));
    EXPECT_FALSE(sourceFromText("*NoSeparatorAtAll"));
}

TEST(PluginSource, PrimitivesAnswerFromTheTable) {
    auto source = sourceFromText("*A: \"1\"\n*A: \"2\"\n*B x/y: \"3\"\n");
    ASSERT_TRUE(source);
    // An arbitrary start value: an unknown keyword returns kNoErr and leaves the count untouched,
    // so callers must set it beforehand. The form that returns the count gives 0 instead.
    std::uint32_t count = 77;
    EXPECT_EQ(source->attributeCountForKeyword(str("Missing").get(), &count), kNoErr);
    EXPECT_EQ(count, 77u);
    EXPECT_EQ(source->attributeCountForKeyword(str("Missing").get()), 0u);
    EXPECT_EQ(source->attributeCountForKeyword(str("A").get(), &count), kNoErr);
    EXPECT_EQ(count, 2u);

    cf::Ref<CKAVULCPPDAttribute*> attribute;
    EXPECT_EQ(source->attributeDataForKeyword(str("A").get(), 1, &attribute), kNoErr);
    ASSERT_TRUE(attribute);
    EXPECT_EQ(cf::utf8(attribute->valueString()), "2");
    attribute = nullptr;
    // Indexes start at 0, so 2 is just past the two A lines and is an error. An unknown keyword is
    // none: it returns kNoErr without an attribute.
    EXPECT_EQ(source->attributeDataForKeyword(str("A").get(), 2, &attribute), kParamErr);
    EXPECT_FALSE(attribute);
    EXPECT_EQ(source->attributeDataForKeyword(str("Missing").get(), 0, &attribute), kNoErr);
    EXPECT_FALSE(attribute);
    // With no place for the result the index is not reported as wrong, even though 5 is out of
    // range.
    EXPECT_EQ(source->attributeDataForKeyword(str("A").get(), 5, nullptr), kNoErr);
    EXPECT_FALSE(source->attributeForKeyword(str("A").get(), 2));
    EXPECT_FALSE(source->attributesForKeyword(str("Missing").get()));
    EXPECT_EQ(cf::utf8(source->attributeForKeyword(str("B").get())->humanReadableText()), "y");
}

}  // namespace
