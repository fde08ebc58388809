// LoadedLibrary.hpp - the built library as a client sees it: loaded with
// dlopen, reached through its one symbol, and fed structures laid out by
// hand at the offsets of the x86_64 client layout or declared by the public
// header. PrintDialogClient adds what a print dialog host has: the sample
// model's queue on a private scheduler, its driver tree under a temporary
// root, and the queue's PPD opened and marked by the host itself.
#pragma once

#include "include/CoreDataManagerMessages.h"
#include "include/SendMessageToCoreDataManager.h"
#include "tests/harness/PrivateCupsd.hpp"
#include "tests/harness/ScopedLanguages.hpp"
#include "tests/interface/DestructionProbe.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <CoreFoundation/CoreFoundation.h>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cups/ppd.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace client {

constexpr std::uint32_t kReleaseFlag = 0x80000000u;
constexpr std::int32_t kParamErr = -50;

// Header of the x86_64 layout.
constexpr std::size_t kContextHandleOffset = 8;
constexpr std::size_t kOutputFlagOffset = 16;
constexpr std::uint32_t kHeaderSize = 24;
// Start messages: printer identifier, then their arguments.
constexpr std::size_t kPrinterIDOffset = 56;
constexpr std::size_t kFirstArgumentOffset = 64;
constexpr std::size_t kSecondArgumentOffset = 72;
constexpr std::uint32_t kConverterSize = 72;   // 1000, 1002
constexpr std::uint32_t kConverter2Size = 80;  // 1001, 1003

using Strings = std::vector<std::string>;
using Texts = std::map<std::string, std::string>;

inline std::string libraryPath() { return std::string(CDM_BINARY_DIR) + "/" + CDM_LIBRARY_FILE_NAME; }

// One caller-owned structure, larger than any message.
struct Message {
    alignas(8) std::array<std::uint8_t, 256> bytes{};

    explicit Message(std::uint32_t size) { setSize(size); }

    void setSize(std::uint32_t size) { std::memcpy(bytes.data(), &size, sizeof size); }
    const void* pointerAt(std::size_t offset) const {
        const void* p = nullptr;
        std::memcpy(&p, bytes.data() + offset, sizeof p);
        return p;
    }
    void setPointerAt(std::size_t offset, const void* p) { std::memcpy(bytes.data() + offset, &p, sizeof p); }
    const void* handle() const { return pointerAt(kContextHandleOffset); }
    void setHandle(const void* p) { setPointerAt(kContextHandleOffset, p); }
    std::uint8_t flag() const { return bytes[kOutputFlagOffset]; }
    void setFlag(std::uint8_t value) { bytes[kOutputFlagOffset] = value; }
    void* data() { return bytes.data(); }
};

class LoadedLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        handle_ = dlopen(libraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
        send_ = reinterpret_cast<SendMessageToCoreDataManagerFunction>(dlsym(handle_, "SendMessageToCoreDataManager"));
        ASSERT_NE(send_, nullptr) << dlerror();
    }

    static std::int32_t send(std::uint32_t message, Message& structure) {
        return send_(message, structure.data(), nullptr);
    }

    // A live converter context (1002, no language) for `printer`.
    static Message converterContext(CFStringRef printer) {
        Message start(kConverterSize);
        start.setPointerAt(kPrinterIDOffset, printer);
        EXPECT_EQ(send(1002, start), 0);
        EXPECT_NE(start.handle(), nullptr);
        return start;
    }

    // Ends a context the test made; a context already ended is left alone.
    static void stop(Message& context) {
        if (!context.handle()) return;
        Message stopMessage(kHeaderSize);
        stopMessage.setHandle(context.handle());
        ASSERT_EQ(send(2000, stopMessage), 0);
        EXPECT_EQ(stopMessage.handle(), nullptr);
        context.setHandle(nullptr);
    }

    // A message of the public header's struct type, zeroed, with its size
    // and the context handle set.
    template <class Structure>
    static Structure messageFor(const void* context) {
        Structure m{};
        header(m).structureSize = sizeof m;
        header(m).contextHandle = context;
        return m;
    }
    template <class Structure>
    static std::int32_t send(std::uint32_t message, Structure& structure) {
        return send_(message, &structure, nullptr);
    }
    template <class Structure>
    static CKAVULCMessageHeader& header(Structure& m) {
        return *reinterpret_cast<CKAVULCMessageHeader*>(&m);
    }

    // The release half of `message` on its structure: each of `outputs` (the
    // freed fields, NULL skipped) loses exactly one reference. The test holds
    // one of its own meanwhile, so an over-release shows as a count, not a
    // crash; the fields keep their values. (An immortal constant ignores both
    // retain and release and so passes either way.)
    template <class Structure>
    static void releaseOnce(std::uint32_t message, Structure& structure, std::initializer_list<CFTypeRef> outputs) {
        std::vector<std::pair<CFTypeRef, CFIndex>> held;  // object, count before the test's retain
        for (CFTypeRef output : outputs) {
            if (!output) continue;
            held.emplace_back(output, CFGetRetainCount(output));
            CFRetain(output);
        }
        std::array<unsigned char, sizeof(Structure)> before;
        std::memcpy(before.data(), &structure, sizeof structure);
        EXPECT_EQ(send(message | kReleaseFlag, structure), 0);
        EXPECT_EQ(std::memcmp(before.data(), &structure, sizeof structure), 0) << "the fields keep their values";
        for (const auto& [output, count] : held) {
            EXPECT_EQ(CFGetRetainCount(output), count) << "released exactly once";
            CFRelease(output);
        }
    }

    static std::vector<std::string> strings(CFArrayRef array) {
        std::vector<std::string> out;
        for (CFIndex i = 0; array && i < CFArrayGetCount(array); ++i) {
            const CFTypeRef item = CFArrayGetValueAtIndex(array, i);
            out.push_back(cf::is<CFStringRef>(item) ? cf::utf8(static_cast<CFStringRef>(item)) : "<not a string>");
        }
        return out;
    }
    static std::map<std::string, std::string> strings(CFDictionaryRef dictionary) {
        std::map<std::string, std::string> out;
        const CFIndex count = dictionary ? CFDictionaryGetCount(dictionary) : 0;
        std::vector<const void*> keys(static_cast<std::size_t>(count)), values(static_cast<std::size_t>(count));
        if (count > 0) CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const auto text = [](const void* p) {
                return cf::is<CFStringRef>(p) ? cf::utf8(static_cast<CFStringRef>(p)) : std::string("<not a string>");
            };
            out[text(keys[i])] = text(values[i]);
        }
        return out;
    }

    static inline void* handle_ = nullptr;
    static inline SendMessageToCoreDataManagerFunction send_ = nullptr;
};

// Sets (or, with none, unsets) an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value)
        : name_(name), old_(cdmtest::environmentValue(name)) {
        cdmtest::setEnvironmentValue(name, value);
    }
    ~ScopedVariable() { cdmtest::setEnvironmentValue(name_, old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A file's bytes; empty when it cannot be read.
inline std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string samplePPDPath() { return std::string(CDM_SOURCE_DIR) + "/sample/ppd/ZanvoPixelJet770.ppd"; }

// What an option holds: its current value ("<none>" without one) and its
// selectable choices (3500) with that message's status.
struct OptionState {
    std::string value;
    Strings range;
    std::int32_t rangeStatus = 0;
    bool operator==(const OptionState&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const OptionState& state) {
    out << state.value << " [";
    for (const std::string& choice : state.range) out << " " << choice;
    return out << " ] " << state.rangeStatus;
}

// Every option of a libcups record, those of subgroups included.
inline std::vector<ppd_option_t*> recordOptions(ppd_file_t* record) {
    std::vector<ppd_option_t*> options;
    const std::function<void(ppd_group_t*)> walk = [&](ppd_group_t* group) {
        for (int s = 0; s < group->num_subgroups; ++s) walk(&group->subgroups[s]);
        for (int o = 0; o < group->num_options; ++o) options.push_back(&group->options[o]);
    };
    for (int g = 0; record && g < record->num_groups; ++g) walk(&record->groups[g]);
    return options;
}

// The library names the PPD's page keywords in their client form.
inline constexpr std::pair<const char*, const char*> kPageKeywordForms[] = {{"PageSize", "QARN_PageSize"},
                                                                            {"PageRegion", "QARN_PageRegion"}};

inline std::string clientKeyword(const std::string& ppdKeyword) {
    for (const auto& [ppd, client] : kPageKeywordForms)
        if (ppdKeyword == ppd) return client;
    return ppdKeyword;
}

// A print dialog host on the sample model's queue.
class PrintDialogClient : public LoadedLibrary {
protected:
    static constexpr char kQueue[] = "PX770_Client";

    static void SetUpTestSuite() {
        LoadedLibrary::SetUpTestSuite();
        if (!cupsd_) cupsd_ = cdmtest::PrivateCupsd::startWithQueues({{kQueue, samplePPDPath()}}, &skipReason_).release();
    }
    static void TearDownTestSuite() {
        delete cupsd_;
        cupsd_ = nullptr;
    }

    void SetUp() override {
        if (!cupsd_) GTEST_SKIP() << skipReason_;
        root_ = cdmtest::makeTempFolder("cdm-client");
        std::filesystem::copy(std::string(CDM_SOURCE_DIR) + "/sample/root", root_,
                              std::filesystem::copy_options::recursive);
        rootVariable_ = std::make_unique<ScopedVariable>("CDM_ROOT", root_);
        languages_ = std::make_unique<cdmtest::ScopedLanguages>("en");
    }
    void TearDown() override {
        for (Message& context : contexts_) stop(context);
        for (ppd_file_t* record : records_) ppdClose(record);
        rootVariable_.reset();
        languages_.reset();
        if (!root_.empty()) cdmtest::removeTree(root_);
    }

    // The host's record of a PPD file, opened and marked as a print dialog
    // host does; closed by the fixture after the contexts are stopped.
    ppd_file_t* hostRecord(const std::string& path = samplePPDPath()) {
        ppd_file_t* record = ppdOpenFile(path.c_str());
        EXPECT_NE(record, nullptr) << path;
        if (record) {
            ppdMarkDefaults(record);
            records_.push_back(record);
        }
        return record;
    }

    // 1000 on a context (none: a new one), answering its status; the
    // context is stopped by the fixture.
    std::int32_t startPrintDialog(Message& context, ppd_file_t* record, const char* queue = kQueue) {
        CKAVULCPDEInitializeMessage start = messageFor<CKAVULCPDEInitializeMessage>(context.handle());
        const cf::Ref<CFStringRef> printer = cf::string(queue);
        start.printerID = printer.get();
        start.ppdFile = record;
        const std::int32_t status = send(kCKAVULCPDEInitializeMessage, start);
        if (!context.handle() && start.header.contextHandle) {
            context.setHandle(start.header.contextHandle);
            contexts_.push_back(context);
        }
        return status;
    }
    // A started print dialog context on the sample queue, with the host's record.
    const void* printDialogContext() {
        Message context(0);
        EXPECT_EQ(startPrintDialog(context, hostRecord()), 0);
        return context.handle();
    }

    // A job opener's context without a job (its values are the defaults);
    // stopped by the fixture.
    const void* openerContext() {
        auto start = messageFor<CKAVULCOpenerInitializeMessage>(nullptr);
        const cf::Ref<CFStringRef> printer = cf::string(kQueue);
        start.printerID = printer.get();
        EXPECT_EQ(send(kCKAVULCOpenerInitializeMessage, start), 0);
        Message context(0);
        context.setHandle(start.header.contextHandle);
        if (context.handle()) contexts_.push_back(context);
        return context.handle();
    }

    // ---- the value messages, each answering its status ----------------------
    static std::int32_t getData(const void* context, const char* keyword, cf::Ref<CFTypeRef>& value) {
        auto m = messageFor<CKAVULCGetDataMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        const std::int32_t status = send(kCKAVULCGetDataMessage, m);
        value = cf::adopt(m.value);
        return status;
    }
    // The current value as text; "<none>" when 3201 fails.
    static std::string valueOf(const void* context, const char* keyword) {
        cf::Ref<CFTypeRef> value;
        if (getData(context, keyword, value) != 0) return "<none>";
        return cf::is<CFStringRef>(value.get()) ? cf::utf8(static_cast<CFStringRef>(value.get())) : "<not a string>";
    }
    static std::int32_t setData(const void* context, const char* keyword, const char* choice) {
        auto m = messageFor<CKAVULCSetDataMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        const cf::Ref<CFStringRef> c = choice ? cf::string(choice) : nullptr;
        m.keyword = k.get();
        m.value = c.get();
        return send(kCKAVULCSetDataMessage, m);
    }

    // The selectable choices of a keyword (3500); status receives 3500's answer.
    static Strings selectableRange(const void* context, const char* keyword, std::int32_t& status) {
        auto m = messageFor<CKAVULCGetDataRangeMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        m.keyword = k.get();
        status = send(kCKAVULCGetDataRangeMessage, m);
        Strings out = strings(m.range);
        releaseOnce(kCKAVULCGetDataRangeMessage, m, {m.range});
        return out;
    }
    // The same, expected to answer 0.
    static Strings selectable(const void* context, const char* keyword) {
        std::int32_t status = 0;
        Strings out = selectableRange(context, keyword, status);
        EXPECT_EQ(status, 0) << keyword;
        return out;
    }

    // A field value where no object lives: an address in a page mapped with
    // no access, so that any read of it crashes. One page per process.
    static CFTypeRef noObject() {
        static void* const page =
            mmap(nullptr, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(page, MAP_FAILED);
        return page == MAP_FAILED ? nullptr : page;
    }

    // 3100's list of every option, in option order.
    static Strings allOptions(const void* context) {
        constexpr std::int64_t kAllOptionsListKind = 13;
        auto m = messageFor<CKAVULCGetAvailableOptionsMessage>(context);
        m.listKind = kAllOptionsListKind;
        EXPECT_EQ(send(kCKAVULCGetAvailableOptionsMessage, m), 0);
        const Strings out = strings(m.optionList);
        releaseOnce(kCKAVULCGetAvailableOptionsMessage, m, {m.optionList});
        return out;
    }
    static OptionState stateOf(const void* context, const std::string& keyword) {
        OptionState state;
        state.value = valueOf(context, keyword.c_str());
        state.range = selectableRange(context, keyword.c_str(), state.rangeStatus);
        return state;
    }
    // 3200's values, the page keywords also under the PPD's own names;
    // empty when 3200 fails.
    static Texts ppdFormValues(const void* context) {
        auto m = messageFor<CKAVULCGetPrintingDataMessage>(context);
        Texts values;
        if (send(kCKAVULCGetPrintingDataMessage, m) != 0) return values;
        values = strings(m.printingData);
        for (const auto& [ppd, client] : kPageKeywordForms) {
            auto it = values.find(client);
            if (it != values.end()) values[ppd] = it->second;
        }
        send(kCKAVULCGetPrintingDataMessage | kReleaseFlag, m);
        return values;
    }

    // 6000 of one kind (the status may be NULL), answering its status; it
    // never sets the flag, and its release half frees nothing.
    static std::int32_t setPrinterStatus(const void* context, std::int64_t kind, CFTypeRef status) {
        auto m = messageFor<CKAVULCSetPrinterStatusDataMessage>(context);
        m.kind = kind;
        m.printerStatus = static_cast<CFDictionaryRef>(status);
        const std::int32_t answer = send(kCKAVULCSetPrinterStatusDataMessage, m);
        EXPECT_EQ(m.header.outputFlag, 0) << "kind " << kind;
        releaseOnce(kCKAVULCSetPrinterStatusDataMessage, m, {});
        return answer;
    }
    // 3600's caption of an option (choice NULL) or a choice; "<none>" for none.
    static std::string caption(const void* context, const char* keyword, const char* choice) {
        auto m = messageFor<CKAVULCGetLocalizeInfoMessage>(context);
        const cf::Ref<CFStringRef> k = cf::string(keyword);
        const cf::Ref<CFStringRef> c = choice ? cf::string(choice) : nullptr;
        m.keyword = k.get();
        m.choice = c.get();
        EXPECT_EQ(send(kCKAVULCGetLocalizeInfoMessage, m), 0) << keyword;
        const std::string out = m.caption ? cf::utf8(m.caption) : "<none>";
        releaseOnce(kCKAVULCGetLocalizeInfoMessage, m, {m.caption, m.toolHint});
        return out;
    }

    static inline cdmtest::PrivateCupsd* cupsd_ = nullptr;
    static inline std::string skipReason_;
    std::string root_;
    std::unique_ptr<ScopedVariable> rootVariable_;
    std::unique_ptr<cdmtest::ScopedLanguages> languages_;
    std::vector<Message> contexts_;
    std::vector<ppd_file_t*> records_;
};

// A print dialog context started with the host's record before each test.
class StartedPrintDialog : public PrintDialogClient {
protected:
    void SetUp() override {
        PrintDialogClient::SetUp();
        if (IsSkipped()) return;
        context_ = printDialogContext();
        ASSERT_NE(context_, nullptr);
    }

    // A message whose one output is a dictionary of strings: answered
    // (status 0 expected), read and released exactly once.
    template <class Structure, class Field>
    Texts dictionaryOutput(std::uint32_t message, Field Structure::*field) {
        auto m = messageFor<Structure>(context_);
        EXPECT_EQ(send(message, m), 0) << "message " << message;
        const Texts out = strings(m.*field);
        releaseOnce(message, m, {m.*field});
        return out;
    }
    // Every current value (3200).
    Texts printingData() {
        return dictionaryOutput(kCKAVULCGetPrintingDataMessage, &CKAVULCGetPrintingDataMessage::printingData);
    }

    const void* context_ = nullptr;
};

}  // namespace client
