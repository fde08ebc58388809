// UpdateRealPPD.cpp - the update beside libcups on the real public PPD with
// the most constraints (of the makers' files RealPPDs.hpp extracts, every
// CDM_BENCH_STRIDE-th of them, or the file CDM_BENCH_PPD names), the
// sample's driver facts appended, over the sample's driver tree; a
// converter context needs no scheduler and the captions tie stays quiet,
// everything else is the engine's own.
// - Set-up goal: the set-up with its first update on the already open PPD
//   source takes at most twice ppdOpenFile of the same file.
// - Set-value goal: one setDataValue on the option with the most
//   constraints, alternating two selectable choices, is faster than
//   ppdMarkOption and cupsResolveConflicts on a record marked with
//   ppdMarkDefaults.
// One pass of the update on the real PPD beside the check that ends a run
// that repeats; and one pass on the generated PPD at two sizes: the time
// per unit of options x choices plus constraints ("per_unit") stays flat
// when the PPD doubles.
#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "engine/CKAVULCUpdatePassState.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "ppd/CKAVULCPPDUIConstraintManager.hpp"

#include "BenchSampleTree.hpp"
#include "GeneratedPPD.hpp"
#include "tests/harness/RealPPDs.hpp"
#include "tests/harness/SampleDriverFacts.hpp"

#include <benchmark/benchmark.h>

// libcups marks its PPD functions deprecated; the benchmark measures them.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using bench_sample::ConverterContext;
using cdmtest::FactsPPD;
using bench_sample::QuietTies;
using bench_sample::SampleRoot;

constexpr char kNoRealPPDs[] = "no real PPDs: install openprinting-ppds or set CDM_BENCH_PPD";

SampleRoot& sampleRoot() {
    static SampleRoot root;
    return root;
}

// The constraints libcups reads from a file; 0 for a file it cannot read.
int constraintsOf(const std::string& path) {
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    const int constraints = ppd ? ppd->num_consts : 0;
    if (ppd) ppdClose(ppd);
    return constraints;
}

// The real PPD of the run with the sample's facts; none without one.
const FactsPPD* realPPD() {
    static const std::unique_ptr<FactsPPD> file = []() -> std::unique_ptr<FactsPPD> {
        if (const char* named = std::getenv("CDM_BENCH_PPD"); named && *named) return std::make_unique<FactsPPD>(named);
        const cdmtest::RealPPDs ppds(std::getenv("CDM_BENCH_PPD_DIR"));
        std::string largest;
        int most = 0;
        // CDM_BENCH_STRIDE looks at every n-th file only.
        const auto stride = static_cast<std::size_t>(cdmtest::positiveSetting("CDM_BENCH_STRIDE", 1));
        for (std::size_t i = 0; i < ppds.files().size(); i += stride) {
            const std::string& path = ppds.files()[i];
            const int constraints = constraintsOf(path);
            if (constraints > most) most = constraints, largest = path;
        }
        if (largest.empty()) return nullptr;
        std::fprintf(stderr, "real PPD: %s (%d constraints)\n", largest.c_str(), most);
        return std::make_unique<FactsPPD>(largest);
    }();
    return file.get();
}

// The engine's ties with the captions quiet.
CKAVULCDataManagerServices engineTies(QuietTies& quiet) {
    CKAVULCDataManagerServices ties = CKAVULCDataManagerServices::production();
    ties.localization = quiet.services().localization;
    return ties;
}

struct Engine {
    explicit Engine(const std::string& path) {
        sampleRoot();
        CKAVULCPPDFileTypeContext ppdContext = context.ppdFileTypeContext();
        ppd = CKAVULCPPDFileType::initWithPPDFilePath(cf::string(path).get(), ppdContext);
        dataManager = cf::make<CKAVULCDataManager>();
        dataManager->setServices(engineTies(quiet));
        status = ppd ? dataManager->setPPDFileType(ppd.get(), &context) : kParamErr;
    }
    ConverterContext context;
    QuietTies quiet;
    cf::Ref<CKAVULCPPDFileType*> ppd;
    cf::Ref<CKAVULCDataManager*> dataManager;
    OSStatus status = kParamErr;
};

// The options by how many constraints name them, most first.
std::vector<std::string> optionsByConstraints(ppd_file_t* ppd) {
    std::map<std::string, int> named;
    for (int i = 0; i < ppd->num_consts; ++i) {
        ++named[ppd->consts[i].option1];
        ++named[ppd->consts[i].option2];
    }
    std::vector<std::pair<int, std::string>> order;
    for (const auto& [option, count] : named) order.emplace_back(-count, option);
    std::sort(order.begin(), order.end());
    std::vector<std::string> out;
    for (const auto& entry : order) out.push_back(entry.second);
    return out;
}

// The most constrained option with two choices selectable after the set-up.
struct Toggle {
    std::string option;
    std::string choices[2];
    int constraints = 0;
};
bool findToggle(const Engine& engine, ppd_file_t* ppd, Toggle& toggle) {
    for (const std::string& option : optionsByConstraints(ppd)) {
        auto selectable = engine.dataManager->dataRangeForKeyword(cf::string(option).get());
        if (cf::count(selectable.get()) < 2) continue;
        toggle.option = option;
        for (int i = 0; i < 2; ++i) toggle.choices[i] = cf::utf8(cf::at<CFStringRef>(selectable.get(), i));
        toggle.constraints = 0;
        for (int i = 0; i < ppd->num_consts; ++i) {
            toggle.constraints += option == ppd->consts[i].option1;
            toggle.constraints += option == ppd->consts[i].option2;
        }
        return true;
    }
    return false;
}

void BM_LibcupsRead_RealLargest(benchmark::State& state) {
    const FactsPPD* file = realPPD();
    if (!file) return state.SkipWithError(kNoRealPPDs);
    bench_ppd::readWithLibcups(state, file->path());
}
BENCHMARK(BM_LibcupsRead_RealLargest)->Unit(benchmark::kMillisecond);

void BM_SetUpWithFirstUpdate_RealLargest(benchmark::State& state) {
    const FactsPPD* file = realPPD();
    if (!file) return state.SkipWithError(kNoRealPPDs);
    Engine engine(file->path());
    if (!engine.ppd) return state.SkipWithError("the source does not open");
    for (auto _ : state) {
        auto dataManager = cf::make<CKAVULCDataManager>();
        dataManager->setServices(engineTies(engine.quiet));
        if (dataManager->setPPDFileType(engine.ppd.get(), &engine.context) != kNoErr) {
            return state.SkipWithError("the set-up fails");
        }
        benchmark::DoNotOptimize(dataManager->dataValueManager());
    }
    state.counters["options"] = static_cast<double>(engine.dataManager->ppdOptionManager()->sortedPPDOptions().size());
}
BENCHMARK(BM_SetUpWithFirstUpdate_RealLargest)->Unit(benchmark::kMillisecond);

// The engine on the real PPD and the toggle of its most constrained
// option; false, with the state skipped, when either is missing.
bool setUpToggle(benchmark::State& state, std::unique_ptr<Engine>& engine, Toggle& toggle) {
    const FactsPPD* file = realPPD();
    if (!file) {
        state.SkipWithError(kNoRealPPDs);
        return false;
    }
    engine = std::make_unique<Engine>(file->path());
    ppd_file_t* record = ppdOpenFile(file->path().c_str());
    const bool found = engine->status == kNoErr && record && findToggle(*engine, record, toggle);
    if (record) ppdClose(record);
    if (!found) state.SkipWithError("the set-up fails or no option offers two choices");
    return found;
}

void BM_SetValue_RealLargest(benchmark::State& state) {
    std::unique_ptr<Engine> engine;
    Toggle toggle;
    if (!setUpToggle(state, engine, toggle)) return;
    const cf::Ref<CFStringRef> keyword = cf::string(toggle.option);
    const cf::Ref<CFStringRef> choices[] = {cf::string(toggle.choices[0]), cf::string(toggle.choices[1])};
    std::size_t next = 0;
    engine->dataManager->resetUpdateCounters();
    for (auto _ : state) {
        if (engine->dataManager->setDataValue(choices[++next % 2].get(), keyword.get()) != kNoErr) {
            return state.SkipWithError("the set-value fails");
        }
    }
    const CKAVULCDataManagerUpdateCounters& counters = engine->dataManager->updateCounters();
    const auto perCall = [&](std::int64_t total) {
        return benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
    };
    state.SetLabel(toggle.option);
    state.counters["constraints"] = toggle.constraints;
    state.counters["passes"] = static_cast<double>(counters.lastRunPasses);
    state.counters["range_rebuilds"] = perCall(counters.rangeRebuilds);
    state.counters["condition_tests"] = perCall(counters.conditionTests);
}
BENCHMARK(BM_SetValue_RealLargest)->Unit(benchmark::kMicrosecond);

void BM_LibcupsMarkAndResolve_RealLargest(benchmark::State& state) {
    std::unique_ptr<Engine> engine;
    Toggle toggle;
    if (!setUpToggle(state, engine, toggle)) return;
    ppd_file_t* ppd = ppdOpenFile(realPPD()->path().c_str());
    if (!ppd) return state.SkipWithError("libcups does not read the file");
    ppdMarkDefaults(ppd);
    std::size_t next = 0;
    for (auto _ : state) {
        const char* choice = toggle.choices[++next % 2].c_str();
        ppdMarkOption(ppd, toggle.option.c_str(), choice);
        int count = 0;
        cups_option_t* options = nullptr;
        benchmark::DoNotOptimize(cupsResolveConflicts(ppd, toggle.option.c_str(), choice, &count, &options));
        cupsFreeOptions(count, options);
    }
    ppdClose(ppd);
    state.SetLabel(toggle.option);
}
BENCHMARK(BM_LibcupsMarkAndResolve_RealLargest)->Unit(benchmark::kMicrosecond);

// One pass as the update runs it on the real PPD, and what the run adds to
// each pass to see it repeat: the comparison of the state with the copy
// remembered (equal here, so the whole state is walked), and the copy
// itself, taken after passes 1, 2, 4, 8, ... only.
// The engine on the real PPD; none, with the state skipped, without a real
// PPD or when the set-up fails.
std::unique_ptr<Engine> realEngine(benchmark::State& state) {
    const FactsPPD* file = realPPD();
    if (!file) {
        state.SkipWithError(kNoRealPPDs);
        return nullptr;
    }
    auto engine = std::make_unique<Engine>(file->path());
    if (engine->status != kNoErr) {
        state.SkipWithError("the set-up fails");
        return nullptr;
    }
    return engine;
}

// Passes as the update runs them (all ranges, then one re-resolution), one
// per iteration.
void runPasses(benchmark::State& state, const Engine& engine) {
    for (auto _ : state) {
        std::int32_t applied = 0;
        if (engine.dataManager->updateDataRanges() != kNoErr || engine.dataManager->updateDataValues(&applied) != kNoErr) {
            return state.SkipWithError("the pass fails");
        }
        benchmark::DoNotOptimize(applied);
    }
}

void BM_UpdatePass_RealLargest(benchmark::State& state) {
    if (auto engine = realEngine(state)) runPasses(state, *engine);
}
BENCHMARK(BM_UpdatePass_RealLargest)->Unit(benchmark::kMicrosecond);

void BM_PassRepeatCheck_RealLargest(benchmark::State& state) {
    auto engine = realEngine(state);
    if (!engine) return;
    CKAVULCUpdatePassState remembered;
    remembered.remember(engine->dataManager->updatePassStateSources());
    for (auto _ : state) {
        if (!remembered.isRemembered(engine->dataManager->updatePassStateSources())) {
            return state.SkipWithError("the state differs from its copy");
        }
    }
}
BENCHMARK(BM_PassRepeatCheck_RealLargest)->Unit(benchmark::kMicrosecond);

void BM_PassStateCopy_RealLargest(benchmark::State& state) {
    auto engine = realEngine(state);
    if (!engine) return;
    CKAVULCUpdatePassState remembered;
    for (auto _ : state) remembered.remember(engine->dataManager->updatePassStateSources());
}
BENCHMARK(BM_PassStateCopy_RealLargest)->Unit(benchmark::kMicrosecond);

// One pass as the update runs it, on the generated PPD of 200 or 400
// options of eight choices and 15 constraints per option.
void BM_UpdatePass_Generated(benchmark::State& state) {
    const int options = static_cast<int>(state.range(0));
    const bench_ppd::PPDFile file(options, 15 * options, cdmtest::sampleDriverFacts());
    Engine engine(file.path());
    if (engine.status != kNoErr) return state.SkipWithError("the set-up fails");
    double units = static_cast<double>(engine.ppd->ppdUIConstraintManager()->ppdUIConstraints().size());
    for (const auto& option : engine.dataManager->ppdOptionManager()->sortedPPDOptions())
        units += static_cast<double>(option->choices().size());
    runPasses(state, engine);
    state.counters["units"] = units;
    state.counters["per_unit"] =
        benchmark::Counter(units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdatePass_Generated)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
