// MachineAttributeClientTest.cpp - a print dialog host on the sample queue
// asks machine attributes (3000), with the maker's I/O framework stand-in
// installed under the test root, and condition information (3700, 3701,
// 3403); each output freed through the release half exactly once.
#include "tests/harness/CFTestText.hpp"
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <filesystem>

namespace client {
namespace {

using cdmtest::describe;

// The stand-in's queues of bad answers: the address request answers
// status 7; no port name; a port name that is no string; no address.
constexpr const char* kBadAnswerQueues[] = {"fail-address", "empty-port", "wrong-port-kind", "nil-address"};
// Must stay relative: joining a filesystem path with an absolute right side drops the left side,
// so a leading slash would write outside the temporary root.
constexpr char kFrameworkFolder[] = "Library/Printers/ZANVO/KTLSupport/KTLSupport.framework";

// The scheduler and its queues are shared by the whole suite, while each test gets a fresh root
// and one started context on the sample queue. The framework is absent until a test installs it,
// so a test can also ask before it is there.
class MachineAttributeClient : public PrintDialogClient {
protected:
    // Hides the base function of the same name, so it has to call it first to load the library and
    // start the scheduler before queues can be added.
    static void SetUpTestSuite() {
        PrintDialogClient::SetUpTestSuite();
        for (const char* queue : kBadAnswerQueues) {
            // The null test covers both a scheduler that did not start and one dropped by an
            // earlier pass of this loop, so the first failure ends the adding and its reason is
            // kept.
            if (cupsd_ && !cupsd_->addQueue(queue, samplePPDPath(), &skipReason_)) {
                delete cupsd_;
                // A null scheduler is what the base SetUp looks at: every test is then skipped
                // with the stored reason instead of failing on a missing queue.
                cupsd_ = nullptr;
            }
        }
    }

    void SetUp() override {
        PrintDialogClient::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check a
        // context would be started with no queue behind it.
        if (IsSkipped()) return;
        context_ = printDialogContext();
        ASSERT_NE(context_, nullptr);
    }

    // Tests call this after SetUp has started the context, so the library has to look for the
    // framework at the request and not at the start. The copy throws if the file is already there,
    // so call it once per test.
    void installFramework() {
        const std::filesystem::path folder = std::filesystem::path(root_) / kFrameworkFolder;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(KTL_STANDIN_FULL, folder / "KTLSupport");
    }

    struct Answer {
        std::int32_t status = 0;
        std::int64_t source = -7;
        std::string value;
        std::uint8_t flag = 0;
    };
    // 3000 on a context; the value released through the library.
    Answer machineAttribute(const void* context, const char* key) {
        auto m = messageFor<CKAVULCGetMachineAttributeMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(key);
        m.key = k.get();
        // Zero is a real source, so the zeroed structure could not show whether the field was
        // written. -7 is outside the expected sources 0 to 4 and survives if nothing is stored.
        m.source = -7;
        Answer answer;
        answer.status = send(kCKAVULCGetMachineAttributeMessage, m);
        answer.source = m.source;
        // The text has to be taken before the release below, which gives up the reference that
        // keeps the value alive.
        answer.value = describe(m.value);
        answer.flag = m.header.outputFlag;
        // Runs after a refused request too: the NULL value is skipped, but the release half must
        // still answer 0 and leave the structure unchanged.
        releaseOnce(kCKAVULCGetMachineAttributeMessage, m, {m.value});
        return answer;
    }

    const void* context_ = nullptr;
};

TEST_F(MachineAttributeClient, OneKeyOfEverySourceAndAnUnknownKey) {
    installFramework();
    struct Row {
        const char* key;
        std::int64_t source;
        std::string value;
    };
    const std::string queue = kQueue;
    for (const Row& row : {Row{"QARNMaximumRollWidth", 0, "21.0"}, Row{"ModelName", 1, "Zanvo PixelJet 770"},
                           Row{"PrinterIOAttribute", 2, "{ZVIOClass:InkjetUSBNetwork,ZVIOProductID:i:770}"},
                           Row{"AutoCutter", 3, "i:0"},
                           Row{"PortName", 4, "usb://Zanvo/PX770?serial=" + queue},
                           Row{"PrinterAddress", 4, "data:ADDR:" + queue + ":"},
                           Row{"ApplicationColorMatchingSupport", 1, "true"}}) {
        SCOPED_TRACE(row.key);
        const Answer answer = machineAttribute(context_, row.key);
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.flag, 1);
        EXPECT_EQ(answer.source, row.source);
        EXPECT_EQ(answer.value, row.value);
    }
    const Answer unknown = machineAttribute(context_, "QARNNoSuchAttribute");
    EXPECT_EQ(unknown.status, kParamErr);
    EXPECT_EQ(unknown.flag, 0);
    EXPECT_EQ(unknown.source, -7) << "nothing is written";
    EXPECT_EQ(unknown.value, "NULL");
}

// The context loads the framework when first asked and tries again while
// it cannot.
TEST_F(MachineAttributeClient, ThePortNameNeedsTheFrameworkAndEachRequestTriesToLoadIt) {
    EXPECT_EQ(machineAttribute(context_, "PortName").status, kParamErr);
    EXPECT_EQ(machineAttribute(context_, "PrinterAddress").status, kParamErr);
    installFramework();
    // The same context that failed twice now succeeds, so a failed load must not be remembered.
    const Answer answer = machineAttribute(context_, "PortName");
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.source, 4);
}

// A status of the framework reaches the client unchanged; answers of the
// wrong kind or none are -50.
TEST_F(MachineAttributeClient, TheFrameworksBadAnswersReachTheClient) {
    installFramework();
    struct Row {
        const char* queue;
        const char* key;
        std::int32_t status;
    };
    for (const Row& row : {Row{"fail-address", "PrinterAddress", 7}, Row{"empty-port", "PortName", kParamErr},
                           Row{"wrong-port-kind", "PortName", kParamErr}, Row{"nil-address", "PortName", kParamErr},
                           Row{"nil-address", "PrinterAddress", kParamErr}}) {
        SCOPED_TRACE(testing::Message() << row.queue << " " << row.key);
        Message context(0);
        // The start succeeds even on these queues; the bad answer shows up at the request. The
        // fixture keeps its own copy of the context and stops it, so stopping this local one as
        // well would end the same handle twice.
        ASSERT_EQ(startPrintDialog(context, hostRecord(), row.queue), 0);
        const Answer answer = machineAttribute(context.handle(), row.key);
        EXPECT_EQ(answer.status, row.status);
        EXPECT_EQ(answer.flag, 0);
        EXPECT_EQ(answer.value, "NULL");
    }
}

TEST_F(MachineAttributeClient, ConditionInformationOfTheSamplesRules) {
    auto options = messageFor<CKAVULCGetConditionInfoOptionMessage>(context_);
    const cf::Ref<CFStringRef> media = cf::string("QARN_Medi");
    options.keyword = media.get();
    options.kind = 2;
    ASSERT_EQ(send(kCKAVULCGetConditionInfoOptionMessage, options), 0);
    EXPECT_EQ(options.header.outputFlag, 1);
    EXPECT_EQ(describe(options.conditionOptions), "[QARN_ColorMode,QARN_PrintQuality]");
    releaseOnce(kCKAVULCGetConditionInfoOptionMessage, options, {options.conditionOptions});

    auto definite = messageFor<CKAVULCGetDefiniteOptionDataInfoMessage>(context_);
    const cf::Ref<CFStringRef> profile = cf::string("QARNProfileSpec");
    const void* keys[] = {media.get()};
    const void* values[] = {CFSTR("2")};
    // The answer follows these settings and not the context: media "2" gives Glossy, although the
    // context's current media is "1", as asserted further down.
    const cf::Ref<CFDictionaryRef> settings = cf::adopt(
        CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
    definite.keyword = profile.get();
    definite.settings = settings.get();
    ASSERT_EQ(send(kCKAVULCGetDefiniteOptionDataInfoMessage, definite), 0);
    EXPECT_EQ(definite.header.outputFlag, 1);
    EXPECT_EQ(describe(definite.definiteDataInfo),
              "{DefiniteChoice:Glossy,ColorSyncProfileKind:i:2,"
              "ColorSyncProfilePath:/Library/Printers/ZANVO/Pelmark2/Profiles/PX770Glossy.icc}");
    releaseOnce(kCKAVULCGetDefiniteOptionDataInfoMessage, definite, {definite.definiteDataInfo});

    // The current media "1" itself comes first.
    ASSERT_EQ(valueOf(context_, "QARN_Medi"), "1");
    auto datas = messageFor<CKAVULCGetConditionDatasMessage>(context_);
    const cf::Ref<CFStringRef> group = cf::string("QARN_MdGropID");
    datas.keyword = group.get();
    datas.choice = CFSTR("1");
    ASSERT_EQ(send(kCKAVULCGetConditionDatasMessage, datas), 0);
    EXPECT_EQ(datas.header.outputFlag, 1);
    EXPECT_EQ(describe(datas.conditionDatas), "[{QARN_Medi:1},{QARN_Medi:20}]");
    releaseOnce(kCKAVULCGetConditionDatasMessage, datas, {datas.conditionDatas});
}

TEST_F(MachineAttributeClient, SizesOneByteOffAreRefusedWithTheFlagCleared) {
    const cf::Ref<CFStringRef> keyword = cf::string("QARNProfileSpec");
    for (const std::uint32_t message : {kCKAVULCGetMachineAttributeMessage, kCKAVULCGetConditionDatasMessage,
                                        kCKAVULCGetConditionInfoOptionMessage,
                                        kCKAVULCGetDefiniteOptionDataInfoMessage}) {
        for (const std::int32_t offset : {-1, 1}) {
            SCOPED_TRACE(testing::Message() << message << " size offset " << offset);
            // The right size is 48, so 47 and 49 are tried. The buffer behind it is 256 bytes, so
            // even the larger size stays within memory the test owns.
            Message m(static_cast<std::uint32_t>(48 + offset));
            m.setHandle(context_);
            // Set beforehand so that clearing it can be seen; a flag that began at 0 would pass
            // untouched.
            m.setFlag(1);
            m.setPointerAt(kHeaderSize, keyword.get());
            EXPECT_EQ(send(message, m), kParamErr);
            EXPECT_EQ(m.flag(), 0);
            EXPECT_EQ(m.pointerAt(40), nullptr) << "no output";
        }
    }
}

}  // namespace
}  // namespace client
