// PMPrinter.cpp - printers from the printing system's queues, print
// sessions, and the paper menu list.
#include "PMInternal.hpp"

#include <cups/cups.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// Turns facts about print queues into printer objects, keeps a current printer per session and
// builds the paper menu list. Facts come from a replaceable lookup function, CUPS by default:
// lookUpQueue runs it and printerFromFacts makes the object. A session looks up the default
// printer only when it is first asked for one, unless a printer was set before. The lookup and the
// custom papers are process-wide, each behind its own mutex, and callers take a copy or a
// reference under the lock and work outside it.
constexpr char kPrinterTypeOption[] = "printer-type";
constexpr char kPrinterInfoOption[] = "printer-info";
constexpr char kMakeAndModelOption[] = "printer-make-and-model";
constexpr char kPrinterURIOption[] = "printer-uri-supported";
constexpr char kLocalHost[] = "localhost";
constexpr long kRemotePrinterBit = 0x2;

// Menu item keys of the paper list.
constexpr char kItemTypeKey[] = "PMPaperInfoMenuItemType";
constexpr char kItemPaperType[] = "PMPaperInfoType";
constexpr char kItemPaperIDKey[] = "PMPaperInfoMenuItemPaperID";
constexpr char kItemNameKey[] = "PMPaperInfoMenuItemName";
constexpr char kItemPaperInfoKey[] = "PMPaperInfoMenuItemPaperInfo";

void copyText(char (&into)[256], const char* text) {
    // strncpy writes no terminator when the text fills its limit, so 255 bytes are copied at most
    // and the last byte is set by hand. A null text becomes an empty string.
    std::strncpy(into, text ? text : "", sizeof into - 1);
    into[sizeof into - 1] = '\0';
}

// The host part of an "ipp://host:port/path" URI.
std::string hostOf(const char* uri) {
    if (!uri) return {};
    std::string text = uri;
    auto start = text.find("://");
    if (start == std::string::npos) return {};
    start += 3;
    auto end = text.find_first_of(":/", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

Boolean cupsQueueLookup(const char* queueName, PMQueueFacts* facts, void*) {
    // A null queueName asks CUPS for the default destination, which PMSessionGetCurrentPrinter
    // relies on.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queueName, nullptr);
    if (!dest) return false;
    const char* type = cupsGetOption(kPrinterTypeOption, dest->num_options, dest->options);
    const char* info = cupsGetOption(kPrinterInfoOption, dest->num_options, dest->options);
    copyText(facts->queueName, dest->name);
    copyText(facts->name, info && *info ? info : dest->name);
    copyText(facts->makeAndModel, cupsGetOption(kMakeAndModelOption, dest->num_options, dest->options));
    // The option is decimal text holding a bit set: "6" has bit 0x2 and means remote, "4" does
    // not. A missing option counts as local.
    facts->isRemote = type && (std::strtol(type, nullptr, 10) & kRemotePrinterBit) != 0;
    std::string host = facts->isRemote ? hostOf(cupsGetOption(kPrinterURIOption, dest->num_options, dest->options))
                                       : std::string();
    copyText(facts->hostName, host.empty() ? kLocalHost : host.c_str());
    // The option texts belong to dest, so it is freed only after the last of them has been copied
    // into facts.
    cupsFreeDests(1, dest);
    return true;
}

struct QueueSource {
    // The defaults make an empty QueueSource{} the CUPS lookup, which is how PMSetQueueLookup
    // returns to it.
    PMQueueLookup lookup = cupsQueueLookup;
    void* context = nullptr;
};
// Process-wide state, never destroyed.
std::mutex& sourceMutex() {
    // Left on the heap on purpose: no destructor runs at exit, so code that runs late in shutdown
    // still finds a usable mutex.
    static auto* m = new std::mutex;
    return *m;
}
QueueSource& source() {
    static auto* s = new QueueSource;
    return *s;
}

std::mutex& customPapersMutex() {
    static auto* m = new std::mutex;
    return *m;
}
cf::Ref<CFArrayRef>& customPapers() {
    static auto* papers = new cf::Ref<CFArrayRef>;
    return *papers;
}

cf::Ref<CFStringRef> text(const char* s) { return cf::string(s ? s : ""); }

}  // namespace

CFTypeID pm::Printer::kind() {
    static const CFTypeID id = cf::registerTypeID("PMPrinter");
    return id;
}
CFTypeID pm::PrintSession::kind() {
    static const CFTypeID id = cf::registerTypeID("PMPrintSession");
    return id;
}

bool pm::lookUpQueue(const char* queueName, PMQueueFacts& facts) {
    QueueSource s;
    {
        // The lock covers only the copy, so a slow lookup holds up nobody and a lookup function
        // may itself call PMSetQueueLookup. A lookup already under way can outlast its
        // replacement, so its context must stay valid until that call returns.
        std::lock_guard lock(sourceMutex());
        s = source();
    }
    // Callers pass uninitialised facts; clearing them gives fields that a lookup leaves alone a
    // defined empty value, and the tests of queueName[0] depend on that.
    facts = PMQueueFacts{};
    return s.lookup(queueName, &facts, s.context);
}

cf::Ref<pm::Printer*> pm::printerFromFacts(const PMQueueFacts& facts) {
    auto printer = cf::make<pm::Printer>();
    printer->id = text(facts.queueName);
    printer->name = text(facts.name);
    printer->makeAndModel = text(facts.makeAndModel);
    printer->hostName = text(facts.hostName);
    printer->remote = facts.isRemote;
    return printer;
}

void PMSetQueueLookup(PMQueueLookup lookup, void* context) {
    std::lock_guard lock(sourceMutex());
    // A null lookup drops the given context too and restores CUPS.
    source() = lookup ? QueueSource{lookup, context} : QueueSource{};
}

PMPrinter PMPrinterCreateFromPrinterID(CFStringRef printerID) {
    std::string name = cf::utf8(printerID);
    // A NUL inside the ID would end the C string early and find a queue under a shorter name, so
    // such an ID is refused.
    if (name.empty() || name.find('\0') != std::string::npos) return nullptr;
    PMQueueFacts facts;
    if (!pm::lookUpQueue(name.c_str(), facts)) return nullptr;
    // A lookup may succeed without naming the queue; the requested name then serves as the
    // printer's ID.
    if (!facts.queueName[0]) copyText(facts.queueName, name.c_str());
    PMPrinter printer = nullptr;
    pm::handOut(pm::printerFromFacts(facts), &printer);
    return printer;
}

// The string is borrowed from the printer and lasts as long as the printer holds it;
// PMPrinterCopyHostName, in contrast, retains its answer for the caller to release.
CFStringRef PMPrinterGetID(PMPrinter printer) {
    auto* p = pm::object<pm::Printer>(printer);
    return p ? p->id.get() : nullptr;
}

CFStringRef PMPrinterGetName(PMPrinter printer) {
    auto* p = pm::object<pm::Printer>(printer);
    return p ? p->name.get() : nullptr;
}

OSStatus PMPrinterGetMakeAndModelName(PMPrinter printer, CFStringRef* makeAndModel) {
    auto* p = pm::object<pm::Printer>(printer);
    if (!p || !makeAndModel) return kPMInvalidParameter;
    *makeAndModel = p->makeAndModel.get();
    return kPMNoError;
}

OSStatus PMPrinterCopyHostName(PMPrinter printer, CFStringRef* hostName) {
    auto* p = pm::object<pm::Printer>(printer);
    if (!p || !hostName) return kPMInvalidParameter;
    *hostName = static_cast<CFStringRef>(CFRetain(p->hostName.get()));
    return kPMNoError;
}

OSStatus PMPrinterIsRemote(PMPrinter printer, Boolean* isRemote) {
    auto* p = pm::object<pm::Printer>(printer);
    if (!p || !isRemote) return kPMInvalidParameter;
    *isRemote = p->remote;
    return kPMNoError;
}

void PMSetCustomPapersForMenu(CFArrayRef papers) {
    std::lock_guard lock(customPapersMutex());
    customPapers() = cf::retain(papers);
}

// PMPrinterCreatePaperInfoListForMenu - one paper item per custom paper;
// the item's data holds one paper reference that lives as long as the list.
OSStatus PMPrinterCreatePaperInfoListForMenu(PMPrinter printer, PMPageFormat pageFormat, CFArrayRef* paperList) {
    // The printer and page format are only validated; neither affects which papers are listed.
    if (!pm::object<pm::Printer>(printer) || !pm::object<pm::PageFormat>(pageFormat) || !paperList)
        return kPMInvalidParameter;
    cf::Ref<CFArrayRef> papers;
    {
        std::lock_guard lock(customPapersMutex());
        // A reference of its own keeps the array alive through the loop even if
        // PMSetCustomPapersForMenu replaces it meanwhile.
        papers = customPapers();
    }
    auto list = cf::mutableArray();
    // The data holds no reference: a listed paper stays for the process's life.
    static auto* keptPapers = new cf::Ref<CFMutableArrayRef>(cf::mutableArray());
    for (CFTypeRef value : cf::items(papers.get())) {
        auto* paper = pm::object<pm::Paper>(value);
        // Entries that are not papers are skipped, so the list can be shorter than the array, or
        // empty with kPMNoError.
        if (!paper) continue;
        // A paper already kept is not added again when the menu is built repeatedly.
        if (!CFArrayContainsValue(keptPapers->get(), CFRangeMake(0, cf::count(keptPapers->get())), value))
            CFArrayAppendValue(keptPapers->get(), value);
        const void* reference = value;
        // The data contains the bytes of the pointer itself, 8 on a 64-bit system, not the
        // contents of the paper; hence the address of the local variable.
        auto data = cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(&reference), sizeof reference));
        auto item = cf::mutableDictionary();
        CFDictionarySetValue(item.get(), cf::string(kItemTypeKey).get(), cf::string(kItemPaperType).get());
        CFDictionarySetValue(item.get(), cf::string(kItemPaperIDKey).get(), paper->id.get());
        CFDictionarySetValue(item.get(), cf::string(kItemNameKey).get(), paper->name.get());
        CFDictionarySetValue(item.get(), cf::string(kItemPaperInfoKey).get(), data.get());
        CFArrayAppendValue(list.get(), item.get());
    }
    *paperList = list.detach();
    return kPMNoError;
}

OSStatus PMCreateSession(PMPrintSession* session) {
    if (!session) return kPMInvalidParameter;
    return pm::handOut(cf::make<pm::PrintSession>(), session);
}

OSStatus PMSessionGetCurrentPrinter(PMPrintSession session, PMPrinter* printer) {
    auto* s = pm::object<pm::PrintSession>(session);
    if (!s || !printer) return kPMInvalidPrintSession;
    // The default printer is looked up once and then kept, so a later change of the system default
    // does not reach this session. A failed lookup stores nothing, and the next call tries again.
    if (!s->current) {
        PMQueueFacts facts;
        // Success without a queue name counts as no default, since there is no requested name to
        // fall back on here.
        if (!pm::lookUpQueue(nullptr, facts) || !facts.queueName[0]) return kPMNoDefaultPrinter;
        s->current = pm::printerFromFacts(facts);
    }
    *printer = reinterpret_cast<PMPrinter>(const_cast<void*>(s->current->asCF()));
    return kPMNoError;
}

OSStatus PMSessionSetCurrentPMPrinter(PMPrintSession session, PMPrinter printer) {
    auto* s = pm::object<pm::PrintSession>(session);
    auto* p = pm::object<pm::Printer>(printer);
    if (!s) return kPMInvalidPrintSession;
    if (!p) return kPMInvalidPrinter;
    // The session holds its own reference. Replacing the printer drops the old one, so a pointer
    // borrowed earlier from PMSessionGetCurrentPrinter may no longer be valid.
    s->current = cf::retain(p);
    return kPMNoError;
}

OSStatus PMSessionDefaultPageFormat(PMPrintSession session, PMPageFormat pageFormat) {
    auto* s = pm::object<pm::PrintSession>(session);
    auto* f = pm::object<pm::PageFormat>(pageFormat);
    if (!s) return kPMInvalidPrintSession;
    if (!f) return kPMInvalidPageFormat;
    PMPageFormat fresh = nullptr;
    // A temporary format supplies the default paper, so that choice stays in PMCreatePageFormat
    // alone. The caller's object is then reset in place, and its handle stays the same.
    OSStatus status = PMCreatePageFormat(&fresh);
    if (status != kPMNoError) return status;
    f->paper = pm::object<pm::PageFormat>(fresh)->paper;
    f->orientation = kPMPortrait;
    f->orientationLocked = false;
    f->scale = 100.0;
    // Released only after its paper has been taken over above.
    PMRelease(fresh);
    return kPMNoError;
}

OSStatus PMSessionDefaultPrintSettings(PMPrintSession session, PMPrintSettings settings) {
    auto* s = pm::object<pm::PrintSession>(session);
    auto* p = pm::object<pm::PrintSettings>(settings);
    if (!s) return kPMInvalidPrintSession;
    if (!p) return kPMInvalidPrintSettings;
    // An empty dictionary is the default state: the getters then answer 1 copy, collated, from
    // page 1 to kPMPrintAllPages. Values stored under other keys go too.
    CFDictionaryRemoveAllValues(p->values.get());
    return kPMNoError;
}
