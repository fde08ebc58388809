// Opening a queue's PPD by name through a private scheduler, and the host's
// record of the print dialog with the twin made from a fresh copy.
#include "PPDTestSupport.hpp"

#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDPageSizeManager.hpp"

#include <gtest/gtest.h>

#include <cups/cups.h>
#include <dirent.h>
#include <unistd.h>

#include <memory>

using namespace ppdtest;

namespace {

// Drives CKAVULCPPDFileType against one scheduler that the whole suite shares: SetUpTestSuite
// starts it and adds the queues, and SetUp then gives the test its own TMPDIR. Tests that open by
// queue name list that folder straight afterwards, since a leftover entry means the fetched PPD
// was not removed. The last test hands over an already opened libcups record instead, and checks
// that its marks reach the translated twin.
constexpr char kSampleQueue[] = "PX770";
constexpr char kRawQueue[] = "RawQueue";
constexpr char kBrokenQueue[] = "BrokenQueue";

// Skips "." and "..", which would otherwise make an empty folder look occupied. A folder that
// cannot be opened also gives an empty list. Names come in readdir order, so comparing with a
// fixed list suits one entry at most.
std::vector<std::string> folderEntries(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* e = readdir(dir)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(dir);
    }
    return names;
}

class PPDQueue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string why;
        cupsd = cdmtest::PrivateCupsd::startWithQueues({{kSampleQueue, samplePPDPath()}, {kRawQueue, ""}}, &why)
                    .release();
        if (!cupsd) {
            // SetUp turns this text into a skip of each test. The early return leaves brokenQueue
            // false.
            skipReason = new std::string(why);
            return;
        }
        // A queue whose PPD libcups' reader rejects (an option name over 40
        // bytes): the scheduler's own copy is overwritten after the queue is
        // added, since the scheduler checks what it is given.
        brokenQueue = cupsd->addQueue(kBrokenQueue, samplePPDPath(), &why);
        if (brokenQueue) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before a test can fetch it. The option name has 42 bytes.
            std::ofstream(cupsd->folder() + "/ppd/" + kBrokenQueue + ".ppd", std::ios::trunc)
                << ppdText("*OpenUI *AnOptionNameThatIsFarLongerThanFortyBytesX/T: PickOne\n"
                           "*CloseUI: *AnOptionNameThatIsFarLongerThanFortyBytesX\n");
        }
    }
    static void TearDownTestSuite() {
        // Deleting null does nothing, so this also holds after a failed start, when only
        // skipReason was set.
        delete cupsd;
        cupsd = nullptr;
        delete skipReason;
        skipReason = nullptr;
    }
    void SetUp() override {
        if (skipReason) GTEST_SKIP() << *skipReason;
        // libcups puts the fetched copy in TMPDIR: watch a folder of our own.
        tmpdir = std::make_unique<ScopedVariable>("TMPDIR", temp.path());
    }

    static cdmtest::PrivateCupsd* cupsd;
    static std::string* skipReason;
    static bool brokenQueue;
    // Declared before tmpdir, so it is destroyed after it: the TMPDIR override goes first, then
    // the folder it points to.
    TempFolder temp;
    std::unique_ptr<ScopedVariable> tmpdir;
};

cdmtest::PrivateCupsd* PPDQueue::cupsd = nullptr;
std::string* PPDQueue::skipReason = nullptr;
bool PPDQueue::brokenQueue = false;

}  // namespace

TEST_F(PPDQueue, TheSampleOpensByQueueNameAndItsCopyIsRemoved) {
    auto context = makeContext(nullptr, 2, kSampleQueue);
    // Starts as something other than kNoErr, so the check below passes only if the call writes the
    // status.
    OSStatus status = -1;
    auto ppd = CKAVULCPPDFileType::ppdFileTypeFromPrinter(context, &status);
    ASSERT_EQ(status, kNoErr);
    ASSERT_TRUE(ppd);
    // Checked while ppd is still alive: the copy must be gone once opening returns, not when the
    // object is released.
    EXPECT_TRUE(folderEntries(temp.path()).empty()) << "the temporary copy stays behind";
    cf::Ref<CFStringRef> model;
    EXPECT_EQ(ppd->modelName(&model), kNoErr);
    EXPECT_EQ(utf8(model), "Zanvo PixelJet 770");
    cf::Ref<CFStringRef> prefID;
    EXPECT_EQ(ppd->printerPrefID(&prefID), kNoErr);
    EXPECT_EQ(utf8(prefID), "PX770");
    ASSERT_NE(ppd->ppdOptionManager(), nullptr);
    EXPECT_EQ(ppd->ppdOptionManager()->ppdOptions().size(), 15u);
    EXPECT_EQ(ppd->ppdPageSizeManager()->ppdPageSizes().size(), 12u);
    // The context was made with a null language, so no twin is expected.
    EXPECT_EQ(ppd->localizedPPDFileType(), nullptr);
}

TEST_F(PPDQueue, AConverterWithALanguageGetsATwinFromTheSameCopy) {
    auto ppd = CKAVULCPPDFileType::initWithPPDFileName(str(kSampleQueue).get(), makeContext("fr-FR", 3, kSampleQueue));
    ASSERT_TRUE(ppd);
    EXPECT_TRUE(folderEntries(temp.path()).empty());
    ASSERT_NE(ppd->localizedPPDFileType(), nullptr);
    EXPECT_EQ(utf8(ppd->language()), "fr");
    // The option manager is asked through ppd, not through the twin, and still answers with the
    // French title.
    EXPECT_EQ(utf8(ppd->ppdOptionManager()->ppdOptionForKeyword(str("QARN_PSrc").get())->humanReadableTitle()),
              "Alimentation");
}

TEST_F(PPDQueue, QueuesWithoutAPPDAnswerMinus50AndRemoveNothing) {
    // A bystander file: comparing the whole listing later shows both that no copy was left and
    // that clean-up did not delete something else.
    temp.write("keep.txt", "not ours");
    // One queue the scheduler knows and one it was never given must fail alike.
    for (const char* queue : {kRawQueue, "NoSuchQueue"}) {
        auto ppd = cf::make<CKAVULCPPDFileType>();
        EXPECT_EQ(ppd->setPPDFileName(str(queue).get(), makeContext(nullptr, 3, queue)), kParamErr) << queue;
        EXPECT_EQ(folderEntries(temp.path()), (std::vector<std::string>{"keep.txt"})) << queue;
        EXPECT_FALSE(CKAVULCPPDFileType::initWithPPDFileName(str(queue).get(), makeContext()));
    }
    // Starts at 0 so that kParamErr can only come from the call, which gets a context made without
    // a queue name.
    OSStatus status = 0;
    EXPECT_FALSE(CKAVULCPPDFileType::ppdFileTypeFromPrinter(makeContext(), &status));
    EXPECT_EQ(status, kParamErr);
}

TEST_F(PPDQueue, ACopyLibcupsRejectsIsRemovedToo) {
    if (!brokenQueue) GTEST_SKIP() << "the scheduler refused the queue";
    // The scheduler does hand the broken copy out.
    const char* fetched = cupsGetPPD(kBrokenQueue);
    ASSERT_NE(fetched, nullptr);
    // Shows that fetching works and reading fails, so the kParamErr below comes from the rejected
    // content, not from a missing queue.
    EXPECT_EQ(ppdOpenFile(fetched), nullptr);
    // cupsGetPPD leaves its file to the caller. Without this unlink the final emptiness check
    // would find the test's own copy.
    unlink(fetched);
    auto ppd = cf::make<CKAVULCPPDFileType>();
    EXPECT_EQ(ppd->setPPDFileName(str(kBrokenQueue).get(), makeContext(nullptr, 3, kBrokenQueue)), kParamErr);
    EXPECT_TRUE(folderEntries(temp.path()).empty());
}

TEST_F(PPDQueue, TheHostsMarksAppearInTheTwinsOptionsAndPageSizes) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are overridden to let "fr" decide.
    // The context below names no language.
    ScopedVariable lang("LANG", "fr"), all("LC_ALL", std::nullopt), messages("LC_MESSAGES", std::nullopt);
    ppd_file_t* host = ppdOpenFile(samplePPDPath().c_str());
    ASSERT_NE(host, nullptr);
    // Must come before the two explicit marks, because marking defaults resets choices and would
    // undo them.
    ppdMarkDefaults(host);
    ppdMarkOption(host, "QARN_Medi", "3");
    ppdMarkOption(host, "PageSize", "QARN_5_1");
    {
        // The inner block ends ppd's life before the host's record is read and closed below.
        auto ppd = CKAVULCPPDFileType::initWithPPDFileType(host, makeContext(nullptr, 1, kSampleQueue));
        ASSERT_TRUE(ppd);
        EXPECT_TRUE(folderEntries(temp.path()).empty());
        CKAVULCPPDFileType* twin = ppd->localizedPPDFileType();
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(utf8(ppd->language()), "fr");
        CKAVULCPPDOptionManager* options = ppd->ppdOptionManager();
        // Both objects return the same manager, so the options read below through ppd are the
        // twin's.
        ASSERT_EQ(options, twin->ppdOptionManager());
        CKAVULCPPDOption* media = options->ppdOptionForKeyword(str("QARN_Medi").get());
        EXPECT_EQ(utf8(media->markedChoice()), "3");
        EXPECT_EQ(utf8(media->ppdChoiceForChoice(str("3").get())->humanReadableText()), "Papier photo mat");
        // The twin's records are its own, not the host's.
        EXPECT_NE(media->ppdOptionType(), ppdFindOption(host, "QARN_Medi"));
        // Not marked by name above, so "Off" shows that marks set by ppdMarkDefaults carry over
        // too.
        EXPECT_EQ(utf8(options->ppdOptionForKeyword(str("QARN_DSPr").get())->markedChoice()), "Off");
        ASSERT_NE(ppd->ppdPageSizeManager(), nullptr);
        EXPECT_EQ(ppd->ppdPageSizeManager(), twin->ppdPageSizeManager());
        EXPECT_EQ(utf8(ppd->ppdPageSizeManager()->markedPPDPageSize()->name()), "QARN_5_1");
        EXPECT_NE(ppd->ppdUIConstraintManager(), nullptr);
    }
    // The library never closed the host's record.
    EXPECT_STREQ(ppdFindMarkedChoice(host, "PageSize")->choice, "QARN_5_1");
    // The test opened this record and closes it itself, once ppd is gone.
    ppdClose(host);
}
