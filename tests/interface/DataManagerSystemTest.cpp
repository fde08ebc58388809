// DataManagerSystemTest.cpp - the context's state: the printer identifier
// and the members bound to it, the setters, and the start handlers that
// fill them, driven through the whole call as the entry point runs it.
#include "interface/CKAVULCConverterSystem.hpp"
#include "interface/CKAVULCDataManagerContext.hpp"
#include "interface/CKAVULCInitializeMessages.hpp"
#include "interface/CKAVULCOpenerSystem.hpp"
#include "interface/CKAVULCPDESystem.hpp"
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "resources/CKAVULCDataManagerWrapperBundle.hpp"
#include "resources/CKAVULCKTLSupportFramework.hpp"
#include "tests/harness/PrivateCupsd.hpp"
#include "tests/interface/DestructionProbe.hpp"

#include <PrintCore/PrintCore.h>

#include <gtest/gtest.h>

#include <cups/ppd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

namespace {

// The system object only holds its data manager, so any object stands in
// for one to show whether it is kept or dropped.
CKAVULCDataManager* asDataManager(DestructionProbe* probe) { return static_cast<CKAVULCDataManager*>(static_cast<void*>(probe)); }

// Each test gets a fresh context with no printer set. The members bound to the printer identifier
// are watched from outside, by a probe's destructor flag or by a retain count, since the object
// tells nothing of what it lets go.
class DataManagerSystemTest : public ::testing::Test {
protected:
    // Hands the system a data manager only it holds.
    void giveDataManager(bool* destroyed) {
        // The local reference ends with this function, so the reference taken by setDataManager is
        // the last one. From then on the flag turns true at the moment the system lets the probe
        // go, not at some later release by the test.
        const cf::Ref<DestructionProbe*> probe = cf::make<DestructionProbe>(destroyed);
        // A failed ASSERT leaves only this helper, not the test that called it, and needs the
        // helper to return void.
        ASSERT_EQ(system_->setDataManager(asDataManager(probe.get())), 0);
    }

    // Held through the base class, so the tests reach only what the kinds of context share. The
    // converter kind merely supplies a concrete object.
    cf::Ref<CKAVULCDataManagerSystem*> system_ = cf::make<CKAVULCConverterSystem>();
};

// The data manager is sought on access, so the null answer here also means that none can be built
// while no printer is set.
TEST_F(DataManagerSystemTest, NewObjectIsEmpty) {
    EXPECT_EQ(system_->printerID(), nullptr);
    EXPECT_EQ(system_->inkSet(), nullptr);
    EXPECT_EQ(system_->specifyLanguageCode(), nullptr);
    EXPECT_EQ(system_->dataManager(), nullptr);
    EXPECT_EQ(system_->clientInfo(), 0);
}

// Identifiers are compared by their characters, not by address: a second string object with the
// same text must not cost the context its data manager.
TEST_F(DataManagerSystemTest, EqualPrinterIdentifierKeepsTheMembers) {
    ASSERT_EQ(system_->setPrinterID(cf::string("PX770_queue").get()), 0);
    bool destroyed = false;
    giveDataManager(&destroyed);
    // Kept in a variable, as the address is compared below after the setter has returned.
    const cf::Ref<CFStringRef> sameCharacters = cf::string("PX770_queue");
    EXPECT_EQ(system_->setPrinterID(sameCharacters.get()), 0);
    EXPECT_FALSE(destroyed);
    // A null check is all that may be done with this pointer: it is a probe behind a cast, and
    // calling a data manager method on it would be undefined.
    EXPECT_NE(system_->dataManager(), nullptr);
    EXPECT_EQ(system_->printerID(), sameCharacters.get()) << "the new object replaces the equal one";
}

// Both ways of leaving a printer are covered: a different identifier, and null. In each case the
// probe has to be gone by the time the setter returns.
TEST_F(DataManagerSystemTest, OtherOrNoPrinterIdentifierDropsTheMembers) {
    ASSERT_EQ(system_->setPrinterID(cf::string("PX770_queue").get()), 0);
    bool destroyed = false;
    giveDataManager(&destroyed);
    EXPECT_EQ(system_->setPrinterID(cf::string("Other_queue").get()), 0);
    EXPECT_TRUE(destroyed);
    // This access looks for a data manager again, so null shows both that the old one is gone and
    // that none can be had for this queue.
    EXPECT_EQ(system_->dataManager(), nullptr);

    // The destructor only ever sets the flag to true, so it is reset before the second probe
    // shares it.
    destroyed = false;
    giveDataManager(&destroyed);
    EXPECT_EQ(system_->setPrinterID(nullptr), 0);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(system_->printerID(), nullptr);
}

// Unlike the data manager, this object is not bound to the printer. It has to survive both the
// step from no printer to a first one and the change to another, with the same address throughout.
TEST_F(DataManagerSystemTest, CharacterSetCacheLastsTheWholeContext) {
    CKAVULCAttributeAnalyzeManager* cache = system_->attributeAnalyzeManager();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(system_->attributeAnalyzeManager(), cache);
    ASSERT_EQ(system_->setPrinterID(cf::string("PX770_queue").get()), 0);
    ASSERT_EQ(system_->setPrinterID(cf::string("Other_queue").get()), 0);
    EXPECT_EQ(system_->attributeAnalyzeManager(), cache) << "a new printer keeps the cache";
}

TEST_F(DataManagerSystemTest, BundleWrapperIsMadeOnceAndDroppedWithThePrinter) {
    ASSERT_EQ(system_->setPrinterID(cf::string("PX770_queue").get()), 0);
    CKAVULCDataManagerWrapperBundle* bundle = system_->dataManagerWrapperBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(system_->dataManagerWrapperBundle(), bundle);
    // The test's own reference keeps the wrapper alive after the context drops it. Without it the
    // count could not be read below, because the object would be gone. The count of 2 is the
    // context's reference and this one.
    const cf::Ref<CKAVULCDataManagerWrapperBundle*> held = cf::retain(bundle);
    ASSERT_EQ(CFGetRetainCount(held.cf()), 2);
    ASSERT_EQ(system_->setPrinterID(cf::string("Other_queue").get()), 0);
    EXPECT_EQ(CFGetRetainCount(held.cf()), 1) << "a new printer drops the wrapper";
}

TEST_F(DataManagerSystemTest, MissingSupportFrameworkIsNotRemembered) {
    // An empty root folder holds no framework.
    char folder[] = "/tmp/cdm-interface-XXXXXX";
    // mkdtemp writes the final name over the X characters, which is why the folder name is a
    // writable array and not a pointer to a literal.
    ASSERT_NE(mkdtemp(folder), nullptr);
    const char* previous = std::getenv("CDM_ROOT");
    // Copied before the setenv call, which may invalidate the text that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("CDM_ROOT", folder, 1);
    EXPECT_EQ(system_->kTLSupportFramework(), nullptr);
    EXPECT_EQ(system_->kTLSupportFramework(), nullptr);
    // A variable that was unset must be unset again, not left empty, so that later tests in this
    // process find the environment as it was.
    if (previous) {
        setenv("CDM_ROOT", saved.c_str(), 1);
    } else {
        unsetenv("CDM_ROOT");
    }
    rmdir(folder);
}

// A probe poses as the ink set. The cast holds because the setter only keeps the reference and
// does not read it as a string.
TEST_F(DataManagerSystemTest, SettingTheHeldInkSetAgainKeepsItAlive) {
    bool destroyed = false;
    cf::Ref<DestructionProbe*> probe = cf::make<DestructionProbe>(&destroyed);
    const CFStringRef inkSet = static_cast<CFStringRef>(probe.cf());
    ASSERT_EQ(system_->setInkSet(inkSet), 0);
    // From here the context has the last reference. A setter that released the old value before
    // retaining the new one would destroy the probe on the next line, where both are the same
    // object.
    probe = nullptr;
    EXPECT_EQ(system_->setInkSet(system_->inkSet()), 0);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(system_->setInkSet(nullptr), 0);
    EXPECT_TRUE(destroyed);
}

// ---- start handlers through the whole call ---------------------------------

class StartHandlerTest : public ::testing::Test {
protected:
    // Zeroing the message leaves the context handle null, so the call makes a new context, and
    // leaves every optional field absent. The size must be that of the exact message type, and the
    // printer string is only borrowed, so the caller keeps it alive during the call.
    template <class Message>
    static Message startMessage(CFStringRef printer) {
        Message m{};
        m.header.structureSize = sizeof m;
        m.printerID = printer;
        return m;
    }
    static CKAVULCDataManagerSystem* contextOf(const CKAVULCMessageHeader& header) {
        return cf::as<CKAVULCDataManagerSystem*>(header.contextHandle);
    }
    // Ends the context through a message of its own. The caller's header is const and still holds
    // the old handle afterwards, so neither it nor a pointer from contextOf may be used again.
    static void stop(const CKAVULCMessageHeader& header) {
        CKAVULCMessageHeader stopMessage{};
        stopMessage.structureSize = sizeof stopMessage;
        stopMessage.contextHandle = header.contextHandle;
        ASSERT_EQ(CKAVULCSendMessage(kCKAVULCTerminateMessage, &stopMessage, nullptr), 0);
    }

    cf::Ref<CFStringRef> printer_ = cf::string("PX770_queue");
};

TEST_F(StartHandlerTest, ConverterKeepsTheLanguageAndRetainsTheInkSet) {
    const cf::Ref<CFMutableStringRef> language = cf::mutableString(u"ja");
    const cf::Ref<CFStringRef> inkSet = cf::string("2");
    auto start = startMessage<CKAVULCConverterInitialize2Message>(printer_.get());
    start.language = language.get();
    start.inkSet = inkSet.get();
    ASSERT_EQ(CKAVULCSendMessage(kCKAVULCConverterInitialize2Message, &start, nullptr), 0);

    CKAVULCDataManagerSystem* system = contextOf(start.header);
    ASSERT_NE(system, nullptr);
    // The start message decides the class of the context, and the client number goes with it: 3
    // here, 1 for the print dialog and 2 for the opener in the tests below.
    EXPECT_NE(dynamic_cast<CKAVULCConverterSystem*>(system), nullptr);
    EXPECT_EQ(system->clientInfo(), 3);
    EXPECT_TRUE(cf::equal(system->printerID(), printer_.get()));
    EXPECT_EQ(system->inkSet(), inkSet.get()) << "the ink set itself, not a copy";
    // One reference is the test's and one the context's.
    EXPECT_EQ(CFGetRetainCount(inkSet.get()), 2);
    // The language is a copy: a later change by the client does not reach it.
    CFStringAppendCString(language.get(), "_JP", kCFStringEncodingUTF8);
    // Had the context kept the client's string itself, this would read "ja_JP".
    EXPECT_EQ(cf::utf8(system->specifyLanguageCode()), "ja");

    // No language keeps the requested one; no ink set clears it.
    auto again = startMessage<CKAVULCConverterInitialize2Message>(printer_.get());
    // Passing the handle back makes this start run on the existing context instead of a new one,
    // so the pointer in system stays valid.
    again.header.contextHandle = start.header.contextHandle;
    ASSERT_EQ(CKAVULCSendMessage(kCKAVULCConverterInitialize2Message, &again, nullptr), 0);
    EXPECT_EQ(cf::utf8(system->specifyLanguageCode()), "ja");
    EXPECT_EQ(system->inkSet(), nullptr);
    // Clearing the ink set gave back the context's reference, which leaves the test's alone.
    EXPECT_EQ(CFGetRetainCount(inkSet.get()), 1);
    stop(start.header);
}

TEST_F(StartHandlerTest, WrongSizeSetsNothing) {
    auto start = startMessage<CKAVULCConverterInitializeMessage>(printer_.get());
    // The flag is set beforehand so that its clearing can be seen even though the call is refused.
    start.header.structureSize += 8;
    start.header.outputFlag = 1;
    EXPECT_EQ(CKAVULCSendMessage(kCKAVULCConverterInitializeMessage, &start, nullptr), kParamErr);
    // The context is made before the size is checked, so a refused start still hands out a handle,
    // and the client still has to stop it.
    CKAVULCDataManagerSystem* system = contextOf(start.header);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->printerID(), nullptr);
    EXPECT_EQ(system->clientInfo(), 0);
    EXPECT_EQ(start.header.outputFlag, 0);
    stop(start.header);
}

// With no PPD record and no print settings in the messages, both starts record just the printer
// and the client number. The two contexts live side by side and each is stopped by its own handle.
TEST_F(StartHandlerTest, PrintDialogAndOpenerRecordTheirFactsWithoutHostObjects) {
    auto pde = startMessage<CKAVULCPDEInitializeMessage>(printer_.get());
    ASSERT_EQ(CKAVULCSendMessage(kCKAVULCPDEInitializeMessage, &pde, nullptr), 0);
    ASSERT_NE(dynamic_cast<CKAVULCPDESystem*>(contextOf(pde.header)), nullptr);
    EXPECT_EQ(contextOf(pde.header)->clientInfo(), 1);
    EXPECT_TRUE(cf::equal(contextOf(pde.header)->printerID(), printer_.get()));

    auto opener = startMessage<CKAVULCOpenerInitializeMessage>(printer_.get());
    int pageFormat = 0;
    // The address of a local integer serves as a page format that is present but must never be
    // used as one.
    opener.pageFormat = reinterpret_cast<PMPageFormat>(&pageFormat);  // without print settings nothing more happens
    ASSERT_EQ(CKAVULCSendMessage(kCKAVULCOpenerInitializeMessage, &opener, nullptr), 0);
    ASSERT_NE(dynamic_cast<CKAVULCOpenerSystem*>(contextOf(opener.header)), nullptr);
    EXPECT_EQ(contextOf(opener.header)->clientInfo(), 2);
    stop(pde.header);
    stop(opener.header);
}

// The host's record of the sample PPD without the driver's base path:
// below AppKit 1187.0 the source reads the record itself, and a data manager
// cannot be set up on it.
class PrintDialogRecordTest : public StartHandlerTest {
protected:
    PrintDialogRecordTest() : folder_(cdmtest::makeTempFolder("cdm-start")) {
        std::ifstream in(std::string(CDM_SOURCE_DIR) + "/sample/ppd/ZanvoPixelJet770.ppd", std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string path = folder_ + "/noBasePath.ppd";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before ppdOpenFile reads it.
        std::ofstream(path, std::ios::binary) << std::regex_replace(text, std::regex(R"(\*QARNDriverBasePath:[^\n]*\n)"), "");
        // A constructor cannot use ASSERT, so a failed open stays null here and the test itself
        // checks for it.
        record_ = ppdOpenFile(path.c_str());
        if (record_) ppdMarkDefaults(record_);
        // The optional tells an unset variable from an empty one, so the destructor can put back
        // either state.
        oldAppKit_ = cdmtest::environmentValue("CDM_APPKIT_VERSION");
        cdmtest::setEnvironmentValue("CDM_APPKIT_VERSION", "1186");
    }
    ~PrintDialogRecordTest() override {
        cdmtest::setEnvironmentValue("CDM_APPKIT_VERSION", oldAppKit_);
        if (record_) ppdClose(record_);
        cdmtest::removeTree(folder_);
    }

    std::string folder_;
    // Opened and closed by this fixture. The message only lends it to the context, as a host
    // would.
    ppd_file_t* record_ = nullptr;
    std::optional<std::string> oldAppKit_;
};

// Shows the order inside the start: the printer identifier is set first and the new data manager
// is installed only once its set-up has worked. A failure therefore keeps the old one for an equal
// identifier, but cannot bring it back after a different one.
TEST_F(PrintDialogRecordTest, AFailingSetUpKeepsTheEarlierDataManagerOfTheSamePrinter) {
    ASSERT_NE(record_, nullptr);
    auto pde = startMessage<CKAVULCPDEInitializeMessage>(printer_.get());
    ASSERT_EQ(CKAVULCSendMessage(kCKAVULCPDEInitializeMessage, &pde, nullptr), 0);
    bool destroyed = false;
    {
        const cf::Ref<DestructionProbe*> probe = cf::make<DestructionProbe>(&destroyed);
        ASSERT_EQ(contextOf(pde.header)->setDataManager(asDataManager(probe.get())), 0);
    }
    // The message still carries the handle from the first start, so this one runs on the context
    // that holds the probe.
    pde.ppdFile = record_;
    EXPECT_NE(CKAVULCSendMessage(kCKAVULCPDEInitializeMessage, &pde, nullptr), 0);
    EXPECT_FALSE(destroyed) << "the earlier data manager stays";
    EXPECT_EQ(contextOf(pde.header)->clientInfo(), 1);

    const cf::Ref<CFStringRef> otherPrinter = cf::string("PX770_other");
    pde.printerID = otherPrinter.get();
    EXPECT_NE(CKAVULCSendMessage(kCKAVULCPDEInitializeMessage, &pde, nullptr), 0);
    EXPECT_TRUE(destroyed) << "a new printer identifier drops it first";
    stop(pde.header);
    // The record is still the host's, open and marked.
    ASSERT_NE(ppdFindMarkedChoice(record_, "PageSize"), nullptr);
}

TEST_F(StartHandlerTest, AnOpenerWithoutADataManagerIsRefusedAfterItsKind) {
    // The queue is none the printing system knows: no data manager.
    auto opener = startMessage<CKAVULCOpenerInitializeMessage>(printer_.get());
    PMPageFormat pageFormat = nullptr;
    PMPrintSettings printSettings = nullptr;
    // Real objects are needed here: with both fields present the handler goes on to the data
    // manager, which the opener test above avoids by giving no print settings.
    ASSERT_EQ(PMCreatePageFormat(&pageFormat), 0);
    ASSERT_EQ(PMCreatePrintSettings(&printSettings), 0);
    opener.pageFormat = pageFormat;
    opener.printSettings = printSettings;
    EXPECT_EQ(CKAVULCSendMessage(kCKAVULCOpenerInitializeMessage, &opener, nullptr), kParamErr);
    // The client number and the printer were recorded before the refusal and are not undone by it.
    EXPECT_EQ(contextOf(opener.header)->clientInfo(), 2);
    EXPECT_TRUE(cf::equal(contextOf(opener.header)->printerID(), printer_.get()));
    stop(opener.header);
    PMRelease(pageFormat);
    PMRelease(printSettings);
}

TEST(DataManagerContextTest, StartClassesAndEmptyHandles) {
    CKAVULCDataManagerSystemClass systemClass = nullptr;
    for (std::uint32_t message : {1000u, 1001u, 1002u, 1003u}) {
        EXPECT_EQ(GetDataManagerClass(message, &systemClass), 0);
        EXPECT_NE(systemClass, nullptr);
    }
    // Set back to null so that the check after the two refusals can tell an untouched argument
    // from one that was written.
    systemClass = nullptr;
    EXPECT_EQ(GetDataManagerClass(1004, &systemClass), kParamErr);
    // A start number combined with the release flag is not a start message and is refused like an
    // unknown number.
    EXPECT_EQ(GetDataManagerClass(1000 | kCKAVULCReleaseDataFlag, &systemClass), kParamErr);
    EXPECT_EQ(systemClass, nullptr) << "the out argument is left untouched";

    // A header without a context handle is accepted by both calls: there is nothing to run on and
    // nothing to dispose of, and both answer 0.
    CKAVULCMessageHeader header{};
    EXPECT_EQ(SendMessageToDataManagerCore(3201, &header, nullptr), 0);
    EXPECT_EQ(DisposeDataManagerContext(&header), 0);
    EXPECT_EQ(header.contextHandle, nullptr);
}

}  // namespace
