// ClientMessages.cpp - the library as its clients meet it: every figure is
// taken through the one exported function, on a private scheduler whose
// queues are the sample model and the largest real public PPD with the
// sample's driver facts appended (CDM_BENCH_PPD names another file).
// - the print dialog start (1000) with the host's record, and the whole
//   host path with the scheduler's fetch, beside libcups' read of the file
//   and the fetch and read that the start's twin repeats;
// - one set-value (3401) on the real PPD's option with the most
//   constraints, alternating two choices, beside libcups' mark and conflict
//   resolution of the same choices;
// - the opener start that copies a cached data manager beside a full one;
// - the per-message cost of 3200, 3201, 3402, 3500 and 3600;
// - the heap one live context holds (mallinfo2) beside libcups' record, and
//   the heap's growth over 10,000 set-values.
#include "include/CoreDataManagerMessages.h"
#include "include/SendMessageToCoreDataManager.h"
#include "tests/harness/PrivateCupsd.hpp"

#include "tests/harness/RealPPDs.hpp"
#include "tests/harness/SampleDriverFacts.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>
#include <PrintCore/PrintCore.h>
#include <benchmark/benchmark.h>

// libcups marks its PPD calls deprecated; the host measured here uses them.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char kSampleQueue[] = "PX770_Bench";
constexpr char kRealQueue[] = "Real_Bench";
constexpr long kLeakSetValues = 10000;

// CDM_BENCH_SET_VALUES replaces the number of set-values of the heap's
// growth (a short run takes fewer).
long leakSetValues() {
    const char* value = std::getenv("CDM_BENCH_SET_VALUES");
    const long n = value ? std::atol(value) : 0;
    return n > 0 ? n : kLeakSetValues;
}

// What every benchmark shares, made once: the driver tree under a temporary
// CDM_ROOT, the real PPD with the facts, and the scheduler with both queues.
class Session {
public:
    static Session& shared() {
        static Session session;
        return session;
    }
    bool ready() const { return cupsd_ != nullptr; }
    const std::string& why() const { return why_; }
    const std::string& samplePPD() const { return samplePPD_; }
    // The real PPD with the facts; empty when there is none.
    std::string realPPD() const { return facts_ ? facts_->path() : std::string(); }
    const std::string& realSource() const { return realSource_; }

    ~Session() {
        cupsd_.reset();
        if (!root_.empty()) cdmtest::removeTree(root_);
    }

private:
    Session() : samplePPD_(std::string(CDM_SOURCE_DIR) + "/sample/ppd/ZanvoPixelJet770.ppd") {
        root_ = cdmtest::makeTempFolder("cdm-bench-client");
        fs::copy(std::string(CDM_SOURCE_DIR) + "/sample/root", root_, fs::copy_options::recursive);
        ::setenv("CDM_ROOT", root_.c_str(), 1);
        if (!std::getenv("CDM_LANGUAGES")) ::setenv("CDM_LANGUAGES", "en", 1);
        const char* chosen = std::getenv("CDM_BENCH_PPD");
        if (chosen && *chosen) {
            realSource_ = chosen;
        } else {
            const cdmtest::RealPPDs real;
            realSource_ = cdmtest::largestPPD(real.files());
            if (!realSource_.empty()) {
                // The extraction's folder goes with `real`: keep a copy.
                const std::string kept = root_ + "/" + fs::path(realSource_).filename().string();
                fs::copy_file(realSource_, kept);
                realSource_ = kept;
            }
        }
        if (!realSource_.empty()) facts_ = std::make_unique<cdmtest::FactsPPD>(realSource_);
        std::vector<cdmtest::PrivateCupsd::Queue> queues{{kSampleQueue, samplePPD_}};
        if (facts_) queues.push_back({kRealQueue, facts_->path()});
        cupsd_ = cdmtest::PrivateCupsd::startWithQueues(queues, &why_);
    }

    std::string samplePPD_, root_, realSource_, why_;
    std::unique_ptr<cdmtest::FactsPPD> facts_;
    std::unique_ptr<cdmtest::PrivateCupsd> cupsd_;
};

// Skips the benchmark unless the session and (for the real queue) the real
// PPD are there.
bool prepared(benchmark::State& state, bool real) {
    Session& session = Session::shared();
    if (!session.ready()) {
        state.SkipWithError(("no private scheduler: " + session.why()).c_str());
        return false;
    }
    if (real && session.realPPD().empty()) {
        state.SkipWithError("no real PPDs: install openprinting-ppds (scripts/setup.sh) or set CDM_BENCH_PPD");
        return false;
    }
    return true;
}
const char* queueOf(bool real) { return real ? kRealQueue : kSampleQueue; }
std::string ppdOf(bool real) { return real ? Session::shared().realPPD() : Session::shared().samplePPD(); }

template <class Structure>
Structure messageFor(const void* context) {
    Structure m{};
    std::memset(&m, 0, sizeof m);
    reinterpret_cast<CKAVULCMessageHeader*>(&m)->structureSize = sizeof m;
    reinterpret_cast<CKAVULCMessageHeader*>(&m)->contextHandle = context;
    return m;
}
template <class Structure>
std::int32_t send(std::uint32_t message, Structure& m) {
    return SendMessageToCoreDataManager(message, &m, nullptr);
}
template <class Structure>
void release(std::uint32_t message, Structure& m) {
    SendMessageToCoreDataManager(message | kCKAVULCReleaseDataFlag, &m, nullptr);
}

// The host's record of a file, opened and marked; closed with the object.
class HostRecord {
public:
    explicit HostRecord(const std::string& path) : record_(ppdOpenFile(path.c_str())) {
        if (record_) ppdMarkDefaults(record_);
    }
    ~HostRecord() {
        if (record_) ppdClose(record_);
    }
    HostRecord(const HostRecord&) = delete;
    HostRecord& operator=(const HostRecord&) = delete;
    ppd_file_t* get() const { return record_; }

private:
    ppd_file_t* record_;
};

void stopContext(const void* context) {
    auto m = messageFor<CKAVULCMessageHeader>(context);
    send(kCKAVULCTerminateMessage, m);
}

// 1000 on a new context; none when it fails.
const void* startPrintDialog(const char* queue, ppd_file_t* record) {
    auto m = messageFor<CKAVULCPDEInitializeMessage>(nullptr);
    const cf::Ref<CFStringRef> printer = cf::string(queue);
    m.printerID = printer.get();
    m.ppdFile = record;
    if (send(kCKAVULCPDEInitializeMessage, m) != 0) {
        if (m.header.contextHandle) stopContext(m.header.contextHandle);
        return nullptr;
    }
    return m.header.contextHandle;
}

std::int32_t setValue(const void* context, CFStringRef keyword, CFStringRef choice) {
    auto m = messageFor<CKAVULCSetDataMessage>(context);
    m.keyword = keyword;
    m.value = choice;
    return send(kCKAVULCSetDataMessage, m);
}
std::string valueOf(const void* context, CFStringRef keyword) {
    auto m = messageFor<CKAVULCGetDataMessage>(context);
    m.keyword = keyword;
    std::string text = "<none>";
    if (send(kCKAVULCGetDataMessage, m) == 0 && m.value && CFGetTypeID(m.value) == CFStringGetTypeID())
        text = cf::utf8(static_cast<CFStringRef>(m.value));
    release(kCKAVULCGetDataMessage, m);
    return text;
}

CFIndex countOf(CFArrayRef array) { return CFArrayGetCount(array); }
CFIndex countOf(CFDictionaryRef dictionary) { return CFDictionaryGetCount(dictionary); }

// One answer of a message whose output is a container, released: the
// container's count, or -1 when the message fails.
template <class Structure, class Field>
CFIndex answeredCount(const void* context, std::uint32_t message, Field Structure::*field) {
    auto m = messageFor<Structure>(context);
    if (send(message, m) != 0) return -1;
    const CFIndex count = countOf(m.*field);
    release(message, m);
    return count;
}

// ---- the start ---------------------------------------------------------------

// Times `start` (a context, none when it fails); each context is stopped
// untimed.
template <class Start>
void timedStarts(benchmark::State& state, const Start& start, const char* failure) {
    for (auto _ : state) {
        const void* context = start();
        state.PauseTiming();
        if (!context) {
            state.SkipWithError(failure);
            break;
        }
        stopContext(context);
        state.ResumeTiming();
    }
}

void BM_Start_HostRecord(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    if (!prepared(state, real)) return;
    const HostRecord record(ppdOf(real));
    timedStarts(state, [&] { return startPrintDialog(queueOf(real), record.get()); }, "1000 fails");
}

// The host's whole path: the scheduler's copy of the queue's PPD, read,
// marked, then the start.
void BM_Start_FetchOpenMarkStart(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    if (!prepared(state, real)) return;
    for (auto _ : state) {
        const char* copy = cupsGetPPD(queueOf(real));
        const std::string path = copy ? copy : "";
        ppd_file_t* record = copy ? ppdOpenFile(copy) : nullptr;
        if (record) ppdMarkDefaults(record);
        const void* context = record ? startPrintDialog(queueOf(real), record) : nullptr;
        state.PauseTiming();
        if (!context) {
            state.SkipWithError("the fetch, the read or 1000 fails");
        } else {
            stopContext(context);
        }
        if (record) ppdClose(record);
        if (!path.empty()) ::unlink(path.c_str());
        state.ResumeTiming();
        if (!context) break;
    }
}

void BM_LibcupsOpen(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    if (!prepared(state, real)) return;
    for (auto _ : state) {
        ppd_file_t* record = ppdOpenFile(ppdOf(real).c_str());
        benchmark::DoNotOptimize(record);
        if (record) ppdClose(record);
    }
}

// What the start's twin costs on top: the scheduler's copy and its read.
void BM_TwinFetchAndOpen(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    if (!prepared(state, real)) return;
    for (auto _ : state) {
        const char* copy = cupsGetPPD(queueOf(real));
        ppd_file_t* record = copy ? ppdOpenFile(copy) : nullptr;
        benchmark::DoNotOptimize(record);
        if (record) ppdClose(record);
        if (copy) ::unlink(copy);
    }
}

BENCHMARK(BM_Start_HostRecord)->ArgName("real")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Start_FetchOpenMarkStart)->ArgName("real")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibcupsOpen)->ArgName("real")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwinFetchAndOpen)->ArgName("real")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- one set-value -------------------------------------------------------------

// The real PPD's option with the most UIConstraints lines for which two of
// its choices can be set in turn through 3401 on a live context; none when
// no option qualifies.
struct Alternation {
    std::string option, first, second;
};
const Alternation& alternation(const void* context, ppd_file_t* record) {
    static const Alternation chosen = [&] {
        std::map<std::string, int> constraints;
        for (int i = 0; i < record->num_consts; ++i) {
            ++constraints[record->consts[i].option1];
            ++constraints[record->consts[i].option2];
        }
        std::vector<std::pair<int, std::string>> ranked;
        for (const auto& [option, count] : constraints) ranked.emplace_back(-count, option);
        std::sort(ranked.begin(), ranked.end());
        for (const auto& [count, keyword] : ranked) {
            ppd_option_t* option = ppdFindOption(record, keyword.c_str());
            if (!option || option->num_choices < 2) continue;
            const cf::Ref<CFStringRef> k = cf::string(keyword.c_str());
            for (int a = 0; a + 1 < option->num_choices; ++a) {
                const char* first = option->choices[a].choice;
                const char* second = option->choices[a + 1].choice;
                if (setValue(context, k.get(), cf::string(first).get()) != 0 || valueOf(context, k.get()) != first)
                    continue;
                if (setValue(context, k.get(), cf::string(second).get()) == 0 && valueOf(context, k.get()) == second) {
                    std::fprintf(stderr, "set-value on %s (%d constraints): %s / %s\n", keyword.c_str(), -count,
                                 first, second);
                    return Alternation{keyword, first, second};
                }
            }
        }
        return Alternation{};
    }();
    return chosen;
}

// A print dialog context on the real queue and the option to alternate; none
// (the benchmark skipped) when either is missing.
const void* alternatingContext(benchmark::State& state, const HostRecord& record, Alternation& choices) {
    const void* context = startPrintDialog(kRealQueue, record.get());
    if (!context) {
        state.SkipWithError("1000 fails");
        return nullptr;
    }
    choices = alternation(context, record.get());
    if (choices.option.empty()) {
        state.SkipWithError("no option takes two choices in turn");
        stopContext(context);
        return nullptr;
    }
    return context;
}

void BM_SetValue_3401(benchmark::State& state) {
    if (!prepared(state, true)) return;
    const HostRecord record(ppdOf(true));
    Alternation choices;
    const void* context = alternatingContext(state, record, choices);
    if (!context) return;
    const cf::Ref<CFStringRef> keyword = cf::string(choices.option.c_str());
    const cf::Ref<CFStringRef> values[2] = {cf::string(choices.first.c_str()), cf::string(choices.second.c_str())};
    int turn = 0;
    for (auto _ : state) {
        if (setValue(context, keyword.get(), values[turn].get()) != 0) {
            state.SkipWithError("3401 fails");
            break;
        }
        turn ^= 1;
    }
    stopContext(context);
}

void BM_LibcupsMarkAndResolve(benchmark::State& state) {
    if (!prepared(state, true)) return;
    const HostRecord record(ppdOf(true));
    Alternation choices;
    const void* context = alternatingContext(state, record, choices);
    if (!context) return;
    stopContext(context);
    const char* values[2] = {choices.first.c_str(), choices.second.c_str()};
    int turn = 0;
    for (auto _ : state) {
        ppdMarkOption(record.get(), choices.option.c_str(), values[turn]);
        int count = 0;
        cups_option_t* options = nullptr;
        benchmark::DoNotOptimize(
            cupsResolveConflicts(record.get(), choices.option.c_str(), values[turn], &count, &options));
        cupsFreeOptions(count, options);
        turn ^= 1;
    }
}

BENCHMARK(BM_SetValue_3401)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LibcupsMarkAndResolve)->Unit(benchmark::kMicrosecond);

// ---- the opener's copy ---------------------------------------------------------

// An opener's job: the sample's A4 and print settings of no note.
class OpenerJob {
public:
    OpenerJob() {
        const PMPaperMargins margins{8.5, 8.5, 14, 8.5};
        PMPaper paper = nullptr;
        PMPaperCreateWithPPDPaperName(cf::string("QARN_4_1").get(), cf::string("iso-a4").get(), 595, 842, &margins,
                                      &paper);
        PMCreatePageFormatWithPMPaper(&pageFormat_, paper);
        PMRelease(paper);
        PMCreatePrintSettings(&settings_);
    }
    ~OpenerJob() {
        PMRelease(pageFormat_);
        PMRelease(settings_);
    }
    OpenerJob(const OpenerJob&) = delete;
    OpenerJob& operator=(const OpenerJob&) = delete;

    const void* start(const char* queue) const {
        auto m = messageFor<CKAVULCOpenerInitializeMessage>(nullptr);
        const cf::Ref<CFStringRef> printer = cf::string(queue);
        m.printerID = printer.get();
        m.pageFormat = pageFormat_;
        m.printSettings = settings_;
        const std::int32_t status = send(kCKAVULCOpenerInitializeMessage, m);
        if (status != 0 && m.header.contextHandle) {
            stopContext(m.header.contextHandle);
            return nullptr;
        }
        return m.header.contextHandle;
    }

private:
    PMPageFormat pageFormat_ = nullptr;
    PMPrintSettings settings_ = nullptr;
};

// An opener start: with no other opener of the queue alive the cache is
// empty and the start builds its data manager (full); while a first opener
// lives, the second one's data manager is a copy of the cached one.
void openerStart(benchmark::State& state, bool copied) {
    const bool real = state.range(0) != 0;
    if (!prepared(state, real)) return;
    const OpenerJob job;
    const void* first = copied ? job.start(queueOf(real)) : nullptr;
    if (copied && !first) {
        state.SkipWithError("1001 fails");
        return;
    }
    timedStarts(state, [&] { return job.start(queueOf(real)); }, "1001 fails");
    if (first) stopContext(first);
}
void BM_OpenerFullStart(benchmark::State& state) { openerStart(state, false); }
void BM_OpenerCopiedStart(benchmark::State& state) { openerStart(state, true); }
BENCHMARK(BM_OpenerFullStart)->ArgName("real")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenerCopiedStart)->ArgName("real")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- per message ---------------------------------------------------------------

// A live print dialog context for the whole benchmark.
class LiveContext {
public:
    explicit LiveContext(bool real) : record_(ppdOf(real)), context_(startPrintDialog(queueOf(real), record_.get())) {}
    ~LiveContext() {
        if (context_) stopContext(context_);
    }
    LiveContext(const LiveContext&) = delete;
    LiveContext& operator=(const LiveContext&) = delete;
    const void* get() const { return context_; }

private:
    HostRecord record_;
    const void* context_;
};

void BM_Message_3200(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    if (!prepared(state, real)) return;
    const LiveContext context(real);
    CFIndex count = 0;
    for (auto _ : state) {
        count = answeredCount(context.get(), kCKAVULCGetPrintingDataMessage, &CKAVULCGetPrintingDataMessage::printingData);
        if (count < 0) {
            state.SkipWithError("3200 fails");
            break;
        }
    }
    state.counters["keywords"] = double(count);
}

// A keyword message on the sample's media type, answered and released.
template <class Structure>
void keywordMessage(benchmark::State& state, std::uint32_t message) {
    if (!prepared(state, false)) return;
    const LiveContext context(false);
    const cf::Ref<CFStringRef> keyword = cf::string("QARN_Medi");
    for (auto _ : state) {
        auto m = messageFor<Structure>(context.get());
        m.keyword = keyword.get();
        if (send(message, m) != 0) {
            state.SkipWithError(("message " + std::to_string(message) + " fails").c_str());
            break;
        }
        release(message, m);
    }
}
void BM_Message_3201(benchmark::State& state) {
    keywordMessage<CKAVULCGetDataMessage>(state, kCKAVULCGetDataMessage);
}
void BM_Message_3500(benchmark::State& state) {
    keywordMessage<CKAVULCGetDataRangeMessage>(state, kCKAVULCGetDataRangeMessage);
}
void BM_Message_3600(benchmark::State& state) {
    keywordMessage<CKAVULCGetLocalizeInfoMessage>(state, kCKAVULCGetLocalizeInfoMessage);
}

// 3402 after a change (the change untimed), so the list is not empty: the
// sample's page size, the real PPD's option of the set-value benchmark.
void BM_Message_3402(benchmark::State& state) {
    const bool real = state.range(0) != 0;
    if (!prepared(state, real)) return;
    const HostRecord record(ppdOf(real));
    const void* context = startPrintDialog(queueOf(real), record.get());
    if (!context) {
        state.SkipWithError("1000 fails");
        return;
    }
    Alternation choices{"QARN_PageSize", "QARN_4_2", "QARN_4_1"};
    if (real) choices = alternation(context, record.get());
    const cf::Ref<CFStringRef> keyword = cf::string(choices.option.c_str());
    const cf::Ref<CFStringRef> values[2] = {cf::string(choices.first.c_str()), cf::string(choices.second.c_str())};
    int turn = 0;
    CFIndex changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setValue(context, keyword.get(), values[turn].get());
        turn ^= 1;
        state.ResumeTiming();
        changed = answeredCount(context, kCKAVULCGetChangedOptionsMessage,
                                &CKAVULCGetChangedOptionsMessage::changedOptions);
        if (changed < 0) {
            state.SkipWithError("3402 fails");
            break;
        }
    }
    state.counters["changed"] = double(changed);
    stopContext(context);
}

BENCHMARK(BM_Message_3200)->ArgName("real")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Message_3201)->Unit(benchmark::kMicrosecond);
// Each iteration sets a value untimed first: a fixed count keeps the run short.
BENCHMARK(BM_Message_3402)->ArgName("real")->Arg(0)->Arg(1)->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Message_3500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Message_3600)->Unit(benchmark::kMicrosecond);

// ---- memory --------------------------------------------------------------------

std::size_t heapInUse() { return mallinfo2().uordblks; }

// The heap a live context holds on the real PPD (the host's record opened
// before the first reading), beside libcups' own record of the file, and
// the heap's growth over many set-values once the first round has warmed
// the caches that live for the process.
void BM_Memory_Context(benchmark::State& state) {
    if (!prepared(state, true)) return;
    const std::string path = ppdOf(true);
    for (auto _ : state) {
        const HostRecord record(path);
        {
            // The bundle, the caches of the process and the scheduler's
            // connection are made once; the context is measured without them.
            const void* warm = startPrintDialog(kRealQueue, record.get());
            if (!warm) {
                state.SkipWithError("1000 fails");
                return;
            }
            stopContext(warm);
        }
        std::size_t before = heapInUse();
        ppd_file_t* own = ppdOpenFile(path.c_str());
        const std::size_t recordBytes = heapInUse() - before;
        ppdClose(own);

        before = heapInUse();
        const void* context = startPrintDialog(kRealQueue, record.get());
        const std::size_t contextBytes = heapInUse() - before;
        const Alternation& choices = alternation(context, record.get());
        const cf::Ref<CFStringRef> keyword = cf::string(choices.option.c_str());
        const cf::Ref<CFStringRef> values[2] = {cf::string(choices.first.c_str()),
                                                cf::string(choices.second.c_str())};
        for (int i = 0; i < 2; ++i) setValue(context, keyword.get(), values[i].get());
        const std::size_t settled = heapInUse();
        const long sets = leakSetValues();
        for (long i = 0; i < sets; ++i) setValue(context, keyword.get(), values[i & 1].get());
        const double growth = double(heapInUse()) - double(settled);
        stopContext(context);

        state.counters["context_KiB"] = double(contextBytes) / 1024;
        state.counters["record_KiB"] = double(recordBytes) / 1024;
        state.counters["context_over_record"] = recordBytes ? double(contextBytes) / double(recordBytes) : 0;
        state.counters["set_values"] = double(sets);
        state.counters["growth_bytes"] = growth;
    }
}
BENCHMARK(BM_Memory_Context)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
