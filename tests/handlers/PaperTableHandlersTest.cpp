// PaperTableHandlersTest.cpp - the paper table messages on the sample model:
// the OS paper name maps (3806), the paper source a job prints from (3900)
// and the original paper source table (7000, 7001).
#include "handlers/CKAVULCGetOSPaperNameInfo.hpp"
#include "handlers/CKAVULCGetOriginalPaperSource.hpp"
#include "handlers/CKAVULCGetOriginalPaperSourceData.hpp"
#include "handlers/CKAVULCGetPrintingPaperSourceData.hpp"
#include "handlers/HandlerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"

#include <map>

namespace handler_test {
namespace {

using Settings = std::map<std::string, std::string>;

// The strings made by str() end with their statement, so this relies on the dictionary holding its
// own references to keys and values.
cf::Ref<CFDictionaryRef> dictionaryOf(const Settings& entries) {
    auto out = cf::mutableDictionary();
    for (const auto& [key, value] : entries) CFDictionarySetValue(out.get(), str(key).get(), str(value).get());
    return out;
}

// The fixtures' base: releases an output through the handler and checks
// that the client's copy went away with it (a constant string, shared with
// the caller's CFSTR, keeps its count).
class PaperTables : public HandlerContext {
protected:
    // The handler type is named by the caller because the release goes through the same handler
    // that filled the message. The output is passed separately, since each message keeps it in a
    // field of another name.
    template <class Handler, class Message>
    void releaseOnce(Message& message, CFTypeRef output) {
        ASSERT_NE(output, nullptr);
        // Without this reference the object could be gone after the release, and reading its count
        // would touch freed memory.
        const cf::Ref<CFTypeRef> kept = cf::retain(output);
        const CFIndex before = CFGetRetainCount(kept.get());
        EXPECT_EQ(release<Handler>(message), kNoErr);
        // An ordinary object counts at least 2 here, the message's reference and the one just
        // taken, so its count must drop by exactly one.
        if (before > 1) {
            EXPECT_EQ(CFGetRetainCount(kept.get()), before - 1);
        }
    }
};

// ---- 3806 ----------------------------------------------------------------

class OSPaperNames : public PaperTables {
protected:
    // Starts from a new message on each call, so a map or flag left from an earlier kind cannot be
    // taken for this call's answer. The caller releases the map.
    OSStatus mapOf(std::int64_t kind, CKAVULCGetOSPaperNameInfoMessage& m) {
        m = messageOf<CKAVULCGetOSPaperNameInfoMessage>();
        m.mapKind = kind;
        return run<CKAVULCGetOSPaperNameInfo>(m);
    }
};

// Compares the handler's maps with those the paper model itself returns, then checks that each
// copy is given up once.
TEST_F(OSPaperNames, EachKindGivesItsMapOfThePaperModel) {
    CKAVULCDataManager* dm = makeDataManager(true);
    ASSERT_TRUE(dm && dm->paperSizeDataManager());
    const CKAVULCPaperSizeDataManager& paper = *dm->paperSizeDataManager();
    const struct {
        std::int64_t kind;
        CFDictionaryRef expected;
    } kinds[] = {{0, paper.osPaperNameInfo()}, {1, paper.reverseOSPaperNameInfo()}, {2, paper.osPaperNameInfoToQARNSizeID()}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // Two empty maps would be equal too, so an empty expected map stops the test before the
        // comparison could pass without meaning.
        ASSERT_GT(cf::count(k.expected), 0);
        CKAVULCGetOSPaperNameInfoMessage m{};
        ASSERT_EQ(mapOf(k.kind, m), kNoErr);
        EXPECT_EQ(m.header.outputFlag, 1);
        // Equality is by content, so the handler may hand out either the model's own object or a
        // copy.
        EXPECT_TRUE(CFEqual(m.map, k.expected));
        releaseOnce<CKAVULCGetOSPaperNameInfo>(m, m.map);
    }
    // The maps are not the same one three times.
    EXPECT_FALSE(CFEqual(paper.osPaperNameInfo(), paper.reverseOSPaperNameInfo()));
    EXPECT_FALSE(CFEqual(paper.osPaperNameInfo(), paper.osPaperNameInfoToQARNSizeID()));
}

TEST_F(OSPaperNames, OtherKindsAndAMissingDataManagerAreRefused) {
    CKAVULCGetOSPaperNameInfoMessage m{};
    // Kind 0 is a valid one, so this refusal comes from the missing data manager and not from the
    // kind.
    EXPECT_EQ(mapOf(0, m), kParamErr);
    ASSERT_TRUE(makeDataManager(true));
    // 3 and -1 lie just outside the valid range of 0 to 2. The smallest 64-bit value has 32 zero
    // low bits, so a kind cut down to 32 bits would turn into 0 and be accepted.
    for (std::int64_t kind : {std::int64_t{3}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::min()}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(mapOf(kind, m), kParamErr);
        EXPECT_EQ(m.map, nullptr);
        EXPECT_EQ(m.header.outputFlag, 0);
    }
}

// ---- 3900 ----------------------------------------------------------------

// Two sources of the fixture with borderless substitutes: "5" lists "8" and
// "9", of which the PPD offers "9" only; "6" lists "8" alone.
constexpr char kFixtureSources[] =
    "<key>5</key><dict><key>BorderlessPrintingPaperSources</key><array><string>8</string><string>9</string>"
    "</array></dict>"
    "<key>6</key><dict><key>BorderlessPrintingPaperSources</key><array><string>8</string></array></dict>";

class PrintingPaperSource : public PaperTables {
protected:
    // Both edits come before makeDataManager, so that the manager finds the added sources and the
    // added choice when it is made.
    CKAVULCDataManager* startWithSubstitutes() {
        const std::string table = std::string(dm_test::kLibraryBundle) + "/PaperSourceInfo.plist";
        // The pattern matches the closing tags at the very end of the list. They are replaced by
        // the new entries followed by the same tags, which keeps the file well formed.
        edit(table, "</dict>\\s*</plist>\\s*$", std::string(kFixtureSources) + "</dict></plist>\n");
        editPPD("\\*QARN_PSrc 48/Roll Paper: \"\"", "*QARN_PSrc 48/Roll Paper: \"\"\n*QARN_PSrc 9/Manual Feed: \"\"");
        return makeDataManager();
    }
    // The answer's text, "<none>" for NULL; the flag and status checked.
    std::string answer(CFTypeRef settings, OSStatus expected = kNoErr) {
        auto m = messageOf<CKAVULCGetPrintingPaperSourceDataMessage>();
        // The cast lets a test hand over an object that is no dictionary.
        m.settings = static_cast<CFDictionaryRef>(settings);
        EXPECT_EQ(run<CKAVULCGetPrintingPaperSourceData>(m), expected);
        // The flag follows the status and not the answer: a success without a paper source still
        // sets it to 1.
        EXPECT_EQ(m.header.outputFlag, expected == kNoErr ? 1 : 0);
        // NULL is a valid answer and leaves nothing to release, so the ownership check is skipped.
        if (!m.paperSource) return "<none>";
        const std::string out = text(m.paperSource);
        releaseOnce<CKAVULCGetPrintingPaperSourceData>(m, m.paperSource);
        return out;
    }
};

struct SourceCase {
    const char* label;
    Settings settings;
    const char* answer;
};

class PrintingPaperSources : public PrintingPaperSource, public ::testing::WithParamInterface<SourceCase> {};

// The settings are passed in the message, so the answer depends on them together with the source
// table and the PPD, not on stored values.
TEST_P(PrintingPaperSources, BorderlessSettingsPrintFromTheFirstOfferedSubstitute) {
    ASSERT_TRUE(startWithSubstitutes());
    EXPECT_EQ(answer(dictionaryOf(GetParam().settings).get()), GetParam().answer);
}

// For source 5 the substitutes are tried in order: 8 is not offered, 9 is, so 9 is the answer.
// Source 6 has just 8 and therefore stays 6. Without the borderless setting at "1" the source is
// returned as given, and without a prefixed source there is no answer.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintingPaperSources,
    ::testing::Values(SourceCase{"FirstOfferedSubstitute", {{"QARN_PSrc", "5"}, {"QARN_Bdls", "1"}}, "9"},
                      SourceCase{"WithBorders", {{"QARN_PSrc", "5"}, {"QARN_Bdls", "0"}}, "5"},
                      SourceCase{"NoBorderlessSetting", {{"QARN_PSrc", "5"}}, "5"},
                      SourceCase{"SampleRearTray", {{"QARN_PSrc", "1"}, {"QARN_Bdls", "1"}}, "21"},
                      SourceCase{"NoSubstitutes", {{"QARN_PSrc", "21"}, {"QARN_Bdls", "1"}}, "21"},
                      SourceCase{"NoSubstituteOffered", {{"QARN_PSrc", "6"}, {"QARN_Bdls", "1"}}, "6"},
                      SourceCase{"NoPaperSource", {{"QARN_Bdls", "1"}}, "<none>"},
                      SourceCase{"ClientFormIsNotRead", {{"PSrc", "5"}, {"QARN_Bdls", "1"}}, "<none>"}),
    [](const ::testing::TestParamInfo<SourceCase>& info) { return std::string(info.param.label); });

// Built by hand because dictionaryOf can hold nothing but strings. The number 1 does not count as
// the string "1", so source 5 is kept and not replaced by 9.
TEST_F(PrintingPaperSource, ABorderlessNumberOneIsNoBorderlessString) {
    ASSERT_TRUE(startWithSubstitutes());
    auto settings = cf::mutableDictionary();
    CFDictionarySetValue(settings.get(), CFSTR("QARN_PSrc"), CFSTR("5"));
    CFDictionarySetValue(settings.get(), CFSTR("QARN_Bdls"), cf::number(std::int32_t{1}).get());
    EXPECT_EQ(answer(settings.get()), "5");
}

// With no dictionary the handler falls back to the data manager's values for both options.
TEST_F(PrintingPaperSource, NoSettingsReadTheStoredValues) {
    CKAVULCDataManager* dm = startWithSubstitutes();
    ASSERT_TRUE(dm);
    ASSERT_EQ(dm->setDataValueToDataManager(CFSTR("5"), CFSTR("QARN_PSrc")), kNoErr);
    ASSERT_EQ(dm->setDataValueToDataManager(CFSTR("0"), CFSTR("QARN_Bdls")), kNoErr);
    EXPECT_EQ(answer(nullptr), "5");
    // Just the borderless value changes between the two answers, so the step from 5 to 9 shows
    // that it is read from the store again on each run.
    ASSERT_EQ(dm->setDataValueToDataManager(CFSTR("1"), CFSTR("QARN_Bdls")), kNoErr);
    EXPECT_EQ(answer(nullptr), "9");
}

// Unlike the other messages tested here, this one still succeeds without a data manager: the
// status is kNoErr and the flag 1, even when the settings name a source.
TEST_F(PrintingPaperSource, WithoutADataManagerTheAnswerIsNone) {
    const auto settings = dictionaryOf({{"QARN_PSrc", "5"}});
    EXPECT_EQ(answer(settings.get()), "<none>");
    EXPECT_EQ(answer(nullptr), "<none>");
}

TEST_F(PrintingPaperSource, SettingsThatAreNoDictionaryAreRefused) {
    ASSERT_TRUE(makeDataManager());
    // A data manager exists, so the refusal is due to the type of the settings alone.
    EXPECT_EQ(answer(CFSTR("QARN_PSrc"), kParamErr), "<none>");
}

// ---- 7000 and 7001 -------------------------------------------------------

// An entry for paper source 3 with the any-feed wildcard before one for
// feed source 4; each names its own original paper source.
constexpr char kFixtureTable[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>PaperPathInfo</key><array>"
    "<dict><key>QARN_PSrc</key><integer>1</integer><key>QARN_FdSo</key><integer>1</integer>"
    "<key>QARN_OrgnPSrc</key><integer>10</integer><key>QARN_OrgnFdSo</key><integer>1</integer></dict>"
    "<dict><key>QARN_PSrc</key><integer>3</integer><key>QARN_FdSo</key><integer>-1</integer>"
    "<key>QARN_OrgnPSrc</key><integer>30</integer><key>QARN_OrgnFdSo</key><integer>-1</integer></dict>"
    "<string>not an entry</string>"
    "<dict><key>QARN_PSrc</key><integer>3</integer><key>QARN_FdSo</key><integer>4</integer>"
    "<key>QARN_OrgnPSrc</key><integer>31</integer><key>QARN_OrgnFdSo</key><integer>4</integer></dict>"
    "</array></dict></plist>";

class OriginalPaperSources : public PaperTables {
protected:
    // The tests write or remove this file before they make the data manager.
    std::string table() const { return std::string(dm_test::kModelFolder) + "/OriginalPaperSource.xml"; }
    // 7000's original paper source of the matching entry; -1 for none.
    std::int64_t originalOf(CFTypeRef criteria, OSStatus expected = kNoErr) {
        auto m = messageOf<CKAVULCGetOriginalPaperSourceDataMessage>();
        m.criteria = static_cast<CFDictionaryRef>(criteria);
        EXPECT_EQ(run<CKAVULCGetOriginalPaperSourceData>(m), expected);
        // The flag stays 0 even when an entry is handed out, unlike 3806 and 3900. The client
        // still owns that entry and has to release it, which is why the release is checked below.
        EXPECT_EQ(m.header.outputFlag, 0);
        if (!m.entry) return -1;
        std::int64_t original = -1;
        // The number is copied out while the entry is still owned by the message. If the entry
        // lacked it, -1 would remain and the comparison in the test would fail.
        CFNumberGetValue(cf::get<CFNumberRef>(m.entry, "QARN_OrgnPSrc"), kCFNumberSInt64Type, &original);
        releaseOnce<CKAVULCGetOriginalPaperSourceData>(m, m.entry);
        return original;
    }
    // On success the entries may still be NULL, so the status alone does not tell a caller that
    // there is an array to release.
    OSStatus entries(CKAVULCGetOriginalPaperSourceMessage& m) {
        m = messageOf<CKAVULCGetOriginalPaperSourceMessage>();
        const OSStatus status = run<CKAVULCGetOriginalPaperSource>(m);
        EXPECT_EQ(m.header.outputFlag, 0);
        return status;
    }
};

// Values are taken as any object, so that a test can set integers, doubles and texts against the
// integers of the table.
cf::Ref<CFDictionaryRef> criteria(std::initializer_list<std::pair<const char*, CFTypeRef>> items) {
    auto out = cf::mutableDictionary();
    for (const auto& [key, value] : items) CFDictionarySetValue(out.get(), str(key).get(), value);
    return out;
}

// The entries are tried in file order, and the one that is no dictionary is passed over.
TEST_F(OriginalPaperSources, TheFirstEntryHoldingEqualNumbersForEveryCriterionWins) {
    write(table(), kFixtureTable);
    ASSERT_TRUE(makeDataManager());
    const auto three = cf::number(std::int32_t{3}), four = cf::number(std::int32_t{4});
    const auto threeAsDouble = cf::number(3.0), seven = cf::number(std::int32_t{7});
    // The first entry has source 1 and fails; the second has source 3 and gives 30. The later
    // entry for source 3 would give 31 but is not reached.
    EXPECT_EQ(originalOf(criteria({{"QARN_PSrc", three.get()}}).get()), 30);
    // With feed source 4 added, the second entry fails on -1 against 4, so the search goes on past
    // the string to the last entry.
    EXPECT_EQ(originalOf(criteria({{"QARN_PSrc", three.get()}, {"QARN_FdSo", four.get()}}).get()), 31)
        << "the wildcard -1 is a number like any other";
    EXPECT_EQ(originalOf(criteria({{"QARN_PSrc", threeAsDouble.get()}}).get()), 30) << "compared as numbers";
    EXPECT_EQ(originalOf(criteria({{"QARN_PSrc", seven.get()}}).get(), kParamErr), -1);
    EXPECT_EQ(originalOf(criteria({{"QARN_PSrc", CFSTR("3")}}).get(), kParamErr), -1) << "a text is no number";
    EXPECT_EQ(originalOf(criteria({{"QARN_Bdls", three.get()}}).get(), kParamErr), -1) << "no entry holds the key";
    // Empty criteria are refused, although an entry could be said to meet all of none.
    EXPECT_EQ(originalOf(criteria({}).get(), kParamErr), -1);
    EXPECT_EQ(originalOf(nullptr, kParamErr), -1);
    EXPECT_EQ(originalOf(CFSTR("QARN_PSrc"), kParamErr), -1);
}

TEST_F(OriginalPaperSources, TheWholeTableIsItsEntries) {
    write(table(), kFixtureTable);
    ASSERT_TRUE(makeDataManager());
    CKAVULCGetOriginalPaperSourceMessage m{};
    ASSERT_EQ(entries(m), kNoErr);
    // Three dictionaries and the string between them: 7001 hands out the list unfiltered, and its
    // client must check each item's type. The skipping seen in the test before belongs to 7000.
    ASSERT_EQ(cf::count(m.entries), 4);
    EXPECT_TRUE(cf::is<CFStringRef>(CFArrayGetValueAtIndex(m.entries, 2)));
    releaseOnce<CKAVULCGetOriginalPaperSource>(m, m.entries);
}

// A table that loads but has no entry list is no failure for 7001, which succeeds with NULL. The
// search of 7000 has nothing to match and is refused.
TEST_F(OriginalPaperSources, ATableWithoutEntriesGivesNoneAndNoEntryToMatch) {
    write(table(), "<plist version=\"1.0\"><dict><key>Other</key><array/></dict></plist>");
    ASSERT_TRUE(makeDataManager());
    CKAVULCGetOriginalPaperSourceMessage m{};
    EXPECT_EQ(entries(m), kNoErr);
    EXPECT_EQ(m.entries, nullptr);
    const auto three = cf::number(std::int32_t{3});
    EXPECT_EQ(originalOf(criteria({{"QARN_PSrc", three.get()}}).get(), kParamErr), -1);
}

// Both messages are refused in two separate states: first with no data manager, then with a
// manager whose model folder has no table file.
TEST_F(OriginalPaperSources, AModelWithoutTheTableOrNoDataManagerIsRefused) {
    const auto three = cf::number(std::int32_t{3});
    CKAVULCGetOriginalPaperSourceMessage m{};
    EXPECT_EQ(entries(m), kParamErr);
    EXPECT_EQ(originalOf(criteria({{"QARN_PSrc", three.get()}}).get(), kParamErr), -1);
    // Removed before the manager is made, so the manager never sees the table.
    remove(table());
    ASSERT_TRUE(makeDataManager());
    EXPECT_EQ(entries(m), kParamErr);
    EXPECT_EQ(m.entries, nullptr);
    EXPECT_EQ(originalOf(criteria({{"QARN_PSrc", three.get()}}).get(), kParamErr), -1);
}

}  // namespace
}  // namespace handler_test
