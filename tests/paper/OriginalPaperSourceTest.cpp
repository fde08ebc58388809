// The original paper source table in both forms, the sample's table, and
// tables that are missing, corrupt or hold values of another kind.
#include "tests/tables/TablesTestSupport.hpp"

#include "paper/CKAVULCOriginalPaperSource.hpp"

#include <optional>

namespace {

using namespace tablestest;

// Writes small paper source tables as property lists into a driver tree, loads them and checks
// which original paper source and state come back for a given source and state. A table is
// searched either by feed source or by borderless state, and the loaded object tells which form
// applies, so the fixture's helpers ask it before they choose the query. When no entry matches,
// the source itself is the answer and there is no record. A load has to come before the queries,
// and a test may load several times into the same object.
constexpr char kBundleName[] = "PX770.bundle";
constexpr char kNone[] = "<none>";

// Writes an integer element, since the loader tells numbers from strings; a test below shows a
// string read as missing.
std::string number(int value) { return "<integer>" + std::to_string(value) + "</integer>"; }

// One entry: paper source, then the state key ("QARN_FdSo" or "QARN_Bdls")
// and its value, the original paper source and the original state.
std::string entry(int paperSource, const char* stateKey, int state, int original, int originalState) {
    // The key for the original state follows the state key, so one helper writes entries of both
    // forms.
    const std::string originalKey = std::string(stateKey) == "QARN_Bdls" ? "QARN_OrgnBdls" : "QARN_OrgnFdSo";
    return "<dict><key>QARN_PSrc</key>" + number(paperSource) + "<key>" + stateKey + "</key>" + number(state) +
           "<key>QARN_OrgnPSrc</key>" + number(original) + "<key>" + originalKey + "</key>" +
           number(originalState) + "</dict>";
}

// The entries are joined as they are, so a test can also slip in elements that are no
// dictionaries.
std::string table(const std::string& entries) {
    return plist("<dict><key>PaperPathInfo</key><array>" + entries + "</array></dict>");
}

// A record as "source/state", "source" without the state, or "<none>".
std::string record(const cf::Ref<CFDictionaryRef>& info, const char* stateKey) {
    // Keeps "no record" apart from a record whose state was left out, which gives the source
    // alone.
    if (!info) return kNone;
    std::string text = cf::utf8(cf::get<CFStringRef>(info.get(), CFSTR("QARN_OrgnPSrc")));
    // Not "/" + string: g++ 12 warns falsely there at -O3 (-Wrestrict, GCC bug 105651).
    if (auto state = cf::get<CFStringRef>(info.get(), str(stateKey).get())) {
        text += '/';
        text += cf::utf8(state);
    }
    return text;
}

// Each test gets a fresh source object and can load into it repeatedly, which lets it check what a
// failed load leaves behind.
class OriginalPaperSourceTest : public TablesTest {
protected:
    OSStatus load(const std::optional<std::string>& text, const char* bundleName = kBundleName) {
        std::filesystem::create_directories(path(kModelFolder));
        // Without text no file is written, but the folder exists all the same, so the missing
        // table is the only thing that differs from a normal load.
        if (text) write(std::string(kModelFolder) + "/OriginalPaperSource.xml", *text);
        return source->loadOriginalPaperSource(str(bundleName).get(), driverBase().get());
    }
    // A null stays a null reference, which is how the cases express that no id is given.
    cf::Ref<CFStringRef> id(const char* s) const { return s ? str(s) : nullptr; }
    // The form is known only after a load; the same state argument then counts as a borderless
    // state or as a feed source.
    std::string original(const char* paperSource, const char* state) const {
        auto value = source->isBorderlessForm()
                         ? source->originalPaperSourceForBorderlessState(id(paperSource).get(), id(state).get())
                         : source->originalPaperSource(id(paperSource).get(), id(state).get());
        return value ? cf::utf8(value.get()) : kNone;
    }
    std::string info(const char* paperSource, const char* state) const {
        if (source->isBorderlessForm()) {
            return record(source->originalPaperSourceInfoForBorderlessState(id(paperSource).get(), id(state).get()),
                          "QARN_OrgnBdls");
        }
        return record(source->originalPaperSourceInfo(id(paperSource).get(), id(state).get()), "QARN_OrgnFdSo");
    }

    cf::Ref<CKAVULCOriginalPaperSource*> source = cf::make<CKAVULCOriginalPaperSource>();
};

// The expected record uses the notation of record above, such as "1/2" for source 1 with state 2.
struct MatchCase {
    const char* name;
    std::string entries;
    const char* paperSource;
    const char* state;  // feed source or borderless state; none: not given
    const char* original;
    const char* record;
};

class OriginalPaperSourceMatch : public OriginalPaperSourceTest, public ::testing::WithParamInterface<MatchCase> {};

// Both queries run on the same table, because they differ when nothing matches: the first repeats
// the source, the second gives no record.
TEST_P(OriginalPaperSourceMatch, FirstMatchingEntryWins) {
    const MatchCase& c = GetParam();
    ASSERT_EQ(load(table(c.entries)), kNoErr);
    EXPECT_EQ(original(c.paperSource, c.state), c.original);
    EXPECT_EQ(info(c.paperSource, c.state), c.record);
}

// A feed source of -1 matches any, even none. For source 3 and feed source 4 both entries fit, and
// the earlier one gives "1/2" where the later would give "5".
const std::string kWildcardFirst = entry(3, "QARN_FdSo", -1, 1, 2) + entry(3, "QARN_FdSo", 4, 5, -1);
const std::string kSingle = entry(3, "QARN_FdSo", 4, 5, -1);
const std::string kBorderless = entry(3, "QARN_Bdls", 1, 6, -1) + entry(3, "QARN_FdSo", 0, 9, 9);

// "03" finds the entry for 3, so ids are compared as numbers and not as text. An original state of
// -1 means that the record carries no state, hence "5" and not "5/-1".
INSTANTIATE_TEST_SUITE_P(
    Cases, OriginalPaperSourceMatch,
    ::testing::Values(MatchCase{"WildcardMatchesAFeedSource", kWildcardFirst, "3", "4", "1", "1/2"},
                      MatchCase{"WildcardMatchesNoFeedSource", kWildcardFirst, "3", nullptr, "1", "1/2"},
                      MatchCase{"OriginalStateMinusOneIsLeftOut", kSingle, "3", "4", "5", "5"},
                      MatchCase{"NoMatchGivesTheSourceAndNoRecord", kSingle, "3", "7", "3", kNone},
                      MatchCase{"NoFeedSourceMatchesNoFixedOne", kSingle, "3", nullptr, "3", kNone},
                      MatchCase{"IdsCompareAsNumbers", kSingle, "03", "4", "5", "5"},
                      MatchCase{"BorderlessState", kBorderless, "3", "1", "6", "6"},
                      // The first entry chose the borderless form: the later
                      // feed source entry is read for its "QARN_Bdls" and
                      // "QARN_OrgnBdls", both missing (0).
                      MatchCase{"BorderlessFormByFirstEntry", kBorderless, "3", "0", "9", "9/0"},
                      MatchCase{"BorderlessHasNoWildcard", kBorderless, "3", nullptr, "3", kNone}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// "QARN_Bdls" is set but plays no part, as the sample table is in the feed source form. Source 48
// with feed source 2 gives "8/4"; source 2 has an entry for feed source 2 but none for 4, so the
// last query repeats the source and gives no record.
TEST_F(OriginalPaperSourceTest, SampleTableAnswersForTheCurrentValues) {
    copySampleTree();
    ASSERT_EQ(source->loadOriginalPaperSource(str(kBundleName).get(), driverBase().get()), kNoErr);
    ASSERT_TRUE(source->originalPaperSourceData());
    EXPECT_FALSE(source->isBorderlessForm());
    auto values = cf::mutableDictionary();
    auto set = [&](const char* keyword, const char* choice) {
        CFDictionarySetValue(values.get(), str(keyword).get(), str(choice).get());
    };
    set("QARN_PSrc", "48");
    set("QARN_FdSo", "2");
    set("QARN_Bdls", "1");
    EXPECT_EQ(cf::utf8(source->originalPaperSource(values.get()).get()), "8") << "the roll takes any feed source";
    EXPECT_EQ(record(source->originalPaperSourceInfo(values.get()), "QARN_OrgnFdSo"), "8/4");
    set("QARN_PSrc", "2");
    EXPECT_EQ(record(source->originalPaperSourceInfo(values.get()), "QARN_OrgnFdSo"), "2");
    set("QARN_FdSo", "4");
    EXPECT_EQ(cf::utf8(source->originalPaperSource(values.get()).get()), "2");
    EXPECT_EQ(source->originalPaperSourceInfo(values.get()), nullptr);
}

TEST_F(OriginalPaperSourceTest, ValuesOfAnotherKindReadAsMissing) {
    // A string "3" is no number: the entry's paper source reads as 0.
    ASSERT_EQ(load(table("<string>not an entry</string>"
                         "<dict><key>QARN_PSrc</key><string>3</string><key>QARN_FdSo</key><integer>-1</integer>"
                         "<key>QARN_OrgnPSrc</key><integer>7</integer></dict>" +
                         entry(3, "QARN_FdSo", 4, 5, -1))),
              kNoErr);
    EXPECT_FALSE(source->isBorderlessForm());
    // The damaged entry counts as source 0, so source 3 passes over it and reaches the last one.
    EXPECT_EQ(original("3", "4"), "5");
    // Source 0 finds the damaged entry, whose feed source of -1 accepts the 9.
    EXPECT_EQ(original("0", "9"), "7");
    EXPECT_EQ(info("0", "9"), "7/0") << "a missing original feed source reads as 0, not -1";
}

// The case without a file has to run first, since each later load leaves its table in the folder.
TEST_F(OriginalPaperSourceTest, MissingAndBrokenTables) {
    EXPECT_EQ(load(std::nullopt), kNoErr) << "the table is optional";
    EXPECT_EQ(source->originalPaperSourceData(), nullptr);
    EXPECT_EQ(original("3", "4"), "3");
    EXPECT_EQ(info("3", "4"), kNone);
    // With neither a table nor a paper source there is nothing to fall back on, so the answer is
    // null.
    EXPECT_EQ(original(nullptr, "4"), kNone);

    EXPECT_NE(load(std::string("<plist><dict><key>PaperPathInfo")), kNoErr);
    // A valid table is written first, so the refusal comes from the bundle name and not from the
    // file.
    EXPECT_EQ(load(table(kSingle), ".."), kParamErr) << "nothing is read outside the driver tree";
    EXPECT_EQ(source->originalPaperSourceData(), nullptr);

    // The file parses, so the load succeeds, but an array at the root holds no table and the
    // queries answer as if there were none.
    ASSERT_EQ(load(plist("<array/>")), kNoErr);
    EXPECT_EQ(source->originalPaperSourceData(), nullptr) << "a root that is no dictionary";
    EXPECT_EQ(original("3", "4"), "3");
}

}  // namespace
