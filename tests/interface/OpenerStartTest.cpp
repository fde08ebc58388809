// The opener's start and its data manager cache, through the internal call
// on the sample tree: the job's print settings and paper applied, the cache
// kept while the test's own printer list keeps its dates, copies for a
// second opener of a printer, and the starts that fail.
#include "engine/DataManagerTestSupport.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "engine/CKAVULCDataManagerServices.hpp"
#include "interface/CKAVULCDataManagerContext.hpp"
#include "interface/CKAVULCInitializeMessages.hpp"
#include "interface/CKAVULCOpenerSystem.hpp"
#include "interface/CKAVULCPDESystem.hpp"
#include "interface/CKAVULCInitialize.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "resources/CKAVULCPMPageFormat.hpp"

#include <PrintCore/PrintCore.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace dm_test;

// Sends the opener's start message against the sample printer and checks the data manager values,
// status codes and cache that result. The fixture installs a factory that builds data managers
// from the sample PPD and counts its runs, so a test can tell a fresh build from a copy. start()
// fills and sends a message and returns an Opener that keeps the context handle, through which the
// values are read back. The cache lives outside the fixture and lasts until the last opener ends,
// so a test has to stop() its contexts before it finishes.
class OpenerStartTest;
// The factory is a plain function with no argument for the fixture, so build() finds the running
// fixture here. It is set before the factory is installed and cleared after the previous one is
// back, so build() does not meet a null pointer.
OpenerStartTest* gFixture = nullptr;

// The update's rule ties at their plainest: a value the loop stores is
// stored as handed, without its links, and no constrained value, filter of
// the single paper and media keywords or paper source reset applies.
class PlainRules final : public CKAVULCDataManagerLinkRules, public CKAVULCDataManagerPaperRanges {
public:
    OSStatus setDataValueAndUpdateLinkedValue(CKAVULCDataManager& dm, CFStringRef choice, CFStringRef keyword) override {
        return dm.setDataValueToDataManager(choice, keyword);
    }
    OSStatus updateLinkedValue(CKAVULCDataManager&, CFStringRef, CFStringRef) override { return kNoErr; }
    OSStatus constrainedValueForKeyword(CKAVULCDataManager&, CFStringRef, cf::Ref<CFStringRef>& value,
                                        cf::Ref<CFDictionaryRef>& linkValues) override {
        // Both results are emptied, not left alone, so a reference the caller reuses cannot pass
        // for a constrained value.
        value = nullptr;
        linkValues = nullptr;
        return kNoErr;
    }
    OSStatus updatePaperAndMediaDataRange(CKAVULCDataManager&, CKAVULCDataRange&, CFStringRef) override { return kNoErr; }
    OSStatus updatePaperSourceDataRangeForQARNOpener(CKAVULCDataManager&) override { return kNoErr; }
};

// The sample's margins of "QARN_4_1" (top, left, bottom, right).
constexpr PMPaperMargins kRearTrayMargins{8.5, 8.5, 14, 8.5};

// A page format whose paper is the PPD page size of that name, or a paper of
// the user's when the name is none.
struct PageFormat {
    // Owned by this object and released in the destructor.
    PMPageFormat pageFormat = nullptr;
    // Failures are recorded with EXPECT because the ASSERT macros return from the function, which
    // a constructor does not allow; construction therefore goes on after a failed call.
    PageFormat(const char* ppdPaperName, const char* paperID, double width, double height,
               const PMPaperMargins& margins = kRearTrayMargins) {
        PMPaper paper = nullptr;
        // Without a PPD name a custom paper is made, and its ID serves as its display name too.
        if (ppdPaperName) {
            EXPECT_EQ(PMPaperCreateWithPPDPaperName(str(ppdPaperName).get(), str(paperID).get(), width, height, &margins,
                                                    &paper), 0);
        } else {
            EXPECT_EQ(PMPaperCreateCustom(nullptr, str(paperID).get(), str(paperID).get(), width, height, &margins,
                                          &paper), 0);
        }
        EXPECT_EQ(PMCreatePageFormatWithPMPaper(&pageFormat, paper), 0);
        // Gives up the reference from the create call; from here on the paper lives only as long
        // as the page format needs it.
        PMRelease(paper);
    }
    ~PageFormat() { PMRelease(pageFormat); }
    // A copy would release the same page format a second time.
    PageFormat(const PageFormat&) = delete;
    PageFormat& operator=(const PageFormat&) = delete;
};

// Owns one print settings object. The setters return the object itself, so that several keys can
// be chained in one statement.
struct PrintSettings {
    PMPrintSettings settings = nullptr;
    PrintSettings() { EXPECT_EQ(PMCreatePrintSettings(&settings), 0); }
    ~PrintSettings() { PMRelease(settings); }
    PrintSettings(const PrintSettings&) = delete;
    PrintSettings& operator=(const PrintSettings&) = delete;
    // Takes any Core Foundation object, which lets a test store a number where a string is
    // expected.
    PrintSettings& set(const char* key, CFTypeRef value) {
        // The last argument leaves the key unlocked.
        EXPECT_EQ(PMPrintSettingsSetValue(settings, str(key).get(), value, false), 0);
        return *this;
    }
    // Needed for plain literals: CFTypeRef is a const void pointer, so without this overload a C
    // string would convert silently and be handed over as if it were a Core Foundation object. The
    // temporary string lives until the inner call returns.
    PrintSettings& set(const char* key, const char* value) { return set(key, str(value).get()); }
};

class OpenerStartTest : public SampleTree {
protected:
    // The server root is redirected before the body runs, so that printerListPath() already names
    // the list in the test's folder when touchPrinterList() asks for it.
    OpenerStartTest() : serverRoot_("CUPS_SERVERROOT", folder_.path() + "/cups") {
        std::filesystem::create_directories(folder_ / "cups");
        touchPrinterList();
        gFixture = this;
        previousFactory_ = CKAVULCDataManagerSystem::setDataManagerFactory(&build);
        // Starts from the production services and replaces only two of them. The replacements are
        // pointers into this fixture, so data managers built with them must not be used after it
        // is gone.
        services_ = CKAVULCDataManagerServices::production();
        services_.localization = &quiet_;
        services_.deviceMembers = &quiet_;
    }
    ~OpenerStartTest() override {
        CKAVULCDataManagerSystem::setDataManagerFactory(previousFactory_);
        gFixture = nullptr;
    }

    // A new modification date for the printer list (created when missing).
    void touchPrinterList() {
        const std::string list = CKAVULCOpenerSystem::printerListPath();
        if (!std::filesystem::exists(list)) write("cups/printers.conf", "# test printers\n");
        // Counts over the whole process, so each touch adds one second more than the last. Two
        // touches in quick succession get about now + 1 s and now + 2 s, which differ even on a
        // file system that keeps whole seconds.
        static int step = 0;
        std::filesystem::last_write_time(list, std::filesystem::file_time_type::clock::now() +
                                                   std::chrono::seconds(++step));
    }
    void removePrinterList() { std::filesystem::remove(CKAVULCOpenerSystem::printerListPath()); }

    // The production ties, captions and device members answered quietly.
    static cf::Ref<CKAVULCDataManager*> build(CKAVULCDataManagerSystem& system) {
        // Counted before the PPD is opened, so a build that fails counts as well.
        ++gFixture->builds_;
        auto ppd = openPPDFor(gFixture->ppdPath(), system);
        if (!ppd) return nullptr;
        auto dataManager = cf::make<CKAVULCDataManager>();
        // Services and rules go in before the PPD, so that they are in place for whatever
        // setPPDFileType() sets up.
        dataManager->setServices(gFixture->services_);
        // One object fills both places, since PlainRules implements the link rules and the paper
        // ranges.
        dataManager->setUpdateRules({&gFixture->rules_, &gFixture->rules_});
        // A data manager whose PPD step failed is dropped here instead of being handed out half
        // set up.
        if (dataManager->setPPDFileType(ppd.get(), &system) != kNoErr) return nullptr;
        return dataManager;
    }

    // A started opener context; the header keeps its handle.
    struct Opener {
        // The send writes the context handle into this header, and sending the same message again
        // addresses the same context.
        CKAVULCOpenerInitializeMessage message{};
        OSStatus status = kNoErr;
        CKAVULCDataManagerSystem* system() const { return cf::as<CKAVULCDataManagerSystem*>(message.header.contextHandle); }
        CKAVULCDataManager* dataManager() const { return system()->dataManager(); }
        // A missing data manager gives a marker text, so a comparison fails readably instead of
        // crashing. The system object itself is not checked, so a context must exist.
        std::string value(const char* keyword) const {
            CKAVULCDataManager* dm = dataManager();
            return dm ? text(dm->dataValueForKeyword(str(keyword).get())) : "<no data manager>";
        }
    };
    // The status is stored, not asserted, so that failing starts can use this too. A null printer
    // ID means the fixture's queue; a test that wants none has to clear the field and send again.
    std::unique_ptr<Opener> start(const PageFormat* pageFormat, const PrintSettings* settings,
                                  CFStringRef printerID = nullptr) {
        auto opener = std::make_unique<Opener>();
        // The size must match the message exactly; BadStartsAnswerMinus50AndCacheNothing shows a
        // smaller one refused.
        opener->message.header.structureSize = sizeof opener->message;
        opener->message.printerID = printerID ? printerID : queue_.get();
        // The message only borrows the page format and print settings, so both must outlive any
        // later send of the same message.
        opener->message.pageFormat = pageFormat ? pageFormat->pageFormat : nullptr;
        opener->message.printSettings = settings ? settings->settings : nullptr;
        opener->status = CKAVULCSendMessage(kCKAVULCOpenerInitializeMessage, &opener->message, nullptr);
        return opener;
    }
    // Ends the context with a message that is just a header; the handle alone says which context
    // is meant.
    static void stop(Opener& opener) {
        CKAVULCMessageHeader stopMessage{};
        stopMessage.structureSize = sizeof stopMessage;
        stopMessage.contextHandle = opener.message.header.contextHandle;
        ASSERT_EQ(CKAVULCSendMessage(kCKAVULCTerminateMessage, &stopMessage, nullptr), 0);
        // Cleared so that the ended context is not reached through this opener again.
        opener.message.header.contextHandle = nullptr;
    }

    cf::Ref<CFStringRef> queue_ = cf::string(kQueueName);
    // Runs of the factory so far. A count that a start leaves unchanged means that its data
    // manager was copied or that none was asked for.
    int builds_ = 0;
    TestServices quiet_;
    PlainRules rules_;
    CKAVULCDataManagerServices services_{};

private:
    ScopedEnvironment serverRoot_;
    CKAVULCDataManagerSystem::DataManagerFactory previousFactory_ = nullptr;
};

// ---- the start -------------------------------------------------------------

TEST_F(OpenerStartTest, TheJobsSettingsAndPaperAreApplied) {
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    // The last key is no option of the PPD; it must be passed over without failing the start.
    settings.set("QARN_PrintQuality", "High").set("QARN_ColorMode", "Mono").set("NoSuchOption", "1");
    auto opener = start(&a4, &settings);
    ASSERT_EQ(opener->status, kNoErr);
    EXPECT_EQ(opener->value("QARN_PrintQuality"), "High");
    EXPECT_EQ(opener->value("QARN_ColorMode"), "Mono");
    EXPECT_EQ(opener->value("PageSize"), "QARN_4_1");
    // Reads "1" only after a start that ran to its end; the failing paper step below leaves it at
    // "0".
    EXPECT_EQ(opener->value("QARN_DoneOpnr"), "1");
    // Two different things: the keyword holds the job's client value, "0" when the settings have
    // none, while clientInfo() is the opener's own kind, 2.
    EXPECT_EQ(opener->value("QARNClientInfo"), "0");
    EXPECT_EQ(opener->dataManager()->clientInfo(), 2);
    EXPECT_EQ(opener->system()->clientInfo(), 2);
    stop(*opener);
}

// One row of settings and the values expected from them; a null setting leaves its key out of the
// print settings.
struct SettingsCase {
    const char* name;
    const char* colorMatching;  // none: no such key
    const char* clientInfo;
    const char* expectedColorMatching;
    const char* expectedClientInfo;
};

class OpenerSettingsTest : public OpenerStartTest, public ::testing::WithParamInterface<SettingsCase> {};

// The matching mode is translated, vendor to "1", application to "2" and anything else to "0",
// while the client value passes through as given, so "3" stays "3".
TEST_P(OpenerSettingsTest, ColourMatchingAndClientValueComeFromThePrintSettings) {
    const SettingsCase& c = GetParam();
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    if (c.colorMatching) settings.set("AP_ColorMatchingMode", c.colorMatching);
    if (c.clientInfo) settings.set("QARNClientInfo", c.clientInfo);
    auto opener = start(&a4, &settings);
    ASSERT_EQ(opener->status, kNoErr);
    EXPECT_EQ(opener->value("QARN_OSColMat"), c.expectedColorMatching);
    EXPECT_EQ(opener->value("QARNClientInfo"), c.expectedClientInfo);
    stop(*opener);
}

// An unknown mode and a missing one both end at "0". The last argument makes each row's name part
// of its test's name.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenerSettingsTest,
    ::testing::Values(SettingsCase{"Vendor", "AP_VendorColorMatching", nullptr, "1", "0"},
                      SettingsCase{"Application", "AP_ApplicationColorMatching", "1", "2", "1"},
                      SettingsCase{"OtherMode", "AP_NoSuchMatching", "3", "0", "3"},
                      SettingsCase{"NoKeys", nullptr, nullptr, "0", "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenerStartTest, AValueOfAnotherKindGivesNoEntry) {
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    // Both keys carry numbers instead of strings. The start ignores them without an error, so the
    // quality stays at its default "Standard" and the matching at "0".
    settings.set("QARN_PrintQuality", cf::number(std::int32_t{2}).get())
        .set("AP_ColorMatchingMode", cf::number(std::int32_t{1}).get());
    auto opener = start(&a4, &settings);
    ASSERT_EQ(opener->status, kNoErr);
    EXPECT_EQ(opener->value("QARN_PrintQuality"), "Standard");
    EXPECT_EQ(opener->value("QARN_OSColMat"), "0");
    stop(*opener);
}

TEST_F(OpenerStartTest, AnOpenedJobStaysOpenedAndAStartRunsAgainOnTheSameDataManager) {
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    auto opener = start(&a4, &settings);
    ASSERT_EQ(opener->status, kNoErr);
    CKAVULCDataManager* first = opener->dataManager();
    // The header still holds the handle of the first start, so this runs in the same context and
    // must not replace its data manager.
    ASSERT_EQ(CKAVULCSendMessage(kCKAVULCOpenerInitializeMessage, &opener->message, nullptr), kNoErr);
    EXPECT_EQ(opener->dataManager(), first);
    EXPECT_EQ(opener->value("QARN_DoneOpnr"), "1");
    stop(*opener);
}

// A paper within a point of its page size keeps the name and ends on that
// size's own rectangles.
TEST_F(OpenerStartTest, APaperWithinAPointOfItsPageSizeKeepsTheName) {
    // Off by 0.6 in width and 0.5 in height from 595 x 842, both less than one point.
    PageFormat nearly("QARN_4_1", "iso-a4", 595.6, 841.5);
    PrintSettings settings;
    auto opener = start(&nearly, &settings);
    ASSERT_EQ(opener->status, kNoErr);
    EXPECT_EQ(opener->value("PageSize"), "QARN_4_1");
    CKAVULCPaperSizeDataManager* paperModel = opener->dataManager()->paperSizeDataManager();
    ASSERT_NE(paperModel, nullptr);
    const PMRect paper = paperModel->paperSize()->standardizedPaperRect();
    // The page size's 595 x 842 must come out, not the 595.6 x 841.5 that was handed in.
    EXPECT_DOUBLE_EQ(paper.right - paper.left, 595);
    EXPECT_DOUBLE_EQ(paper.bottom - paper.top, 842);
    stop(*opener);
}

TEST_F(OpenerStartTest, WithoutPageFormatOrPrintSettingsOnlyTheIdentifierAndKindAreSet) {
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    // The first round leaves out the page format, the second the print settings; either one
    // missing ends the start early but without an error.
    for (int missing = 0; missing < 2; ++missing) {
        auto opener = missing == 0 ? start(nullptr, &settings) : start(&a4, nullptr);
        EXPECT_EQ(opener->status, kNoErr);
        EXPECT_TRUE(cf::equal(opener->system()->printerID(), queue_.get()));
        EXPECT_EQ(opener->system()->clientInfo(), 2);
        stop(*opener);
    }
    EXPECT_EQ(builds_, 0) << "no data manager was asked for";
}

TEST_F(OpenerStartTest, AFailingPaperStepLeavesTheOpenersKind) {
    struct NoPaperModel final : CKAVULCDataManagerPaperModel {
        // Reports success with an empty result, so the set-up passes and the start fails only
        // later, at the paper step, after the print settings were applied.
        OSStatus makePaperSizeDataManager(CKAVULCDataManager&, cf::Ref<CKAVULCPaperSizeDataManager*>&) override {
            return kNoErr;  // set up, but without a paper size data manager
        }
        // Forwarded to the shared model, so that the paper size data manager is the only thing
        // missing.
        OSStatus setupOutputCustomPapers(CKAVULCDataManager& dm, CKAVULCPPDOptionManager* options) override {
            return CKAVULCDataManagerPaperSizeModel::shared().setupOutputCustomPapers(dm, options);
        }
    } noPaperModel;
    // Must be set before the start, because build() hands the services over when the data manager
    // is made.
    services_.paperModel = &noPaperModel;
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    // The client value "1" differs on purpose from the opener's kind, so the "2" expected below
    // shows that the failure put the kind back over the job's value.
    settings.set("QARN_PrintQuality", "High").set("QARNClientInfo", "1");
    auto opener = start(&a4, &settings);
    EXPECT_EQ(opener->status, kParamErr);
    ASSERT_NE(opener->dataManager(), nullptr);
    EXPECT_EQ(opener->dataManager()->clientInfo(), 2);
    EXPECT_EQ(opener->value("QARNClientInfo"), "2");
    EXPECT_EQ(opener->value("QARN_PrintQuality"), "High") << "values applied before the failure stay";
    EXPECT_EQ(opener->value("QARN_DoneOpnr"), "0");
    stop(*opener);
}

TEST_F(OpenerStartTest, BadStartsAnswerMinus50AndCacheNothing) {
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    // A failed start still leaves a context with a handle, which has to be stopped like any other.
    auto unknown = start(&a4, &settings, str("NoSuchQueue").get());
    EXPECT_EQ(unknown->status, kParamErr);
    EXPECT_EQ(unknown->system()->clientInfo(), 2);
    EXPECT_EQ(CKAVULCOpenerSystem::cachedDataManager(str("NoSuchQueue").get()), nullptr);

    // start() would put in the fixture's queue for a null printer, so the context is made first
    // and its message then sent again without one.
    auto noPrinter = start(nullptr, nullptr);
    noPrinter->message.printerID = nullptr;
    noPrinter->message.pageFormat = a4.pageFormat;
    noPrinter->message.printSettings = settings.settings;
    EXPECT_EQ(CKAVULCSendMessage(kCKAVULCOpenerInitializeMessage, &noPrinter->message, nullptr), kParamErr);
    // The queue from the first send must be gone, not kept from before.
    EXPECT_EQ(noPrinter->system()->printerID(), nullptr);
    EXPECT_EQ(CKAVULCOpenerSystem::cachedDataManager(nullptr), nullptr);

    // Another kind of object where a page format belongs.
    auto wrongKind = start(nullptr, &settings);
    // The cast changes only the static type; the object behind it is still a print settings
    // object. Only some error is required, not a particular code.
    wrongKind->message.pageFormat = reinterpret_cast<PMPageFormat>(settings.settings);
    EXPECT_NE(CKAVULCSendMessage(kCKAVULCOpenerInitializeMessage, &wrongKind->message, nullptr), kNoErr);

    Opener wrongSize;
    wrongSize.message.header.structureSize = sizeof wrongSize.message - 8;
    wrongSize.message.printerID = queue_.get();
    EXPECT_EQ(CKAVULCSendMessage(kCKAVULCOpenerInitializeMessage, &wrongSize.message, nullptr), kParamErr);
    // A context may or may not exist after a wrong size. If it does, it must have taken no
    // printer, and it is ended here so that the count below holds either way.
    if (wrongSize.message.header.contextHandle) {
        EXPECT_EQ(wrongSize.system()->printerID(), nullptr);
        stop(wrongSize);
    }
    // The unknown queue, the missing printer and the wrong kind each still have their context.
    EXPECT_EQ(CKAVULCOpenerSystem::dataManagerContextCount(), 3u);
    stop(*unknown);
    stop(*noPrinter);
    stop(*wrongKind);
    EXPECT_EQ(CKAVULCOpenerSystem::dataManagerContextCount(), 0u);
}

// The operations no start runs: the PPD's name of a paper, its display text,
// and every default applied with the neutral client value.
TEST_F(OpenerStartTest, PaperNamesTextsAndTheDefaultsWithoutAJob) {
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    // A 300 x 400 paper without a PPD name, which the PPD answers as "Custom".
    PageFormat users(nullptr, "my-paper", 300, 400);
    PrintSettings settings;
    settings.set("QARN_PrintQuality", "High");
    auto opener = start(&a4, &settings);
    ASSERT_EQ(opener->status, kNoErr);
    CKAVULCDataManager* dm = opener->dataManager();

    auto wrapped = [](const PageFormat& format) {
        auto wrapper = cf::make<CKAVULCPMPageFormat>();
        wrapper->attach(format.pageFormat, true);
        return wrapper;
    };
    EXPECT_EQ(text(CKAVULCOpenerInitialize::ppdPageSize(wrapped(a4).get(), dm)), "QARN_4_1");
    EXPECT_EQ(text(CKAVULCOpenerInitialize::ppdPageSize(wrapped(users).get(), dm)), "Custom");
    EXPECT_EQ(text(CKAVULCOpenerInitialize::ppdPageSize(wrapped(a4).get(), nullptr)), "<none>");
    EXPECT_EQ(text(CKAVULCOpenerInitialize::ppdPageSizeText(str("A3").get(), dm)), "A3");
    EXPECT_EQ(text(CKAVULCOpenerInitialize::ppdPageSizeText(str("NoSuchSize").get(), dm)), "A4 (Rear Tray)")
        << "an unknown name gives the default size's text";
    EXPECT_EQ(text(CKAVULCOpenerInitialize::ppdPageSizeText(str("A3").get(), nullptr)), "<none>");

    // Calls the handler directly on the started context, without sending a message.
    CKAVULCInitialize handler(opener->system(), &opener->message, nullptr);
    ASSERT_EQ(handler.initializeDataManageSystem(), kNoErr);
    // The job's "High" is replaced by the PPD's default.
    EXPECT_EQ(opener->value("QARN_PrintQuality"), "Standard");
    stop(*opener);
}

// ---- the cache ---------------------------------------------------------------

TEST_F(OpenerStartTest, ASecondOpenerOfThePrinterCopiesTheCachedDataManager) {
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    auto first = start(&a4, &settings);
    ASSERT_EQ(first->status, kNoErr);
    CKAVULCDataManager* built = first->dataManager();
    // The first opener uses the cached object itself; only later openers get copies.
    EXPECT_EQ(CKAVULCOpenerSystem::cachedDataManager(queue_.get()), built);

    auto second = start(&a4, &settings);
    ASSERT_EQ(second->status, kNoErr);
    EXPECT_EQ(builds_, 1) << "the second read no PPD";
    ASSERT_NE(second->dataManager(), built);
    // The copy shares the PPD, the plug-in type and the option manager by pointer, which is what
    // saves reading the PPD again.
    EXPECT_EQ(second->dataManager()->ppdFileType(), built->ppdFileType());
    EXPECT_EQ(second->dataManager()->machinePluginType(), built->machinePluginType());
    EXPECT_EQ(second->dataManager()->ppdOptionManager(), built->ppdOptionManager());
    EXPECT_EQ(CKAVULCOpenerSystem::cachedDataManager(queue_.get()), built) << "a copy is never cached";
    EXPECT_EQ(CKAVULCOpenerSystem::dataManagerContextCount(), 2u);

    // Each context's values are its own.
    ASSERT_EQ(second->dataManager()->setDataValueToDataManager(str("Draft").get(), str("QARN_PrintQuality").get()), 0);
    EXPECT_EQ(first->value("QARN_PrintQuality"), "Standard");

    // A print dialog context of the printer never uses the cache.
    cf::Ref<CKAVULCDataManagerSystem*> pde = cf::make<CKAVULCPDESystem>();
    ASSERT_EQ(pde->setPrinterID(queue_.get()), 0);
    ASSERT_EQ(pde->setClientInfo(1), 0);
    ASSERT_NE(pde->dataManager(), nullptr);
    EXPECT_EQ(builds_, 2);
    EXPECT_NE(pde->ppdFileType(), built->ppdFileType());

    // The cache keeps its entry while any opener is left, so the pointer in built stays usable
    // until the second one stops.
    stop(*first);
    EXPECT_EQ(second->value("QARN_PrintQuality"), "Draft") << "the copy outlives its source's context";
    EXPECT_EQ(CKAVULCOpenerSystem::cachedDataManager(queue_.get()), built);
    stop(*second);
    // The print dialog context is still alive here and does not count.
    EXPECT_EQ(CKAVULCOpenerSystem::dataManagerContextCount(), 0u);
    EXPECT_EQ(CKAVULCOpenerSystem::cachedDataManager(queue_.get()), nullptr);

    auto next = start(&a4, &settings);
    ASSERT_EQ(next->status, kNoErr);
    // The three builds are the first opener, the print dialog context and this one.
    EXPECT_EQ(builds_, 3) << "after the last opener the next one builds again";
    stop(*next);
}

TEST_F(OpenerStartTest, AChangedOrMissingPrinterListEmptiesTheCache) {
    PageFormat a4("QARN_4_1", "iso-a4", 595, 842);
    PrintSettings settings;
    auto first = start(&a4, &settings);
    ASSERT_EQ(first->status, kNoErr);
    CKAVULCDataManager* firstBuilt = first->dataManager();

    // The newer date makes the entry stale, so the second start builds again and its data manager
    // takes the first one's place.
    touchPrinterList();
    auto second = start(&a4, &settings);
    ASSERT_EQ(second->status, kNoErr);
    EXPECT_EQ(builds_, 2);
    EXPECT_EQ(CKAVULCOpenerSystem::cachedDataManager(queue_.get()), second->dataManager());

    // A third copies the second's; the first, no longer cached, dies first.
    auto third = start(&a4, &settings);
    ASSERT_EQ(third->status, kNoErr);
    EXPECT_EQ(builds_, 2);
    EXPECT_EQ(third->dataManager()->ppdFileType(), second->dataManager()->ppdFileType());
    // Compared while the first opener is still running, since firstBuilt is a plain pointer that
    // keeps nothing alive.
    EXPECT_NE(third->dataManager()->ppdFileType(), firstBuilt->ppdFileType());
    stop(*first);
    stop(*second);
    EXPECT_EQ(third->value("QARN_DoneOpnr"), "1");
    EXPECT_NE(third->dataManager()->paperSizeDataManager(), nullptr);
    ASSERT_NE(third->dataManager()->paperSizeTable(), nullptr);
    // The copied table must point back to the copy. A pointer left on the second's data manager
    // would tie the third to an object whose opener has already stopped.
    EXPECT_EQ(third->dataManager()->paperSizeTable()->dataManager(), third->dataManager());

    // With no list there is no date to compare, so the fourth and fifth starts both build: 2 + 2 =
    // 4.
    removePrinterList();
    auto fourth = start(&a4, &settings);
    auto fifth = start(&a4, &settings);
    EXPECT_EQ(fourth->status, kNoErr);
    EXPECT_EQ(fifth->status, kNoErr);
    EXPECT_EQ(builds_, 4) << "without the printer list every opener starts empty";
    stop(*third);
    stop(*fourth);
    stop(*fifth);
}

}  // namespace
