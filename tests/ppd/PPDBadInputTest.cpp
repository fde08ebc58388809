// What a PPD source answers for input it cannot use: missing and unreadable
// files, PPDs libcups rejects, texts cut by libcups, and the openers from a
// stream.
#include "PPDTestSupport.hpp"

#include "ppd/CKAVULCPPDOptionManager.hpp"

#include <gtest/gtest.h>

using namespace ppdtest;

// Gives a CKAVULCPPDFileType unusable, overlong, oddly encoded or compressed input and checks the
// status code or the texts that come back. Input arrives by path, as data in memory or as a gzip
// file, mostly written to a TempFolder by the test itself. After a successful open the option
// manager supplies the options and their texts; after a failed open by path no PPD file is held.
TEST(PPDBadInput, FilesThatCannotBeOpenedAnswerMinus50) {
    TempFolder folder;
    // The option name is 42 characters long, while libcups stores such names in PPD_MAX_NAME, 41
    // bytes including the closing null.
    const std::string rejected = folder.write(
        "long.ppd", ppdText("*OpenUI *AnOptionNameThatIsFarLongerThanFortyBytesX/T: PickOne\n"
                            "*CloseUI: *AnOptionNameThatIsFarLongerThanFortyBytesX\n"));
    // In order: no file, a folder instead of a file, an empty file, text that is not a PPD, and
    // the PPD with the overlong name.
    const std::string paths[] = {folder.path() + "/missing.ppd", folder.path(), folder.write("empty.ppd", ""),
                                 folder.write("text.ppd", "hello\n"), rejected};
    for (const auto& path : paths) {
        // A new object for each path, so the null check below cannot be affected by an earlier
        // attempt.
        auto ppd = cf::make<CKAVULCPPDFileType>();
        EXPECT_EQ(ppd->setPPDFilePath(str(path).get(), makeContext()), kParamErr) << path;
        EXPECT_EQ(ppd->ppdFileType(), nullptr);
        EXPECT_FALSE(openByPath(path)) << path;
        EXPECT_FALSE(openByPath(path, "fr")) << path;
    }
    auto ppd = cf::make<CKAVULCPPDFileType>();
    // A null argument gives the same code as a file that cannot be opened.
    EXPECT_EQ(ppd->openPPD(nullptr), kParamErr);
    EXPECT_EQ(ppd->openPPDWithFile(nullptr), kParamErr);
    EXPECT_EQ(ppd->setPPDFileName(nullptr, makeContext()), kParamErr);
}

TEST(PPDBadInput, TextsCutInsideACharacterKeepTheWholeCharacters) {
    // One byte, then two-byte characters: libcups' cut at 80 bytes falls
    // inside a character.
    std::string title = "x";
    // The title comes to 1 + 60 * 2 = 121 bytes, well over the cut.
    for (int i = 0; i < 60; ++i) title += "é";
    TempFolder folder;
    auto ppd = openByPath(folder.write("long.ppd", ppdText("*OpenUI *Long/" + title + ": PickOne\n*DefaultLong: A\n*Long A/" +
                                                           title + ": \"\"\n*CloseUI: *Long\n")));
    ASSERT_TRUE(ppd);
    CKAVULCPPDOption* option = ppd->ppdOptionManager()->ppdOptionForKeyword(str("Long").get());
    ASSERT_NE(option, nullptr);
    const std::string got = utf8(option->humanReadableTitle());
    // Of the 80 bytes kept, the first is "x" and the next 78 are 39 whole characters. Byte 80 is
    // the first half of the fortieth, so it is dropped and 79 bytes remain.
    EXPECT_EQ(got, title.substr(0, 79));
    // The choice carries the same long text, so its label must be trimmed in the same way as the
    // option title.
    EXPECT_EQ(utf8(option->choices()[0]->humanReadableText()), title.substr(0, 79));
}

TEST(PPDBadInput, RecordTextsInAnotherEncodingStillBecomeStrings) {
    TempFolder folder;
    // ISO Latin 1 bytes: libcups converts option texts, but a vendor
    // attribute's text is handed over raw.
    std::string text = ppdText("*OpenUI *Tone/Farbt\xf6ne: PickOne\n*DefaultTone: A\n*Tone A/A: \"\"\n*CloseUI: *Tone\n");
    // Swaps the five characters of the first "UTF-8" in the text for the encoding the title is
    // really written in. If ppdText stopped containing that name, find would return npos and
    // replace would throw.
    text.replace(text.find("UTF-8"), 5, "ISOLatin1");
    auto ppd = openByPath(folder.write("latin1.ppd", text));
    ASSERT_TRUE(ppd);
    // The single byte \xf6 comes back as the two-byte UTF-8 form of the same letter.
    EXPECT_EQ(utf8(ppd->ppdOptionManager()->ppdOptionForKeyword(str("Tone").get())->humanReadableTitle()),
              "Farbtöne");
}

TEST(PPDBadInput, DataAndGzipOpeners) {
    std::ifstream in(samplePPDPath(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto data = cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(bytes.data()), CFIndex(bytes.size())));
    auto ppd = cf::make<CKAVULCPPDFileType>();
    EXPECT_EQ(ppd->setPPDData(data.get(), makeContext()), kNoErr);
    // The gzip route below starts from the same bytes, so it must also arrive at 15 options.
    EXPECT_EQ(ppd->ppdOptionManager()->ppdOptions().size(), 15u);

    auto empty = cf::adopt(CFDataCreate(nullptr, nullptr, 0));
    // Empty data has a code of its own, -36, whereas four bytes that are not a PPD give kParamErr.
    EXPECT_EQ(cf::make<CKAVULCPPDFileType>()->setPPDData(empty.get(), makeContext()), -36);
    auto junk = cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("junk"), 4));
    EXPECT_EQ(cf::make<CKAVULCPPDFileType>()->setPPDData(junk.get(), makeContext()), kParamErr);

    TempFolder folder;
    // A name a shell would act on reaches the tool as one argument.
    const std::string plain = folder.write("odd name; touch x.ppd", bytes);
    // gzip writes its result beside the input with ".gz" added, which is the path opened next; -k
    // keeps the input file. A result other than 0 ends the test here, since there would be nothing
    // to open.
    ASSERT_EQ(cdmtest::runProgram({"/usr/bin/gzip", "-k", plain}, folder.path() + "/gzip.log"), 0);
    auto gz = cf::make<CKAVULCPPDFileType>();
    EXPECT_EQ(gz->setGZippedPPDFilePath(str(plain + ".gz").get(), makeContext()), kNoErr);
    EXPECT_EQ(gz->ppdOptionManager()->ppdOptions().size(), 15u);
    EXPECT_FALSE(std::ifstream(folder.path() + "/x.ppd").good());
    // A gzip file that does not exist is reported with the same code as a missing plain PPD.
    EXPECT_EQ(cf::make<CKAVULCPPDFileType>()->setGZippedPPDFilePath(str(folder.path() + "/none.gz").get(),
                                                                    makeContext()),
              kParamErr);
}
