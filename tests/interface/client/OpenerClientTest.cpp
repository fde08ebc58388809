// OpenerClientTest.cpp - the job opener's start (1001) as an opener drives
// it: a page format and print settings made with the printing manager's C
// calls, the data manager cache shared by openers of one queue, and the
// printer list the test owns, whose dates decide when the cache empties.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <PrintCore/PrintCore.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace client {
namespace {

constexpr PMPaperMargins kRearTrayMargins{8.5, 8.5, 14, 8.5};

// A page format of one paper: a PPD page size when ppdPaperName is given,
// else a paper of the user's named by its identifier.
class PageFormat {
public:
    PageFormat(const char* ppdPaperName, const char* paperID, double width, double height) {
        PMPaper paper = nullptr;
        const cf::Ref<CFStringRef> id = cf::string(paperID);
        if (ppdPaperName) {
            EXPECT_EQ(PMPaperCreateWithPPDPaperName(cf::string(ppdPaperName).get(), id.get(), width, height,
                                                    &kRearTrayMargins, &paper), 0);
        } else {
            EXPECT_EQ(PMPaperCreateCustom(nullptr, id.get(), id.get(), width, height, &kRearTrayMargins, &paper), 0);
        }
        EXPECT_EQ(PMCreatePageFormatWithPMPaper(&pageFormat_, paper), 0);
        PMRelease(paper);
    }
    ~PageFormat() { PMRelease(pageFormat_); }
    PageFormat(const PageFormat&) = delete;
    PageFormat& operator=(const PageFormat&) = delete;
    PMPageFormat get() const { return pageFormat_; }

private:
    PMPageFormat pageFormat_ = nullptr;
};

class PrintSettings {
public:
    PrintSettings() { EXPECT_EQ(PMCreatePrintSettings(&settings_), 0); }
    ~PrintSettings() { PMRelease(settings_); }
    PrintSettings(const PrintSettings&) = delete;
    PrintSettings& operator=(const PrintSettings&) = delete;
    PrintSettings& set(const char* key, CFTypeRef value) {
        EXPECT_EQ(PMPrintSettingsSetValue(settings_, cf::string(key).get(), value, false), 0);
        return *this;
    }
    PrintSettings& set(const char* key, const char* value) { return set(key, cf::string(value).get()); }
    PMPrintSettings get() const { return settings_; }

private:
    PMPrintSettings settings_ = nullptr;
};

// Appended to a copy of the sample PPD, so that the copy's option keys
// tell which PPD a data manager read.
constexpr char kMarkerOption[] = "QARNTestMarker";
constexpr char kMarkerOptionText[] =
    "\n*OpenUI *QARNTestMarker/Marker: PickOne\n"
    "*OrderDependency: 90 AnySetup *QARNTestMarker\n"
    "*DefaultQARNTestMarker: On\n"
    "*QARNTestMarker On/On: \"\"\n"
    "*CloseUI: *QARNTestMarker\n";

class OpenerClient : public PrintDialogClient {
protected:
    static constexpr char kReplacedQueue[] = "PX770_Replaced";

    void SetUp() override {
        PrintDialogClient::SetUp();
        if (IsSkipped()) return;
        // The scheduler rewrites its own printer list when it pleases; the
        // test's own list changes only when the test says so.
        std::filesystem::create_directories(root_ + "/cups");
        serverRoot_ = std::make_unique<ScopedVariable>("CUPS_SERVERROOT", root_ + "/cups");
        touchPrinterList();
    }
    void TearDown() override {
        PrintDialogClient::TearDown();
        serverRoot_.reset();
    }

    std::string printerList() const { return root_ + "/cups/printers.conf"; }
    // A new modification date for the printer list (created when missing).
    void touchPrinterList() {
        if (!std::filesystem::exists(printerList())) std::ofstream(printerList()) << "# test printers\n";
        static int step = 0;
        std::filesystem::last_write_time(printerList(),
                                         std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++step));
    }
    void removePrinterList() { std::filesystem::remove(printerList()); }

    // A copy of the sample PPD with the marker option appended.
    std::string markedPPD() {
        std::ifstream in(samplePPDPath(), std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string path = root_ + "/marked.ppd";
        std::ofstream(path, std::ios::binary) << text << kMarkerOptionText;
        return path;
    }

    // 1001 on a new context; the context is stopped by the fixture.
    std::int32_t startOpener(Message& context, const PageFormat* pageFormat, const PrintSettings* settings,
                             const char* queue = kQueue) {
        auto start = messageFor<CKAVULCOpenerInitializeMessage>(context.handle());
        const cf::Ref<CFStringRef> printer = cf::string(queue);
        start.printerID = printer.get();
        start.pageFormat = pageFormat ? pageFormat->get() : nullptr;
        start.printSettings = settings ? settings->get() : nullptr;
        const std::int32_t status = send(kCKAVULCOpenerInitializeMessage, start);
        if (!context.handle() && start.header.contextHandle) {
            context.setHandle(start.header.contextHandle);
            contexts_.push_back(context);
        }
        return status;
    }
    // A started opener context with an A4 job and no print settings of note.
    const void* openerContext(const char* queue = kQueue) {
        Message context(0);
        EXPECT_EQ(startOpener(context, &a4_, &plain_, queue), 0);
        return context.handle();
    }
    // Stops a context the fixture holds.
    void stopContext(const void* handle) {
        for (Message& context : contexts_)
            if (context.handle() == handle) stop(context);
    }

    // The PPD's option keys the context's data manager answers (3100 kind 13).
    static std::vector<std::string> ppdOptionKeys(const void* context) {
        auto m = messageFor<CKAVULCGetAvailableOptionsMessage>(context);
        m.listKind = 13;
        std::vector<std::string> keys;
        if (send(kCKAVULCGetAvailableOptionsMessage, m) != 0) return keys;
        const cf::Ref<CFArrayRef> list = cf::adopt(m.optionList);
        for (CFIndex i = 0; i < CFArrayGetCount(list.get()); ++i) {
            CFTypeRef item = CFArrayGetValueAtIndex(list.get(), i);
            if (cf::is<CFStringRef>(item)) keys.push_back(cf::utf8(static_cast<CFStringRef>(item)));
        }
        return keys;
    }
    static bool hasMarker(const void* context) {
        const std::vector<std::string> keys = ppdOptionKeys(context);
        EXPECT_FALSE(keys.empty());
        return std::find(keys.begin(), keys.end(), kMarkerOption) != keys.end();
    }

    // The page rectangle's size of the current paper (3800 with no name), at 72 dpi.
    static std::pair<double, double> paperSize(const void* context) {
        auto m = messageFor<CKAVULCGetPaperSizeInfoMessage>(context);
        m.horizontalResolution = 72;
        m.verticalResolution = 72;
        EXPECT_EQ(send(kCKAVULCGetPaperSizeInfoMessage, m), 0);
        return {m.paperRect.right - m.paperRect.left, m.paperRect.bottom - m.paperRect.top};
    }

    PageFormat a4_{"QARN_4_1", "iso-a4", 595, 842};
    PrintSettings plain_;

private:
    std::unique_ptr<ScopedVariable> serverRoot_;
};

// ---- the start ---------------------------------------------------------------

struct StartCase {
    const char* name;
    const char* colorMatching;  // none: no such key
    const char* clientInfo;     // none: no such key
    const char* expectedColorMatching;
};

class OpenerStart : public OpenerClient, public ::testing::WithParamInterface<StartCase> {};

TEST_P(OpenerStart, TheJobsChoicesAndPaperAreApplied) {
    const StartCase& c = GetParam();
    PageFormat letter("QARN_1_1", "na-letter", 612, 792);
    PrintSettings settings;
    settings.set("QARN_PrintQuality", "High").set("NoSuchOption", "1");
    if (c.colorMatching) settings.set("AP_ColorMatchingMode", c.colorMatching);
    if (c.clientInfo) settings.set("QARNClientInfo", c.clientInfo);
    Message context(0);
    ASSERT_EQ(startOpener(context, &letter, &settings), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PrintQuality"), "High");
    EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), "QARN_1_1");
    EXPECT_EQ(valueOf(context.handle(), "QARN_OSColMat"), c.expectedColorMatching);
    // The start's last step writes the print settings' client value, but
    // the update loop stores the context's own kind under it again.
    EXPECT_EQ(valueOf(context.handle(), "QARNClientInfo"), "2");
    EXPECT_EQ(valueOf(context.handle(), "QARN_DoneOpnr"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerStart,
    ::testing::Values(StartCase{"VendorMatching", "AP_VendorColorMatching", nullptr, "1"},
                      StartCase{"ApplicationMatching", "AP_ApplicationColorMatching", "1", "2"},
                      StartCase{"OtherMatching", "AP_NoSuchMatching", "3", "0"},
                      StartCase{"NoKeys", nullptr, nullptr, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenerClient, AValueOfAnotherKindOrAMissingOptionKeepsItsValue) {
    PrintSettings settings;
    settings.set("QARN_PrintQuality", cf::number(std::int32_t{2}).get());
    Message context(0);
    ASSERT_EQ(startOpener(context, &a4_, &settings), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PrintQuality"), "Standard");
    EXPECT_EQ(valueOf(context.handle(), "QARN_ColorMode"), valueOf(openerContext(), "QARN_ColorMode"));
}

TEST_F(OpenerClient, AnOpenedJobStaysOpened) {
    PrintSettings opened;
    opened.set("QARN_DoneOpnr", "1");
    Message context(0);
    ASSERT_EQ(startOpener(context, &a4_, &opened), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_DoneOpnr"), "1");
    ASSERT_EQ(startOpener(context, &a4_, &opened), 0) << "a start again on the live context";
    EXPECT_EQ(valueOf(context.handle(), "QARN_DoneOpnr"), "1");
}

TEST_F(OpenerClient, WithoutPageFormatOrPrintSettingsNoDataManagerIsBuilt) {
    for (int missing = 0; missing < 2; ++missing) {
        Message context(0);
        ASSERT_EQ(missing == 0 ? startOpener(context, nullptr, &plain_) : startOpener(context, &a4_, nullptr), 0);
        // The queue's data manager is built on first use: the values are the PPD's defaults.
        EXPECT_EQ(valueOf(context.handle(), "QARN_DoneOpnr"), "0");
        EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), "QARN_4_1");
    }
}

TEST_F(OpenerClient, AnUnknownQueueAnswersMinus50) {
    Message context(0);
    EXPECT_EQ(startOpener(context, &a4_, &plain_, "NoSuchQueue"), kParamErr);
    cf::Ref<CFTypeRef> value;
    EXPECT_EQ(getData(context.handle(), "QARN_PageSize", value), kParamErr);
}

// ---- paper -------------------------------------------------------------------

struct PaperCase {
    const char* name;
    const char* ppdPaperName;  // none: a paper of the user's
    const char* paperID;
    double width;
    double height;
    const char* expectedPageSize;
};

class OpenerPaper : public OpenerClient, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(OpenerPaper, ThePageFormatsPaperNamesThePageSize) {
    const PaperCase& c = GetParam();
    PageFormat format(c.ppdPaperName, c.paperID, c.width, c.height);
    Message context(0);
    ASSERT_EQ(startOpener(context, &format, &plain_), 0);
    EXPECT_EQ(valueOf(context.handle(), "QARN_PageSize"), c.expectedPageSize);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerPaper,
    ::testing::Values(PaperCase{"Exact", "QARN_7_1", "jpn-l", 252, 360, "QARN_7_1"},
                      PaperCase{"WithinAPoint", "QARN_4_1", "iso-a4", 595.6, 841.5, "QARN_4_1"},
                      PaperCase{"TwoPointsOffNoneNearer", "QARN_4_1", "iso-a4", 597, 844, "QARN_4_1"},
                      PaperCase{"NoPPDPageSize", "NoSuchSize", "my-size", 300, 400, "Custom"},
                      PaperCase{"UsersPaper", nullptr, "my-paper", 300, 400, "Custom"},
                      PaperCase{"UsersPaperNamedByItsIdentifier", nullptr, "QARN_7_1", 252, 360, "QARN_7_1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenerClient, APaperWithinAPointEndsOnItsPageSizesRectangles) {
    PageFormat nearly("QARN_4_1", "iso-a4", 595.6, 841.5);
    Message context(0);
    ASSERT_EQ(startOpener(context, &nearly, &plain_), 0);
    const auto [width, height] = paperSize(context.handle());
    EXPECT_DOUBLE_EQ(width, 595);
    EXPECT_DOUBLE_EQ(height, 842);
}

// ---- the cache -----------------------------------------------------------------

TEST_F(OpenerClient, ASecondOpenerTakesTheFirstsDataManagerAndKeepsItsOwnValues) {
    std::string why;
    ASSERT_TRUE(cupsd_->addQueue(kReplacedQueue, samplePPDPath(), &why)) << why;
    const void* first = openerContext(kReplacedQueue);
    ASSERT_FALSE(hasMarker(first));

    // The queue's PPD changes on the scheduler; the printer list does not.
    ASSERT_TRUE(cupsd_->addQueue(kReplacedQueue, markedPPD(), &why)) << why;
    const void* second = openerContext(kReplacedQueue);
    EXPECT_FALSE(hasMarker(second)) << "the second read no PPD";

    // Each context's values are its own.
    ASSERT_EQ(setData(second, "QARN_PrintQuality", "Draft"), 0);
    EXPECT_EQ(valueOf(first, "QARN_PrintQuality"), "Standard");
    ASSERT_EQ(setData(first, "QARN_PrintQuality", "High"), 0);
    EXPECT_EQ(valueOf(second, "QARN_PrintQuality"), "Draft");

    // A print dialog context of the queue never uses the cache.
    Message pde(0);
    ASSERT_EQ(startPrintDialog(pde, nullptr, kReplacedQueue), 0);
    EXPECT_TRUE(hasMarker(pde.handle()));
    EXPECT_EQ(startOpener(pde, &a4_, &plain_, kReplacedQueue), kParamErr) << "1001 on a print dialog context";

    // Touching the printer list makes the next opener read the new PPD.
    touchPrinterList();
    const void* third = openerContext(kReplacedQueue);
    EXPECT_TRUE(hasMarker(third));

    // The first stops before the others: they keep answering, paper included.
    stopContext(first);
    EXPECT_EQ(valueOf(second, "QARN_PrintQuality"), "Draft");
    EXPECT_EQ(paperSize(second), (std::pair<double, double>{595, 842}));
    ASSERT_EQ(setData(second, "QARN_PageSize", "QARN_1_1"), 0);
    EXPECT_EQ(paperSize(second), (std::pair<double, double>{612, 792}));
    EXPECT_EQ(valueOf(third, "QARN_PageSize"), "QARN_4_1");
}

TEST_F(OpenerClient, AfterTheLastOpenerStopsTheNextBuildsFromThePPD) {
    std::string why;
    ASSERT_TRUE(cupsd_->addQueue(kReplacedQueue, samplePPDPath(), &why)) << why;
    const void* first = openerContext(kReplacedQueue);
    ASSERT_FALSE(hasMarker(first));
    ASSERT_TRUE(cupsd_->addQueue(kReplacedQueue, markedPPD(), &why)) << why;
    stopContext(first);
    const void* next = openerContext(kReplacedQueue);
    EXPECT_TRUE(hasMarker(next));
}

TEST_F(OpenerClient, WithoutThePrinterListEveryOpenerStartsEmpty) {
    std::string why;
    ASSERT_TRUE(cupsd_->addQueue(kReplacedQueue, samplePPDPath(), &why)) << why;
    removePrinterList();
    const void* first = openerContext(kReplacedQueue);
    ASSERT_FALSE(hasMarker(first));
    ASSERT_TRUE(cupsd_->addQueue(kReplacedQueue, markedPPD(), &why)) << why;
    const void* second = openerContext(kReplacedQueue);
    EXPECT_TRUE(hasMarker(second));
}

// ---- two openers at once -------------------------------------------------------

// A host that breaks the one-opener-at-a-time rule: while the first opener
// of the queue lives (the cache holds its data manager), two threads each
// start openers, which copy that data manager and take its shared paper
// table over, set and read their values and paper, and stop them. The
// library serialises them: nothing touches freed memory and each context
// keeps its own values. Without the lock the sanitizer build reports a
// freed object in about one run of five.
TEST_F(OpenerClient, TwoOpenersOnTwoThreadsEachKeepTheirOwnValues) {
    constexpr int kCopies = 60;
    const void* first = openerContext();
    ASSERT_NE(first, nullptr);
    const auto copies = [&](const char* quality, const char* pageSize, std::pair<double, double> paper,
                            std::vector<std::string>& faults) {
        const PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
        const PrintSettings settings;
        const cf::Ref<CFStringRef> printer = cf::string(kQueue);
        for (int copy = 0; copy < kCopies; ++copy) {
            auto start = messageFor<CKAVULCOpenerInitializeMessage>(nullptr);
            start.printerID = printer.get();
            start.pageFormat = a4.get();
            start.printSettings = settings.get();
            const std::int32_t status = send(kCKAVULCOpenerInitializeMessage, start);
            Message context(0);
            context.setHandle(start.header.contextHandle);
            if (status != 0) faults.push_back("1001 answers " + std::to_string(status));
            if (status == 0 && (setData(context.handle(), "QARN_PrintQuality", quality) != 0 ||
                                setData(context.handle(), "QARN_PageSize", pageSize) != 0 ||
                                valueOf(context.handle(), "QARN_PrintQuality") != quality ||
                                paperSize(context.handle()) != paper))
                faults.push_back("copy " + std::to_string(copy) + ": not its own values");
            stop(context);
        }
    };
    std::vector<std::string> faults[2];
    std::thread one(copies, "High", "QARN_1_1", std::pair<double, double>{612, 792}, std::ref(faults[0]));
    std::thread other(copies, "Draft", "QARN_5_1", std::pair<double, double>{842, 1191}, std::ref(faults[1]));
    one.join();
    other.join();
    EXPECT_EQ(faults[0], std::vector<std::string>{});
    EXPECT_EQ(faults[1], std::vector<std::string>{});
    EXPECT_EQ(valueOf(first, "QARN_PrintQuality"), "Standard");
    EXPECT_EQ(paperSize(first), (std::pair<double, double>{595, 842}));
}

}  // namespace
}  // namespace client
