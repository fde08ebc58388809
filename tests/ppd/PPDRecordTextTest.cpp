// PPDRecordTextTest.cpp - texts as libcups hands them over: titles, labels
// and attribute texts that libcups cut inside a UTF-8 character lose the cut
// character and nothing else; fields libcups never cuts keep an accented
// Latin-1 letter at their end.
#include "PPDTestSupport.hpp"

#include "ppd/CKAVULCPPDGroup.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace ppdtest;

namespace {

const std::string kEAcute = "\xc3\xa9";            // two bytes
const std::string kEuro = "\xe2\x82\xac";          // three bytes
const std::string kGrinning = "\xf0\x9f\x98\x80";  // four bytes

// ASCII filler of exactly n bytes.
std::string filler(std::size_t n) {
    const std::string words = "Qualite d'impression tres elevee pour papier photo brillant ";
    std::string out;
    while (out.size() < n) out += words;
    return out.substr(0, n);
}

struct CutCase {
    const char* name;
    std::size_t fillerBytes;
    const std::string* character;
    bool whole;  // the text fits in libcups' 80 bytes
};

// Texts of 79 to 83 bytes whose 80-byte cut falls inside, or just after, a
// character of two, three and four bytes.
const CutCase kCutCases[] = {
    {"two bytes, 80 in all", 78, &kEAcute, true},
    {"two bytes, cut after one", 79, &kEAcute, false},
    {"three bytes, 80 in all", 77, &kEuro, true},
    {"three bytes, cut after two", 78, &kEuro, false},
    {"three bytes, cut after one", 79, &kEuro, false},
    {"four bytes, 79 in all", 75, &kGrinning, true},
    {"four bytes, cut after three", 77, &kGrinning, false},
    {"four bytes, cut after two", 78, &kGrinning, false},
    {"four bytes, cut after one", 79, &kGrinning, false},
};

std::string expectedText(const CutCase& c) {
    return filler(c.fillerBytes) + (c.whole ? *c.character : std::string());
}

std::string optionLines(const std::string& keyword, const std::string& title, const std::string& label) {
    return "*OpenUI *" + keyword + "/" + title + ": PickOne\n*Default" + keyword + ": A\n*" + keyword + " A/" +
           label + ": \"\"\n*CloseUI: *" + keyword + "\n";
}

// Case i's option keyword, "Qi" (not "Q" + string: g++ 12 warns falsely
// there at -O3, -Wrestrict, GCC bug 105651).
std::string caseKeyword(std::size_t i) {
    std::string keyword(1, 'Q');
    keyword += std::to_string(i);
    return keyword;
}

// Option Qi's title and its choice A's label are case i's text as cut.
void expectCutTexts(CKAVULCPPDOptionManager* options) {
    for (std::size_t i = 0; i < std::size(kCutCases); ++i) {
        SCOPED_TRACE(kCutCases[i].name);
        CKAVULCPPDOption* option = options->ppdOptionForKeyword(str(caseKeyword(i)).get());
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(utf8(option->humanReadableTitle()), expectedText(kCutCases[i]));
        CKAVULCPPDChoice* choice = option->ppdChoiceForChoice(str("A").get());
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(utf8(choice->humanReadableText()), expectedText(kCutCases[i]));
    }
}

TEST(PPDRecordText, TranslatedTitlesAndLabelsCutInsideACharacter) {
    std::string body = "*cupsLanguages: \"fr\"\n";
    for (std::size_t i = 0; i < std::size(kCutCases); ++i) {
        const std::string keyword = caseKeyword(i);
        const std::string text = filler(kCutCases[i].fillerBytes) + *kCutCases[i].character;
        body += optionLines(keyword, keyword, "A");
        body += "*fr.Translation " + keyword + "/" + text + ": \"\"\n";
        body += "*fr." + keyword + " A/" + text + ": \"\"\n";
    }
    TempFolder folder;
    const std::string path = folder.write("cut.ppd", ppdText(body));
    auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(str(path).get(), makeContext("fr", 3));
    ASSERT_TRUE(ppd);
    ASSERT_EQ(utf8(ppd->language()), "fr");
    CKAVULCPPDOptionManager* options = ppd->ppdOptionManager();
    ASSERT_NE(options, nullptr);
    expectCutTexts(options);
}

// In a UTF-8 PPD libcups copies option and choice titles as they are, cut at
// 80 bytes, and group titles cut at 39.
TEST(PPDRecordText, RecordTitlesCutInsideACharacter) {
    std::string body;
    for (std::size_t i = 0; i < std::size(kCutCases); ++i) {
        const std::string keyword = caseKeyword(i);
        const std::string text = filler(kCutCases[i].fillerBytes) + *kCutCases[i].character;
        body += optionLines(keyword, text, text);
    }
    const std::string cutGroup = filler(38) + kEuro;      // 41 bytes, cut after one of the three
    const std::string wholeGroup = filler(37) + kEAcute;  // 39 bytes
    body += "*OpenGroup: G1/" + cutGroup + "\n" + optionLines("InG1", "In", "A") + "*CloseGroup: G1\n";
    body += "*OpenGroup: G2/" + wholeGroup + "\n" + optionLines("InG2", "In", "A") + "*CloseGroup: G2\n";
    TempFolder folder;
    auto ppd = openByPath(folder.write("titles.ppd", ppdText(body)));
    ASSERT_TRUE(ppd);
    CKAVULCPPDOptionManager* options = ppd->ppdOptionManager();
    ASSERT_NE(options, nullptr);
    expectCutTexts(options);
    std::map<std::string, std::string> groupTitles;
    for (std::int32_t g = 0; g < ppd->groupCount(); ++g) {
        cf::Ref<CKAVULCPPDGroup*> group;
        ASSERT_EQ(ppd->groupDataAtIndex(std::uint32_t(g), &group), kNoErr);
        groupTitles[utf8(group->groupName())] = utf8(group->humanReadableGroupName());
    }
    EXPECT_EQ(groupTitles["G1"], filler(38));
    EXPECT_EQ(groupTitles["G2"], wholeGroup);
}

// Manufacturer and product are never cut: a last accented byte of an
// ISOLatin1 PPD is a letter, and in a UTF-8 PPD the same name reads alike.
struct FactsCase {
    const char* name;
    const char* encoding;
    std::string manufacturer;  // the PPD's bytes
    std::string product;
};

TEST(PPDRecordText, PrinterFactsEndingInAnAccentedLetter) {
    const FactsCase cases[] = {
        {"ISOLatin1, product in parentheses", "ISOLatin1", "Zanv\xe9", "(Zanv\xe9 Jet 7\xe9)"},
        {"ISOLatin1, product without parentheses", "ISOLatin1", "Zanv\xe9", "Zanv\xe9 Jet 7\xe9"},
        {"UTF-8, product in parentheses", "UTF-8", "Zanv" + kEAcute, "(Zanv" + kEAcute + " Jet 7" + kEAcute + ")"},
        {"UTF-8, product without parentheses", "UTF-8", "Zanv" + kEAcute, "Zanv" + kEAcute + " Jet 7" + kEAcute},
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n") +
                                 "*LanguageVersion: English\n*LanguageEncoding: " + c.encoding +
                                 "\n*PCFileName: \"TEST.PPD\"\n*Manufacturer: \"" + c.manufacturer +
                                 "\"\n*Product: \"" + c.product + "\"\n*ModelName: \"Jet\"\n*NickName: \"Jet\"\n" +
                                 "*PSVersion: \"(3010.000) 0\"\n" + optionLines("Q", "Q", "A");
        TempFolder folder;
        auto ppd = openByPath(folder.write("facts.ppd", text));
        ASSERT_TRUE(ppd);
        cf::Ref<CFStringRef> manufacturer, model, device;
        ASSERT_EQ(ppd->manufacturer(&manufacturer), kNoErr);
        ASSERT_EQ(ppd->modelName(&model), kNoErr);
        ASSERT_EQ(ppd->deviceID(&device), kNoErr);
        EXPECT_EQ(cf::u16(manufacturer.get()), u"Zanv\u00e9");
        EXPECT_EQ(cf::u16(model.get()), u"Zanv\u00e9 Jet 7\u00e9");
        EXPECT_EQ(cf::u16(device.get()), u"Jet 7\u00e9");
    }
}

}  // namespace
