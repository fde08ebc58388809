// The printing-manager wrappers over the stand-in: page formats and papers,
// print settings by key, printers from queues (a test double and a private
// scheduler), sessions and the wrapper's ownership rules.
#include "resources/CKAVULCPMPageFormat.hpp"
#include "resources/CKAVULCPMPaper.hpp"
#include "resources/CKAVULCPMPrintSession.hpp"
#include "resources/CKAVULCPMPrintSettings.hpp"
#include "resources/CKAVULCPMPrinter.hpp"

#include "resources/TestSupport.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using testsupport::ScopedEnvironment;
using testsupport::str;

namespace {

// The arguments follow the field order of PMRect, top, left, bottom, right, so the calls below can
// list the edges as the manager does. The checks are EXPECT rather than ASSERT, so one wrong edge
// does not hide the other three.
void expectRect(const PMRect& r, double top, double left, double bottom, double right) {
    EXPECT_DOUBLE_EQ(r.top, top);
    EXPECT_DOUBLE_EQ(r.left, left);
    EXPECT_DOUBLE_EQ(r.bottom, bottom);
    EXPECT_DOUBLE_EQ(r.right, right);
}

// A page format on a paper of the stand-in, held by a wrapper.
cf::Ref<CKAVULCPMPageFormat*> pageFormatWith(PMPaper paper) {
    // PMCreatePageFormatWithPMPaper hands over a reference the caller must release. The wrapper
    // takes a second one through attach(format, true), so the creation reference is dropped here
    // and the wrapper is left as the holder.
    PMPageFormat format = nullptr;
    EXPECT_EQ(PMCreatePageFormatWithPMPaper(&format, paper), kPMNoError);
    auto wrapper = cf::make<CKAVULCPMPageFormat>();
    wrapper->attach(format, true);
    PMRelease(format);
    return wrapper;
}

// The page rectangle has its origin at the corner of the printable area, and the paper rectangle
// is measured from that same origin, so its top and left are the negated margins. For the 595 by
// 842 sheet with margins 10, 12, 14, 16 the page is 842 - 10 - 14 = 818 high and 595 - 12 - 16 =
// 567 wide, while the paper runs from -10, -12 to 842 - 10 = 832 and 595 - 12 = 583.
TEST(PMPageFormat, AnswersItsRectanglesAndPaper) {
    PMPaperMargins margins{10, 12, 14, 16};
    PMPaper paper = nullptr;
    ASSERT_EQ(PMPaperCreateWithPPDPaperName(CFSTR("A4"), CFSTR("iso-a4"), 595, 842, &margins, &paper), kPMNoError);
    auto format = pageFormatWith(paper);
    // The test gives up its own reference at once, so the rectangles below are answered from what
    // the format itself keeps of the paper.
    PMRelease(paper);

    PMRect rect{};
    ASSERT_EQ(format->unadjustedPageRect(rect), kNoErr);
    expectRect(rect, 0, 0, 842 - 10 - 14, 595 - 12 - 16);
    ASSERT_EQ(format->unadjustedPaperRect(rect), kNoErr);
    expectRect(rect, -10, -12, 832, 583);

    cf::Ref<CKAVULCPMPaper*> wrapped;
    ASSERT_EQ(format->pmPaper(wrapped), kNoErr);
    format = nullptr;  // the paper wrapper holds a reference of its own
    double width = 0, height = 0;
    // The margins come back in a PMRect whose four fields are distances from the paper's edges,
    // not coordinates, which is why 14 and 16 are expected as they were given.
    PMRect paperMargins{};
    ASSERT_EQ(wrapped->width(width), kNoErr);
    ASSERT_EQ(wrapped->height(height), kNoErr);
    ASSERT_EQ(wrapped->margins(paperMargins), kNoErr);
    EXPECT_EQ(width, 595);
    EXPECT_EQ(height, 842);
    expectRect(paperMargins, 10, 12, 14, 16);
    cf::Ref<CFStringRef> id;
    ASSERT_EQ(wrapped->paperID(id), kNoErr);
    EXPECT_EQ(cf::utf8(id.get()), "A4");
}

TEST(PMPageFormat, CustomPaperAnswersTheManagersIdentifier) {
    PMPaperMargins margins{0, 0, 0, 0};
    PMPaper paper = nullptr;
    ASSERT_EQ(PMPaperCreateCustom(nullptr, CFSTR("My Card"), CFSTR("My Card"), 200, 300, &margins, &paper), kPMNoError);
    auto wrapped = cf::make<CKAVULCPMPaper>();
    // With false, attach takes over the creation reference instead of adding one, so this test
    // must not call PMRelease on the paper itself.
    wrapped->attach(paper, false);
    cf::Ref<CFStringRef> id;
    ASSERT_EQ(wrapped->paperID(id), kNoErr);
    EXPECT_EQ(cf::utf8(id.get()), "My Card");
}

// The default page of 824 by 577 is a 842 by 595 sheet with 9 points off each side. Landscape
// swaps the sides and a scale of 50 percent divides lengths by 0.5, so the adjusted page becomes 2
// * 577 high and 2 * 824 wide. The paper's corner moves from -9 to -18, and its far edges are 2 *
// (595 - 9) = 1172 and 2 * (842 - 9) = 1666.
TEST(PMPageFormat, NewDefaultFormatOrientationAndScale) {
    auto format = cf::make<CKAVULCPMPageFormat>();
    ASSERT_EQ(format->createPMPageFormat(), kNoErr);
    PMRect rect{};
    ASSERT_EQ(format->unadjustedPageRect(rect), kNoErr);
    expectRect(rect, 0, 0, 824, 577);
    // Both setters change the format in place. The unadjusted rectangle was read before them, and
    // the adjusted ones after them show both changes combined.
    ASSERT_EQ(format->setOrientation(kPMLandscape, false), kNoErr);
    ASSERT_EQ(format->setScale(50), kNoErr);
    PMOrientation orientation = 0;
    double scale = 0;
    ASSERT_EQ(format->orientation(orientation), kNoErr);
    ASSERT_EQ(format->scale(scale), kNoErr);
    EXPECT_EQ(orientation, kPMLandscape);
    EXPECT_EQ(scale, 50);
    ASSERT_EQ(format->adjustedPageRect(rect), kNoErr);
    expectRect(rect, 0, 0, 2 * 577, 2 * 824);
    ASSERT_EQ(format->adjustedPaperRect(rect), kNoErr);
    expectRect(rect, -18, -18, 2 * 586, 2 * 833);
    // An orientation value of 9 and a scale of zero are refused with the manager's own range
    // error, which the wrapper passes on unchanged rather than turning into kParamErr.
    EXPECT_EQ(format->setOrientation(9, false), kPMValueOutOfRange);
    EXPECT_EQ(format->setScale(0), kPMValueOutOfRange);
}

TEST(PMObject, EmptyWrapperAnswersMinus50WithoutCallingTheManager) {
    auto format = cf::make<CKAVULCPMPageFormat>();
    // The rectangle is filled with recognisable values so that a write to the output shows up. An
    // empty wrapper must answer the error and leave the caller's variable as it was.
    PMRect rect{1, 2, 3, 4};
    EXPECT_EQ(format->unadjustedPageRect(rect), kParamErr);
    expectRect(rect, 1, 2, 3, 4);
    cf::Ref<CKAVULCPMPaper*> paper;
    EXPECT_EQ(format->pmPaper(paper), kParamErr);
    EXPECT_FALSE(paper);
    double width = 0;
    EXPECT_EQ(cf::make<CKAVULCPMPaper>()->width(width), kParamErr);
    cf::Ref<CFStringRef> choice;
    EXPECT_EQ(cf::make<CKAVULCPMPrintSettings>()->choiceForKey(CFSTR("k"), choice), kParamErr);
    EXPECT_EQ(cf::make<CKAVULCPMPrinter>()->sharedClientInfo(choice), kParamErr);
    // Releasing and retaining differ from the queries above: with nothing held there is nothing to
    // do, so both succeed and the wrapper stays invalid.
    EXPECT_EQ(format->releasePMObject(), kNoErr);
    EXPECT_EQ(format->retainPMObject(), kNoErr);
    EXPECT_FALSE(format->isValid());
}

// The retain count is followed through each ownership step. It starts at 1 for the creation
// reference, is 2 while the wrapper holds the object, and must be back at 1 whenever the wrapper
// has let go.
TEST(PMObject, AttachRetainDetachAndRelease) {
    PMPrintSettings settings = nullptr;
    ASSERT_EQ(PMCreatePrintSettings(&settings), kPMNoError);
    {
        auto wrapper = cf::make<CKAVULCPMPrintSettings>();
        wrapper->attach(settings, true);
        EXPECT_EQ(CFGetRetainCount(settings), 2);
        // Attaching the held object again must balance the new reference against the old one: a
        // count of 3 would be a leak, and 1 would leave the wrapper without a reference of its
        // own.
        wrapper->attach(settings, true);  // the same object stays held and valid
        EXPECT_EQ(CFGetRetainCount(settings), 2);
        EXPECT_EQ(wrapper->pmPrintSettings(), settings);
        // detach empties the wrapper without releasing, so the count stays 2 and the wrapper's
        // reference now belongs to the caller. Passing it back with false returns that reference
        // without adding another, and releasePMObject then brings the count to 1.
        PMObject taken = wrapper->detach();
        EXPECT_FALSE(wrapper->isValid());
        EXPECT_EQ(CFGetRetainCount(settings), 2);
        wrapper->attach(taken, false);
        EXPECT_EQ(wrapper->releasePMObject(), kNoErr);
        EXPECT_EQ(CFGetRetainCount(settings), 1);
        // The wrapper is left holding the object at the end of the block, so the count of 1
        // checked afterwards depends on its destructor releasing it.
        wrapper->attach(settings, true);
    }
    EXPECT_EQ(CFGetRetainCount(settings), 1);
    PMRelease(settings);
}

// ---- print settings --------------------------------------------------------------

class PMPrintSettingsValues : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the settings
    // without checking that they exist.
    void SetUp() override { ASSERT_EQ(settings->createPMPrintSettings(), kNoErr); }
    // Values are written through the manager's own call, past the wrapper, so the tests check the
    // wrapper's reading against data it did not convert itself. The final false leaves the entry
    // unlocked. A fatal failure here returns from this helper, not from the test that called it.
    void set(const char* key, CFTypeRef value) {
        ASSERT_EQ(PMPrintSettingsSetValue(settings->pmPrintSettings(), str(key).get(), value, false), kPMNoError);
    }
    // Google Test builds a new fixture object for each test, so each one starts from an empty
    // wrapper and no keys carry over.
    cf::Ref<CKAVULCPMPrintSettings*> settings = cf::make<CKAVULCPMPrintSettings>();
};

TEST_F(PMPrintSettingsValues, ChoicesAreStringsOnly) {
    set("QARN_Quality", CFSTR("High"));
    set("QARNClientInfo", cf::number(std::int32_t{1}).get());
    set("Flag", kCFBooleanTrue);
    // The old content makes the first call prove that success replaces the output. It is then put
    // back, so the failing calls can prove the opposite.
    cf::Ref<CFStringRef> choice = cf::string("kept");
    ASSERT_EQ(settings->choiceForKey(CFSTR("QARN_Quality"), choice), kNoErr);
    EXPECT_EQ(cf::utf8(choice.get()), "High");
    choice = cf::string("kept");
    // A number or a boolean under the key is a wrong kind and gives kParamErr, while an absent key
    // gives kPMKeyNotFound, so callers can tell the two apart. A null key is a parameter error
    // too.
    EXPECT_EQ(settings->choiceForKey(CFSTR("QARNClientInfo"), choice), kParamErr);
    EXPECT_EQ(settings->choiceForKey(CFSTR("Flag"), choice), kParamErr);
    EXPECT_EQ(settings->choiceForKey(CFSTR("Missing"), choice), kPMKeyNotFound);
    EXPECT_EQ(settings->choiceForKey(nullptr, choice), kParamErr);
    EXPECT_EQ(cf::utf8(choice.get()), "kept");
}

// Numbers come back widened: the 32-bit integer as a 64-bit one and the real as a Float64.
// Booleans become numbers 1 and 0. Data, dates and arrays pass through as their own kinds, and
// other kinds are refused.
TEST_F(PMPrintSettingsValues, ValuesConvertByKind) {
    set("Integer", cf::number(std::int32_t{1}).get());
    set("Real", cf::number(2.5).get());
    set("Flag", kCFBooleanTrue);
    set("Off", kCFBooleanFalse);
    set("Bytes", cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>("ab"), 2)).get());
    set("When", cf::adopt(CFDateCreate(nullptr, 1000.0)).get());
    auto list = cf::mutableArray();
    set("List", list.get());
    // A CFSet is a valid Core Foundation object but not a property-list type, which makes it a
    // value the settings can store and the wrapper must reject.
    auto other = cf::adopt(CFSetCreate(nullptr, nullptr, 0, &kCFTypeSetCallBacks));
    set("Other", other.get());

    cf::Ref<CFTypeRef> value;
    ASSERT_EQ(settings->valueForKey(CFSTR("Integer"), value), kNoErr);
    ASSERT_TRUE(cf::is<CFNumberRef>(value.get()));
    EXPECT_EQ(CFNumberGetType(cf::as<CFNumberRef>(value.get())), kCFNumberSInt64Type);
    ASSERT_EQ(settings->valueForKey(CFSTR("Real"), value), kNoErr);
    EXPECT_EQ(CFNumberGetType(cf::as<CFNumberRef>(value.get())), kCFNumberFloat64Type);
    for (const char* key : {"Flag", "Off"}) {
        ASSERT_EQ(settings->valueForKey(str(key).get(), value), kNoErr);
        // Starting at -1 keeps a failed read from passing as the 0 expected for the false value.
        int truth = -1;
        ASSERT_TRUE(cf::is<CFNumberRef>(value.get()));
        CFNumberGetValue(cf::as<CFNumberRef>(value.get()), kCFNumberIntType, &truth);
        EXPECT_EQ(truth, std::strcmp(key, "Flag") == 0 ? 1 : 0);
    }
    ASSERT_EQ(settings->valueForKey(CFSTR("Bytes"), value), kNoErr);
    EXPECT_EQ(CFDataGetLength(cf::as<CFDataRef>(value.get())), 2);
    ASSERT_EQ(settings->valueForKey(CFSTR("When"), value), kNoErr);
    EXPECT_EQ(CFDateGetAbsoluteTime(cf::as<CFDateRef>(value.get())), 1000.0);
    ASSERT_EQ(settings->valueForKey(CFSTR("List"), value), kNoErr);
    // The comparison is by pointer, so the array must come back as the very object that was
    // stored, not as a copy with equal contents.
    EXPECT_EQ(value.get(), static_cast<CFTypeRef>(list.get()));
    EXPECT_EQ(settings->valueForKey(CFSTR("Other"), value), kParamErr);
    EXPECT_EQ(settings->valueForKey(CFSTR("Missing"), value), kPMKeyNotFound);
}

// The range holds the first page and the distance to the last one, not the number of pages: pages
// 1 to 10 give location 1 and length 10 - 1 = 9, so location plus length is the last page.
TEST_F(PMPrintSettingsValues, TypedAccessorsAndPageRange) {
    ASSERT_EQ(PMSetPageRange(settings->pmPrintSettings(), 1, 10), kPMNoError);
    ASSERT_EQ(PMSetCopies(settings->pmPrintSettings(), 3, false), kPMNoError);
    CFRange range{};
    ASSERT_EQ(settings->pageRange(range), kNoErr);
    EXPECT_EQ(range.location, 1);
    EXPECT_EQ(range.length, 9);
    // The two page accessors must agree with the range set above in one call. Duplex and collation
    // were not set, so their answers are the defaults of new settings; collate starts as false
    // here so that true has to come from the call.
    UInt32 copies = 0, first = 0, last = 0, duplex = 0;
    bool collate = false;
    EXPECT_EQ(settings->copies(copies), kNoErr);
    EXPECT_EQ(settings->firstPage(first), kNoErr);
    EXPECT_EQ(settings->lastPage(last), kNoErr);
    EXPECT_EQ(settings->duplex(duplex), kNoErr);
    EXPECT_EQ(settings->collate(collate), kNoErr);
    EXPECT_EQ(copies, 3u);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(last, 10u);
    EXPECT_EQ(duplex, static_cast<UInt32>(kPMDuplexNone));
    EXPECT_TRUE(collate);
}

// ---- printers from a replaceable queue source ---------------------------------------

struct FakeQueues {
    // Facts are found under the same name that is copied into queueName. Tests may change an entry
    // after the lookup is installed, because the lookup reads this map at each call.
    std::map<std::string, PMQueueFacts> queues;
    // Stands in when the lookup is asked for a null name. While it is unset it matches no entry,
    // and that is how the tests get a system without a default printer.
    std::string defaultQueue;

    void add(const char* name, const char* makeAndModel, bool remote) {
        // The facts start zeroed, and snprintf cuts text that is too long and still terminates it,
        // so each field is a valid C string.
        PMQueueFacts facts{};
        std::snprintf(facts.queueName, sizeof facts.queueName, "%s", name);
        std::snprintf(facts.name, sizeof facts.name, "%s on desk", name);
        std::snprintf(facts.makeAndModel, sizeof facts.makeAndModel, "%s", makeAndModel);
        std::snprintf(facts.hostName, sizeof facts.hostName, "%s", remote ? "office-server" : "localhost");
        facts.isRemote = remote;
        queues[name] = facts;
    }
    // The manager takes a plain function pointer, so this is static and the object arrives through
    // context. The facts are copied out on success; on failure the caller's structure is left
    // alone.
    static Boolean lookup(const char* name, PMQueueFacts* facts, void* context) {
        auto* self = static_cast<FakeQueues*>(context);
        auto it = self->queues.find(name ? name : self->defaultQueue);
        if (it == self->queues.end()) return false;
        *facts = it->second;
        return true;
    }
};

class PMPrinterFromQueues : public ::testing::Test {
protected:
    void SetUp() override {
        queues.add("PX770", "Zanvo PixelJet 770 (ink jet)", false);
        queues.add("Shared@office", "Zanvo PixelJet 770", true);
        // The registration holds for the whole process and points into this fixture. TearDown has
        // to remove it before the fixture is destroyed, or later lookups would follow a dangling
        // context.
        PMSetQueueLookup(&FakeQueues::lookup, &queues);
    }
    void TearDown() override { PMSetQueueLookup(nullptr, nullptr); }
    // A new printer is made for each question, so changes a test makes to the queue facts between
    // two calls are seen. The queue must be one the lookup knows.
    std::string shared(const char* queue) {
        auto printer = CKAVULCPMPrinter::initWithPrinterID(str(queue).get());
        cf::Ref<CFStringRef> info;
        EXPECT_EQ(printer->sharedClientInfo(info), kNoErr);
        return cf::utf8(info.get());
    }
    FakeQueues queues;
};

TEST_F(PMPrinterFromQueues, NamesOfAKnownQueue) {
    auto printer = cf::make<CKAVULCPMPrinter>();
    ASSERT_EQ(printer->createPMPrinterWithPrinterID(CFSTR("PX770")), kNoErr);
    cf::Ref<CFStringRef> s;
    ASSERT_EQ(printer->printerID(s), kNoErr);
    EXPECT_EQ(cf::utf8(s.get()), "PX770");
    ASSERT_EQ(printer->printerName(s), kNoErr);
    EXPECT_EQ(cf::utf8(s.get()), "PX770 on desk");
    ASSERT_EQ(printer->makeAndModelName(s), kNoErr);
    EXPECT_EQ(cf::utf8(s.get()), "Zanvo PixelJet 770 (ink jet)");
    // The model name is the make and model without the trailing part in parentheses: "(ink jet)"
    // and the space before it are gone. The second queue has no such part, and its text comes back
    // whole.
    ASSERT_EQ(printer->modelName(s), kNoErr);
    EXPECT_EQ(cf::utf8(s.get()), "Zanvo PixelJet 770");
    ASSERT_EQ(printer->hostName(s), kNoErr);
    EXPECT_EQ(cf::utf8(s.get()), "localhost");
    auto remote = CKAVULCPMPrinter::initWithPrinterID(CFSTR("Shared@office"));
    ASSERT_EQ(remote->modelName(s), kNoErr);
    EXPECT_EQ(cf::utf8(s.get()), "Zanvo PixelJet 770");
}

TEST_F(PMPrinterFromQueues, UnknownQueueGivesNoPrinter) {
    auto printer = cf::make<CKAVULCPMPrinter>();
    EXPECT_EQ(printer->createPMPrinterWithPrinterID(CFSTR("NoSuchQueue")), kParamErr);
    EXPECT_EQ(printer->createPMPrinterWithPrinterID(CFSTR("")), kParamErr);
    EXPECT_EQ(printer->createPMPrinterWithPrinterID(nullptr), kParamErr);
    EXPECT_FALSE(printer->isValid());
    // The factory answers an empty reference for an unknown queue, not a wrapper without a
    // printer, so callers test the reference itself.
    EXPECT_FALSE(CKAVULCPMPrinter::initWithPrinterID(CFSTR("NoSuchQueue")));
}

TEST_F(PMPrinterFromQueues, SharedClientByRemoteFlagOrByTheIdentifier) {
    {
        // From this AppKit version on, the answer follows the queue's remote flag: "0" for the
        // local queue and "1" for the remote one.
        ScopedEnvironment appKit("CDM_APPKIT_VERSION", std::string("949.0"));
        EXPECT_EQ(shared("PX770"), "0");
        EXPECT_EQ(shared("Shared@office"), "1");
    }
    // The flags are now swapped and the version lies just below the limit. The same answers as
    // before show that they come from the identifier, where only one of the two contains "@", and
    // no longer from the flag.
    queues.queues["Shared@office"].isRemote = false;
    queues.queues["PX770"].isRemote = true;
    ScopedEnvironment appKit("CDM_APPKIT_VERSION", std::string("948.9"));
    EXPECT_EQ(shared("PX770"), "0");
    EXPECT_EQ(shared("Shared@office"), "1");
}

TEST_F(PMPrinterFromQueues, SessionPrinters) {
    auto session = cf::make<CKAVULCPMPrintSession>();
    ASSERT_EQ(session->createPMPrintSession(), kNoErr);
    cf::Ref<CKAVULCPMPrinter*> current;
    EXPECT_EQ(session->currentPMPrinter(current), kPMNoDefaultPrinter);
    // The default is given after the session exists and after a first failed question. The session
    // must look it up when asked and must not remember the earlier failure.
    queues.defaultQueue = "PX770";
    ASSERT_EQ(session->currentPMPrinter(current), kNoErr);
    cf::Ref<CFStringRef> id;
    ASSERT_EQ(current->printerID(id), kNoErr);
    EXPECT_EQ(cf::utf8(id.get()), "PX770");
    ASSERT_EQ(session->setCurrentPrinter(CFSTR("Shared@office")), kNoErr);
    // A refused queue must leave the earlier choice in place; the printer taken from the session
    // at the end still has to be "Shared@office".
    EXPECT_EQ(session->setCurrentPrinter(CFSTR("NoSuchQueue")), kParamErr);
    auto format = cf::make<CKAVULCPMPageFormat>();
    ASSERT_EQ(format->createPMPageFormat(), kNoErr);
    // A scale of 25, and 4 copies further down, are values that differ from the defaults, so the
    // return to 100 and 1 shows that the existing object was really reset.
    ASSERT_EQ(format->setScale(25), kNoErr);
    ASSERT_EQ(format->defaultPageFormat(session.get()), kNoErr);
    double scale = 0;
    ASSERT_EQ(format->scale(scale), kNoErr);
    EXPECT_EQ(scale, 100);
    EXPECT_EQ(format->defaultPageFormat(nullptr), kParamErr);
    auto settings = cf::make<CKAVULCPMPrintSettings>();
    ASSERT_EQ(settings->createPMPrintSettings(), kNoErr);
    ASSERT_EQ(PMSetCopies(settings->pmPrintSettings(), 4, false), kPMNoError);
    ASSERT_EQ(settings->defaultPrintSettings(session.get()), kNoErr);
    UInt32 copies = 0;
    ASSERT_EQ(settings->copies(copies), kNoErr);
    EXPECT_EQ(copies, 1u);

    auto fromSession = CKAVULCPMPrinter::initWithPMPrintSession(session.get());
    // Dropping the session before the printer is used proves that the printer wrapper holds a
    // reference of its own.
    session = nullptr;
    ASSERT_TRUE(fromSession);
    ASSERT_EQ(fromSession->printerID(id), kNoErr);
    EXPECT_EQ(cf::utf8(id.get()), "Shared@office");
}

TEST_F(PMPrinterFromQueues, PaperMenuListsCustomPapersAsPaperReferences) {
    PMPaperMargins margins{1, 2, 3, 4};
    PMPaper card = nullptr;
    ASSERT_EQ(PMPaperCreateCustom(nullptr, CFSTR("Card"), CFSTR("Card"), 300, 400, &margins, &card), kPMNoError);
    auto papers = cf::mutableArray();
    CFArrayAppendValue(papers.get(), card);
    // The test lets go of the paper and then of the array, so what the menu lists depends on the
    // references taken by the array and by the manager.
    PMRelease(card);
    PMSetCustomPapersForMenu(papers.get());
    papers = nullptr;

    auto printer = CKAVULCPMPrinter::initWithPrinterID(CFSTR("PX770"));
    auto format = cf::make<CKAVULCPMPageFormat>();
    ASSERT_EQ(format->createPMPageFormat(), kNoErr);
    CFArrayRef list = nullptr;
    ASSERT_EQ(PMPrinterCreatePaperInfoListForMenu(printer->pmPrinter(), format->pmPageFormat(), &list), kPMNoError);
    // The list came from a Create call and is adopted so that it is released. The plain pointer
    // stays usable below as long as this holder lives.
    auto held = cf::adopt(list);
    // The custom papers are global state, so they are cleared before the checks that could end the
    // test early. The list already made must not depend on them.
    PMSetCustomPapersForMenu(nullptr);
    ASSERT_EQ(cf::count(list), 1);
    auto item = cf::at<CFDictionaryRef>(list, 0);
    EXPECT_EQ(cf::utf8(cf::get<CFStringRef>(item, CFSTR("PMPaperInfoMenuItemPaperID"))), "Card");
    auto data = cf::get<CFDataRef>(item, CFSTR("PMPaperInfoMenuItemPaperInfo"));
    ASSERT_EQ(CFDataGetLength(data), static_cast<CFIndex>(sizeof(PMPaper)));
    PMPaper reference = nullptr;
    // The data holds the bytes of the PMPaper pointer itself, not a flattened paper, hence the
    // length check against sizeof(PMPaper). They are copied out because a byte buffer promises no
    // pointer alignment.
    std::memcpy(&reference, CFDataGetBytePtr(data), sizeof reference);
    auto wrapped = cf::make<CKAVULCPMPaper>();
    // Bytes in a CFData carry no ownership, so the wrapper has to retain the paper here; taking it
    // over with false would release a reference nobody gave it.
    wrapped->attach(reference, true);
    double height = 0;
    ASSERT_EQ(wrapped->height(height), kNoErr);
    EXPECT_EQ(height, 400);
}

// ---- printers from a private scheduler -------------------------------------------------

TEST(PMPrinterFromCups, QueueOfAPrivateSchedulerExistsAndAnUnknownOneDoesNot) {
    // The scheduler object must stay in scope until the last check, as the queues are its own. If
    // it cannot be started the test is skipped with the reason, not failed.
    std::string why;
    auto cupsd = cdmtest::PrivateCupsd::startWithQueues(
        {{"Zanvo_PX770", std::string(CDM_SOURCE_DIR) + "/sample/ppd/ZanvoPixelJet770.ppd"}}, &why);
    if (!cupsd) GTEST_SKIP() << why;
    auto printer = cf::make<CKAVULCPMPrinter>();
    ASSERT_EQ(printer->createPMPrinterWithPrinterID(CFSTR("Zanvo_PX770")), kNoErr);
    cf::Ref<CFStringRef> s;
    ASSERT_EQ(printer->printerID(s), kNoErr);
    EXPECT_EQ(cf::utf8(s.get()), "Zanvo_PX770");
    ASSERT_EQ(printer->sharedClientInfo(s), kNoErr);
    EXPECT_EQ(cf::utf8(s.get()), "0");
    ASSERT_EQ(printer->makeAndModelName(s), kNoErr);
    // Only a fragment is compared, since the rest of the text is put together by the scheduler and
    // the printer description. The full text is printed if the fragment is absent.
    EXPECT_NE(cf::utf8(s.get()).find("PixelJet"), std::string::npos) << cf::utf8(s.get());
    EXPECT_EQ(cf::make<CKAVULCPMPrinter>()->createPMPrinterWithPrinterID(CFSTR("No_Such_Queue")), kParamErr);
}

}  // namespace
