// PluginFileParserTests.cpp - the plug-in file grammar and the run-time
// line grammar, as tables of small texts and the attributes they give.
#include "ppd/TextAttributeSource.hpp"
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using cdmtest::str;

// Feeds small plug-in texts to CKAVULCMachinePluginAttrFile and compares the attributes in its
// table, each flattened to four strings. Two grammars are covered: setupAttributeInfosFromText
// parses a whole file and replaces the table, while addAttributeInfosFromAttributeStreamDatas
// parses single lines and appends them to a table already set up. A failing call of either kind
// must leave the earlier table as it was, so the tests load a known table first. The on-disk
// fixture adds the errors of reading a path, and the last test reads the sample model from the
// source tree.
struct Parsed {
    std::u16string name, spec, text, value;
    bool operator==(const Parsed&) const = default;
};

// Found by argument-dependent lookup when a comparison fails, so it has to stay in the namespace
// of Parsed. The fields are UTF-16 and are converted first, because a narrow stream can't print
// them as text.
std::ostream& operator<<(std::ostream& out, const Parsed& p) {
    auto u8 = [](const std::u16string& s) { return cf::utf8(cf::string(s).get()); };
    return out << "{" << u8(p.name) << "|" << u8(p.spec) << "|" << u8(p.text) << "|" << u8(p.value) << "}";
}

// The table flattened: names in the order first seen, each list in order.
std::vector<Parsed> flatten(CFDictionaryRef table) {
    std::vector<Parsed> out;
    // Grouping by name changes the order of the lines: A: 1, B: 2, A: 3 comes out as A 1, A 3, B
    // 2. Expected lists have to be written in that grouped order.
    for (auto [name, list] : cf::entries(table)) {
        for (CFTypeRef item : cf::items(static_cast<CFArrayRef>(list))) {
            auto* a = cf::as<CKAVULCPPDAttribute*>(item);
            // The dictionary key is not part of Parsed, so an attribute filed under a wrong name
            // would pass unnoticed without this check. It can't be an ASSERT, since those need a
            // function that returns void.
            EXPECT_TRUE(cf::equal(a->attributeName(), static_cast<CFStringRef>(name)));
            out.push_back({cf::u16(a->attributeName()), cf::u16(a->specifierString()), cf::u16(a->humanReadableText()),
                           cf::u16(a->valueString())});
        }
    }
    return out;
}

// One row of either grammar table. The title names the row in a failure report, and expected is
// left empty in rows with an error status, where the loops compare against the earlier table
// instead.
struct GrammarCase {
    const char* title;
    std::u16string text;
    OSStatus status;
    std::vector<Parsed> expected;
};

// The name under which a "*% Rev " comment is filed as an attribute. The value is just the run of
// digits after a single space, so "Rev 12.5" gives 12, and "Rev x1" or a second space gives an
// empty value.
constexpr char16_t kRevision[] = u"QARNPPDFileMakerRevision";

class PluginFileParser : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so this object is shared by the parses of
    // one test and not carried over to the next.
    cf::Ref<CKAVULCAttributeAnalyzeManager*> cache = cf::make<CKAVULCAttributeAnalyzeManager>();
};

// Rows that fail either end before an element is complete, such as a name without its colon or a
// quote never closed, or hold a bracket escape without hex digits. A comment or an unquoted value
// may end with the text.
TEST_F(PluginFileParser, FileGrammar) {
    // Some rows show rules that are easy to break. A name runs up to the colon even across lines,
    // so "*End" followed by "*B: 1" gives the name "End", line feed, "*B". Escapes keep their low
    // 16 bits, so <12345> gives U+2345, and their output is not scanned again, so <3C>41> gives
    // the text <41>. Spaces after the colon and after an opening quote are dropped, trailing ones
    // inside the quotes stay. CR LF becomes a line feed, a lone CR stays.
    const std::vector<GrammarCase> cases = {
        {"empty file", u"", kNoErr, {}},
        {"no asterisk", u"plain text\nand more\n", kNoErr, {}},
        {"comments anywhere", u"*% first\n*A: 1\n  *% indented *B: 2\n*C: \"3\"*% after a quote\n", kNoErr,
         {{u"A", u"", u"", u"1"}, {u"C", u"", u"", u"3"}}},
        {"comment at the end without a line feed", u"*A: 1\n*% last", kNoErr, {{u"A", u"", u"", u"1"}}},
        {"revision digits", u"*% Rev 12.5\n", kNoErr, {{kRevision, u"", u"", u"12"}}},
        {"revision without digits", u"*% Rev x1\n", kNoErr, {{kRevision, u"", u"", u""}}},
        {"revision with two spaces", u"*% Rev  7\n", kNoErr, {{kRevision, u"", u"", u""}}},
        {"revision at the end", u"*% Rev 3", kNoErr, {{kRevision, u"", u"", u"3"}}},
        {"two revisions", u"*% Rev 1\n*% Rev 2\n", kNoErr, {{kRevision, u"", u"", u"1"}, {kRevision, u"", u"", u"2"}}},
        {"not a revision", u"*%Rev 1\n*% rev 2\n", kNoErr, {}},
        {"quoted value over lines", u"*A: \"line1\nline2\r\nline3\"\n", kNoErr,
         {{u"A", u"", u"", u"line1\nline2\nline3"}}},
        {"carriage return alone stays", u"*A: \"1\r2\"\n", kNoErr, {{u"A", u"", u"", u"1\r2"}}},
        {"spaces inside the quotes", u"*A: \"  x  \"", kNoErr, {{u"A", u"", u"", u"x  "}}},
        {"two attributes on one line", u"*A: \"1\" *B: \"2\"\n", kNoErr,
         {{u"A", u"", u"", u"1"}, {u"B", u"", u"", u"2"}}},
        {"empty name", u"*: v\n* S: w\n", kNoErr, {{u"", u"", u"", u"v"}, {u"", u"S", u"", u"w"}}},
        {"CRLF file", u"*A: 1\r\n*B: \"q\"\r\n*C S/T: x\r\n", kNoErr,
         {{u"A", u"", u"", u"1"}, {u"B", u"", u"", u"q"}, {u"C", u"S", u"T", u"x"}}},
        {"CRLF comment and revision", u"*% Rev 4\r\n*% note\r\n*A: 1\r\n", kNoErr,
         {{kRevision, u"", u"", u"4"}, {u"A", u"", u"", u"1"}}},
        {"End line runs into the next", u"*A: \"v\n\"\n*End\n*B: 1\n", kNoErr,
         {{u"A", u"", u"", u"v\n"}, {u"End\n*B", u"", u"", u"1"}}},
        {"spec keeps its asterisk", u"*OpenUI *Quality/Print Quality: PickOne\n", kNoErr,
         {{u"OpenUI", u"*Quality", u"Print Quality", u"PickOne"}}},
        {"two spaces before the spec", u"*A  S: v\n", kNoErr, {{u"A", u" S", u"", u"v"}}},
        {"text without spec", u"*A/Some Text: v\n", kNoErr, {{u"A", u"", u"Some Text", u"v"}}},
        {"quoted text", u"*A S/\"Quoted\": v\n", kNoErr, {{u"A", u"S", u"Quoted", u"v"}}},
        {"text over lines", u"*A S/one\ntwo: v\n", kNoErr, {{u"A", u"S", u"one\ntwo", u"v"}}},
        {"empty quoted value", u"*A: \"\"\n", kNoErr, {{u"A", u"", u"", u""}}},
        {"tab after the colon stays", u"*A:\tx\n", kNoErr, {{u"A", u"", u"", u"\tx"}}},
        {"ampersands are plain", u"*A: \"x&&\ny\"\n", kNoErr, {{u"A", u"", u"", u"x&&\ny"}}},
        {"several of one name", u"*A: 1\n*B: 2\n*A: 3\n", kNoErr,
         {{u"A", u"", u"", u"1"}, {u"A", u"", u"", u"3"}, {u"B", u"", u"", u"2"}}},
        {"escape over 16 bits", u"*A: \"<12345>\"\n", kNoErr, {{u"A", u"", u"", u"\u2345"}}},
        {"escape gives a bracket", u"*A: \"<3C>41>\"\n*B: \"<3E><41>\"\n", kNoErr,
         {{u"A", u"", u"", u"<41>"}, {u"B", u"", u"", u">A"}}},
        {"surrogate pair", u"*A: \"<D83D><DE00>\"\n", kNoErr, {{u"A", u"", u"", u"\U0001F600"}}},
        {"bracket without end", u"*A: x<41\n", kNoErr, {{u"A", u"", u"", u"x<41"}}},
        {"escape in a text", u"*A S/<41>B: v\n", kNoErr, {{u"A", u"S", u"AB", u"v"}}},
        {"escape in a name stays", u"*<41>: v\n", kNoErr, {{u"<41>", u"", u"", u"v"}}},
        {"asterisk last", u"*A: 1\n*", kParamErr, {}},
        {"file ends after *%", u"*A: 1\n*%", kParamErr, {}},
        {"file ends inside the revision word", u"*% Re", kParamErr, {}},
        {"name without end", u"*A", kParamErr, {}},
        {"spec without end", u"*A S", kParamErr, {}},
        {"text without colon", u"*A S/T", kParamErr, {}},
        {"colon last", u"*A:", kParamErr, {}},
        {"colon and spaces last", u"*A:   ", kParamErr, {}},
        {"no closing quote", u"*A: \"x\n*B: 1\n", kParamErr, {}},
        {"escape without digits", u"*A: \"<zz>\"\n", kParamErr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto file = cf::make<CKAVULCMachinePluginAttrFile>();
        // Each row starts from a table with one known entry. Successful rows don't list Before
        // among the expected attributes, which shows that a new text replaces the table rather
        // than adding to it.
        ASSERT_EQ(file->setupAttributeInfosFromText(str("*Before: kept\n").get(), cache.get()), kNoErr);
        // A borrowed pointer: nothing here retains the table, and a successful parse puts another
        // in its place. It is therefore used again only in the branch for failed parses.
        CFMutableDictionaryRef before = file->machinePluginAttributes();
        EXPECT_EQ(file->setupAttributeInfosFromText(cf::string(c.text).get(), cache.get()), c.status);
        if (c.status == kNoErr) {
            EXPECT_EQ(flatten(file->machinePluginAttributes()), c.expected);
        } else {
            // The pointer shows that no new table was put in, and the contents below show that the
            // old one was not changed in place. Either check alone would miss the other case.
            EXPECT_EQ(file->machinePluginAttributes(), before);
            EXPECT_EQ(flatten(before), (std::vector<Parsed>{{u"Before", u"", u"", u"kept"}}));
        }
    }
}

TEST_F(PluginFileParser, RuntimeLines) {
    // A run-time line splits off a spec and a text only when both a space and a slash stand before
    // the colon. "*QARNHelpTag Spec: v" thus keeps the whole "QARNHelpTag Spec" as its name, and
    // in "*A B:c/d" the slash belongs to the value. The first character is dropped without a look,
    // so "xName" gives "Name". Unlike in a file, nothing after the colon is an empty value and not
    // an error.
    const std::vector<GrammarCase> cases = {
        {"full form", u"*QARNLocalizedString Media1/My <41>: \"Glossy\"", kNoErr,
         {{u"QARNLocalizedString", u"Media1", u"My A", u"Glossy"}}},
        {"spec without text", u"*QARNHelpTag Spec: v", kNoErr, {{u"QARNHelpTag Spec", u"", u"", u"v"}}},
        {"text without spec", u"*A/T: v", kNoErr, {{u"A/T", u"", u"", u"v"}}},
        {"slash after the colon", u"*A B:c/d", kNoErr, {{u"A B", u"", u"", u"c/d"}}},
        {"first character unchecked", u"xName: v", kNoErr, {{u"Name", u"", u"", u"v"}}},
        {"empty value", u"*A:", kNoErr, {{u"A", u"", u"", u""}}},
        {"spaces only", u"*A:   ", kNoErr, {{u"A", u"", u"", u""}}},
        {"quoted over lines", u"*A: \"x\ny\"", kNoErr, {{u"A", u"", u"", u"x\ny"}}},
        {"no colon", u"*A v", kParamErr, {}},
        {"comment", u"*% a comment", kParamErr, {}},
        {"colon first", u":v", kParamErr, {}},
        {"full form with leading space", u" x/y:z", kParamErr, {}},
        {"failing escape", u"*A: <zz>", kParamErr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto file = cf::make<CKAVULCMachinePluginAttrFile>();
        ASSERT_EQ(file->setupAttributeInfosFromText(str("*A: file\n").get(), cache.get()), kNoErr);
        auto lines = cf::mutableArray();
        // A good line goes ahead of the row's line, so that a failing row also proves that lines
        // parsed before the failure are not added: the call takes all lines or none.
        CFArrayAppendValue(lines.get(), str("*Good: 1").get());
        CFArrayAppendValue(lines.get(), cf::string(c.text).get());
        cf::Ref<CFMutableDictionaryRef> added;
        EXPECT_EQ(file->addAttributeInfosFromAttributeStreamDatas(lines.get(), &added, cache.get()), c.status);
        if (c.status != kNoErr) {
            EXPECT_FALSE(added);
            EXPECT_EQ(flatten(file->machinePluginAttributes()), (std::vector<Parsed>{{u"A", u"", u"", u"file"}}));
            continue;
        }
        // The returned dictionary holds the new attributes alone. Rows named A show this, because
        // the table already has an A from the file that must not appear here.
        std::vector<Parsed> expectedAdded = {{u"Good", u"", u"", u"1"}};
        expectedAdded.insert(expectedAdded.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(flatten(added.get()), expectedAdded);
        // The same objects are appended to the table after the file's.
        CFArrayRef good = file->machinePluginAtributesForAttributeName(CFSTR("Good"));
        // Has to stop the test on a mismatch, since CFArrayGetValueAtIndex is undefined for an
        // index outside the array.
        ASSERT_EQ(cf::count(good), 1);
        EXPECT_EQ(CFArrayGetValueAtIndex(good, 0),
                  CFArrayGetValueAtIndex(static_cast<CFArrayRef>(CFDictionaryGetValue(added.get(), CFSTR("Good"))), 0));
    }
}

TEST_F(PluginFileParser, RuntimeLinesFollowTheFileLinesOfTheirName) {
    auto file = cf::make<CKAVULCMachinePluginAttrFile>();
    ASSERT_EQ(file->setupAttributeInfosFromText(str("*A: 1\n*A: 2\n").get(), cache.get()), kNoErr);
    // Taken before lines are added and compared afterwards: the list is extended in place, so a
    // caller holding it sees later lines without asking again.
    CFMutableArrayRef live = file->machinePluginAtributesForAttributeName(CFSTR("A"));
    auto lines = cf::mutableArray();
    CFArrayAppendValue(lines.get(), CFSTR("*A: 3"));
    CFArrayAppendValue(lines.get(), CFSTR("*A: 4"));
    // The same two lines are added twice, and repeats are not merged: the values end as 1, 2 from
    // the file, then 3, 4 and once more 3, 4.
    for (int round = 0; round < 2; ++round) {
        cf::Ref<CFMutableDictionaryRef> added;
        ASSERT_EQ(file->addAttributeInfosFromAttributeStreamDatas(lines.get(), &added, cache.get()), kNoErr);
    }
    EXPECT_EQ(file->machinePluginAtributesForAttributeName(CFSTR("A")), live);
    std::vector<std::u16string> values;
    for (CFTypeRef item : cf::items(live)) values.push_back(cf::u16(cf::as<CKAVULCPPDAttribute*>(item)->valueString()));
    EXPECT_EQ(values, (std::vector<std::u16string>{u"1", u"2", u"3", u"4", u"3", u"4"}));
    // No lines at all is a success that adds nothing, not a parameter error.
    cf::Ref<CFMutableDictionaryRef> none;
    ASSERT_EQ(file->addAttributeInfosFromAttributeStreamDatas(cf::mutableArray().get(), &none, cache.get()), kNoErr);
    EXPECT_EQ(cf::count(none.get()), 0);
}

class PluginFileOnDisk : public PluginFileParser {
protected:
    // The process number and the test name keep runs in parallel from sharing a folder. The
    // running test is already known when the fixture's members are initialized.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("cdm-plugin-" + std::to_string(::getpid()) + "-" +
                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    cf::Ref<CFStringRef> write(const char* name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path is handed out. Binary mode keeps bad bytes and CR LF exactly
        // as given.
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return str((folder / name).string());
    }
};

TEST_F(PluginFileOnDisk, ReadErrorsKeepTheTable) {
    // One object goes through all the failures in turn, so the check of the table at the end
    // covers each of them.
    auto file = cf::make<CKAVULCMachinePluginAttrFile>();
    ASSERT_EQ(file->setupAttributeInfosFromFile(write("good.dat", "*A: 1\n").get(), cache.get()), kNoErr);
    CFMutableDictionaryRef before = file->machinePluginAttributes();
    // The byte E9 opens a three-byte sequence in UTF-8, but a quote follows, so the file can't be
    // decoded. This is reported as an encoding error before the grammar comes into play.
    EXPECT_EQ(file->setupAttributeInfosFromFile(write("latin1.dat", "*A: \"caf\xe9\"\n").get(), cache.get()),
              kFileReadInapplicableStringEncodingError);
    EXPECT_EQ(file->setupAttributeInfosFromFile(str((folder / "missing.dat").string()).get(), cache.get()),
              kFileReadNoSuchFileError);
    EXPECT_EQ(file->setupAttributeInfosFromFile(str(folder.string()).get(), cache.get()), kFileReadUnknownError);
    // A pipe in the file's place is refused rather than read (which would block).
    ASSERT_EQ(::mkfifo((folder / "pipe.dat").c_str(), 0600), 0);
    EXPECT_EQ(file->setupAttributeInfosFromFile(str((folder / "pipe.dat").string()).get(), cache.get()),
              kFileReadUnknownError);
    // This file reads well and fails in the grammar, so the status is the parser's and not a read
    // error.
    EXPECT_EQ(file->setupAttributeInfosFromFile(write("bad.dat", "*A: \"open\n").get(), cache.get()), kParamErr);
    EXPECT_EQ(file->machinePluginAttributes(), before);
    // The creating call has no status to return; a file that can't be loaded shows only as a null
    // result.
    EXPECT_FALSE(CKAVULCMachinePluginAttrFile::initWithPath(str((folder / "missing.dat").string()).get(), cache.get()));
    EXPECT_TRUE(CKAVULCMachinePluginAttrFile::initWithPath(write("crlf.dat", "*A: 1\r\n").get(), cache.get()));
}

constexpr char kSamplePlugin[] =
    "/sample/root/Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle/PDEData.dat";

TEST_F(PluginFileParser, ReadsTheSampleModel) {
    auto file = CKAVULCMachinePluginAttrFile::initWithPath(str(std::string(CDM_SOURCE_DIR) + kSamplePlugin).get(),
                                                           cache.get());
    ASSERT_TRUE(file);
    CFArrayRef revision = file->machinePluginAtributesForAttributeName(CFSTR("QARNPPDFileMakerRevision"));
    ASSERT_EQ(cf::count(revision), 1);
    // Checks only that there are digits, so a new revision of the sample file doesn't break the
    // test.
    EXPECT_FALSE(cf::view(cf::as<CKAVULCPPDAttribute*>(CFArrayGetValueAtIndex(revision, 0))->valueString()).empty());
    CFArrayRef openUI = file->machinePluginAtributesForAttributeName(CFSTR("OpenUI"));
    ASSERT_GE(cf::count(openUI), 2);
    auto* first = cf::as<CKAVULCPPDAttribute*>(CFArrayGetValueAtIndex(openUI, 0));
    // The file grammar leaves the asterisk on the spec of an OpenUI line; code that needs the bare
    // keyword has to remove it.
    EXPECT_EQ(cf::view(first->specifierString()).substr(0, 1), u"*");
    EXPECT_EQ(cf::count(file->machinePluginAtributesForAttributeName(CFSTR("CloseUI"))), cf::count(openUI));
    // Escapes, a bracket and a quote made by an escape, a surrogate pair, a
    // value over several lines, several attributes of one name.
    std::map<std::u16string, std::u16string> strings;
    // Keyed by the text, so a later line with the same text would replace an earlier one. A
    // missing key reads as an empty string below, which fails each of the comparisons.
    for (CFTypeRef item : cf::items(file->machinePluginAtributesForAttributeName(CFSTR("QARNLocalizedString")))) {
        auto* a = cf::as<CKAVULCPPDAttribute*>(item);
        strings[cf::u16(a->humanReadableText())] = cf::u16(a->valueString());
    }
    EXPECT_EQ(strings[u"QARN_Degree"], u"\u00B0");
    EXPECT_EQ(strings[u"QARN_Quote"], u"\"Photo\"");
    EXPECT_EQ(strings[u"QARN_Angle"], u"<Auto>");
    EXPECT_EQ(strings[u"QARN_Camera"], u"\U0001F4F7");
    EXPECT_NE(strings[u"QARN_BorderlessNotice"].find(u'\n'), std::u16string::npos);
    // The language prefix is an ordinary part of the attribute name, so the lines of a language
    // are looked up with it.
    CFArrayRef choices = file->machinePluginAtributesForAttributeName(CFSTR("fr.QARN_Bdls"));
    ASSERT_EQ(cf::count(choices), 3);
    EXPECT_EQ(cf::u16(cf::as<CKAVULCPPDAttribute*>(CFArrayGetValueAtIndex(choices, 0))->humanReadableText()),
              u"D\u00e9sactiv\u00e9e");
    // Every attribute made it through with a name the grammar allows.
    for (auto [name, list] : cf::entries(file->machinePluginAttributes())) {
        // A line feed in a name would mean that a line without a colon had run into the next one,
        // as in the "*End" row of the file grammar.
        EXPECT_EQ(cf::view(static_cast<CFStringRef>(name)).find(u'\n'), std::u16string_view::npos)
            << cf::utf8(static_cast<CFStringRef>(name));
        EXPECT_GE(cf::count(static_cast<CFArrayRef>(list)), 1);
    }
}

}  // namespace
