// OSPaperNameTest.cpp - the system paper name and paper source tables of the
// library's bundle.
#include "TablesTestSupport.hpp"

#include "paper/CKAVULCOSPaperName.hpp"
#include "paper/CKAVULCOSPaperSourceName.hpp"

#include <vector>

using namespace tablestest;

namespace {

// Each temporary string is released right after its append, so the array has to retain what it
// holds.
cf::Ref<CFArrayRef> offered(const std::vector<std::string>& ids) {
    auto array = cf::mutableArray();
    for (const auto& id : ids) CFArrayAppendValue(array.get(), str(id).get());
    return array;
}

// An empty reference becomes a visible text that is no id, so one string comparison covers both
// outcomes.
std::string text(const cf::Ref<CFStringRef>& s) { return s ? cf::utf8(s.get()) : "<none>"; }

// A system paper name has two halves: the part before its last dot is looked up in the name table,
// the part after it in the source table.
class OSPaperNameTest : public TablesTest {
protected:
    void writeTables(const std::string& names, const std::string& sources) {
        write(std::string(kLibraryBundle) + "/OSPaperName.plist", plist(names));
        write(std::string(kLibraryBundle) + "/OSPaperSource.plist", plist(sources));
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on. Tables must be
    // written before it is called.
    void load() {
        ASSERT_EQ(names_->loadOSPaperName(), kNoErr);
        ASSERT_EQ(sources_->loadOSPaperSourceName(), kNoErr);
    }
    std::string sizeID(const char* name, CFArrayRef range) const {
        return text(names_->paperSizeIDFromOSPaperName(str(name).get(), range));
    }
    std::string sourceID(const char* name) const {
        return text(sources_->paperSourceIDFromOSPaperName(str(name).get()));
    }

    // GoogleTest builds a new fixture for each test, so no loaded table carries over to the next.
    cf::Ref<CKAVULCOSPaperName*> names_ = cf::make<CKAVULCOSPaperName>();
    cf::Ref<CKAVULCOSPaperSourceName*> sources_ = cf::make<CKAVULCOSPaperSourceName>();
};

TEST_F(OSPaperNameTest, SampleTablesGiveTheSampleModelsIds) {
    copySampleTree();
    load();
    EXPECT_EQ(sizeID("Letter", nullptr), "1");
    EXPECT_EQ(sourceID("Letter"), "1");
    EXPECT_EQ(sizeID("A4.Borderless", offered({"1", "4", "5"}).get()), "4");
    EXPECT_EQ(sourceID("A4.Borderless"), "21") << "borderless printing belongs to the borderless rear tray";
    // The table's candidates for A4 include 104, which is chosen here because it is the only id
    // offered.
    EXPECT_EQ(sizeID("A4", offered({"104"}).get()), "104") << "the borderless size stands in for A4 sheets";
    EXPECT_EQ(sizeID("A4", nullptr), "<none>") << "a candidate list needs the offered ids";
}

TEST_F(OSPaperNameTest, NamesSplitAtTheirLastDot) {
    writeTables(
        "<dict><key>A4</key><string>4</string><key>Photo.4x6</key><string>7</string>"
        "<key>Tabloid</key><string>16</string></dict>",
        "<dict><key></key><string>1</string><key>Borderless</key><string>48</string>"
        "<key>Front</key><string>2</string></dict>");
    load();
    EXPECT_EQ(sizeID("A4.Borderless", nullptr), "4");
    EXPECT_EQ(sourceID("A4.Borderless"), "48");
    EXPECT_EQ(sizeID("Tabloid", nullptr), "16");
    EXPECT_EQ(sourceID("Tabloid"), "1") << "no dot: the empty source part";
    // Splitting at the first dot would look up "Photo", which isn't in the table, as the check
    // below shows.
    EXPECT_EQ(sizeID("Photo.4x6.Front", nullptr), "7");
    EXPECT_EQ(sourceID("Photo.4x6.Front"), "2");
    EXPECT_EQ(sizeID("Photo", nullptr), "<none>");
    // An unknown source part doesn't fall back to the entry with the empty key.
    EXPECT_EQ(sourceID("A4.Rear"), "<none>");
}

TEST_F(OSPaperNameTest, CandidateListsTakeTheFirstOfferedId) {
    writeTables(
        "<dict><key>A4</key><array><string>120</string><string>121</string></array>"
        "<key>A5</key><string>26</string><key>B5</key><integer>5</integer>"
        "<key>B4</key><array><integer>121</integer><string>122</string></array>"
        "<key>Empty</key><array/></dict>",
        "<dict><key></key><integer>1</integer></dict>");
    load();
    EXPECT_EQ(sizeID("A4", offered({"121", "5"}).get()), "121");
    // 121 is offered first, but the table lists 120 before it.
    EXPECT_EQ(sizeID("A4", offered({"121", "120"}).get()), "120") << "the table's order decides";
    EXPECT_EQ(sizeID("A4", offered({"7"}).get()), "<none>");
    EXPECT_EQ(sizeID("A4", nullptr), "<none>");
    EXPECT_EQ(sizeID("A5", offered({"7"}).get()), "26") << "a single id is taken whatever is offered";
    EXPECT_EQ(sizeID("A5", nullptr), "26");
    EXPECT_EQ(sizeID("B5", offered({"5"}).get()), "<none>") << "a number is no id";
    // The integer 121 is passed over although "121" is offered, and the search goes on to the
    // string "122".
    EXPECT_EQ(sizeID("B4", offered({"121", "122"}).get()), "122");
    EXPECT_EQ(sourceID("Letter"), "<none>") << "a number is no source id";

    // A broken table fails the operation that asked.
    const OSStatus status =
        statusBoundary([&] { names_->paperSizeIDFromOSPaperName(str("Empty").get(), offered({"1"}).get()); });
    EXPECT_EQ(status, kParamErr);
    // With nothing offered, the same empty list answers none instead of failing.
    EXPECT_EQ(sizeID("Empty", nullptr), "<none>");
}

TEST_F(OSPaperNameTest, MissingOrWrongTablesAnswerNone) {
    // Only Info.plist is written, so the bundle is there but both of its tables are missing.
    write(std::string(kLibraryBundle) + "/Info.plist",
          plist("<dict><key>CFBundleIdentifier</key><string>com.zanvo.tolvane.QARNDataManager</string></dict>"));
    EXPECT_EQ(names_->loadOSPaperName(), kParamErr);
    EXPECT_EQ(sources_->loadOSPaperSourceName(), kParamErr);
    EXPECT_EQ(sizeID("A4", nullptr), "<none>");

    // Both files are good property lists with the wrong root kind. Loading them succeeds, unlike
    // loading missing ones, but leaves no table to search.
    writeTables("<array><string>A4</string></array>", "<string>1</string>");
    load();
    EXPECT_FALSE(names_->osPaperNameInfo());
    // "A4" is offered and also stands in the root array, which still must not be read as a
    // candidate list.
    EXPECT_EQ(sizeID("A4", offered({"A4"}).get()), "<none>");
    EXPECT_EQ(sourceID("A4"), "<none>");
}

}  // namespace
