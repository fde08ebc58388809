// PrinterStatusUpdate.cpp - a paper settings status (the work of 6000 kind
// 4) on the sample and on the sample grown by many options, beside one
// client batch (3401) on the same data manager; each counts the update runs
// a call starts and the deepest nesting of runs the user media coordinator's
// writes reach. Two statuses alternate, so that every call changes the user
// media at the current path.
#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"

#include "BenchSampleTree.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using bench_sample::ConverterContext;
using bench_sample::QuietTies;
using bench_sample::SampleRoot;

namespace fs = std::filesystem;

// `extra` options of two choices each, for the end of the sample PPD.
std::string extraOptions(int extra) {
    std::string text;
    for (int i = 0; i < extra; ++i) {
        const std::string k = "QARN_Bench" + std::to_string(i);
        text += "\n*OpenUI *" + k + "/" + k + ": PickOne\n*OrderDependency: " + std::to_string(200 + i) +
                " AnySetup *" + k + "\n*Default" + k + ": A\n*" + k + " A/A: \"\"\n*" + k + " B/B: \"\"\n*CloseUI: *" +
                k + "\n";
    }
    return text;
}

struct Engine : bench_sample::SampleEngine {
    explicit Engine(int extra) : SampleEngine(extraOptions(extra)) {}
};

// The rear tray's paper: a user media of plain paper numbered 5, or
// envelopes.
cf::Ref<CFDictionaryRef> paperSettingsStatus(bool userMedia) {
    auto entry = cf::mutableDictionary();
    auto sources = cf::mutableArray();
    CFArrayAppendValue(sources.get(), CFSTR("1"));
    CFDictionarySetValue(entry.get(), CFSTR("PaperSources"), sources.get());
    CFDictionarySetValue(entry.get(), CFSTR("QARN_FdSo"), CFSTR("1"));
    CFDictionarySetValue(entry.get(), CFSTR("QARN_Medi"), userMedia ? CFSTR("1") : CFSTR("20"));
    CFDictionarySetValue(entry.get(), CFSTR("UserMediaNumber"), userMedia ? CFSTR("5") : CFSTR("0"));
    auto list = cf::mutableArray();
    CFArrayAppendValue(list.get(), entry.get());
    auto status = cf::mutableDictionary();
    CFDictionarySetValue(status.get(), CFSTR("PaperSettingDatas"), list.get());
    return status;
}

void reportRuns(benchmark::State& state, CKAVULCDataManager& dm) {
    const auto& counters = dm.updateCounters();
    state.counters["runs/call"] = static_cast<double>(counters.runsStarted) / static_cast<double>(state.iterations());
    state.counters["deepest"] = static_cast<double>(counters.deepestUpdateNesting);
}

void BM_PaperSettingsStatus(benchmark::State& state) {
    Engine engine(static_cast<int>(state.range(0)));
    if (engine.status != kNoErr) return state.SkipWithError("the set-up fails");
    CKAVULCDataManager& dm = *engine.dataManager.get();
    const cf::Ref<CFDictionaryRef> statuses[] = {paperSettingsStatus(true), paperSettingsStatus(false)};
    // The first status makes the coordinator; the user media is chosen once.
    if (dm.setOptimizePaperSettingsPrinterStatus(statuses[0].get()) != kNoErr) {
        return state.SkipWithError("the first status fails");
    }
    dm.resetUpdateCounters();
    std::size_t next = 1;
    for (auto _ : state) {
        if (dm.setOptimizePaperSettingsPrinterStatus(statuses[next++ % 2].get()) != kNoErr) {
            return state.SkipWithError("a status fails");
        }
    }
    reportRuns(state, dm);
}
BENCHMARK(BM_PaperSettingsStatus)->Arg(0)->Arg(400);

// A status that takes away the user media the settings hold: the
// coordinator writes the unselected setting, each write an update of its own.
void BM_StatusUnselectsUserMedia(benchmark::State& state) {
    Engine engine(static_cast<int>(state.range(0)));
    if (engine.status != kNoErr) return state.SkipWithError("the set-up fails");
    CKAVULCDataManager& dm = *engine.dataManager.get();
    const auto with = paperSettingsStatus(true);
    const auto without = paperSettingsStatus(false);
    auto choose = cf::mutableDictionary();
    CFDictionarySetValue(choose.get(), CFSTR("QARN_PSrc"), CFSTR("1"));
    CFDictionarySetValue(choose.get(), CFSTR("QARN_FdSo"), CFSTR("1"));
    CFDictionarySetValue(choose.get(), CFSTR("QARN_UserMedi"), CFSTR("10001"));
    std::int64_t runs = 0;
    std::int64_t deepest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (dm.setOptimizePaperSettingsPrinterStatus(with.get()) != kNoErr || dm.setDataValues(choose.get()) != kNoErr) {
            return state.SkipWithError("choosing the user media fails");
        }
        dm.resetUpdateCounters();
        state.ResumeTiming();
        if (dm.setOptimizePaperSettingsPrinterStatus(without.get()) != kNoErr) return state.SkipWithError("a status fails");
        runs += dm.updateCounters().runsStarted;
        deepest = std::max(deepest, dm.updateCounters().deepestUpdateNesting);
    }
    state.counters["runs/call"] = static_cast<double>(runs) / static_cast<double>(state.iterations());
    state.counters["deepest"] = static_cast<double>(deepest);
}
BENCHMARK(BM_StatusUnselectsUserMedia)->Arg(0)->Arg(400);

// One client batch choosing the user media and back, after a status.
void BM_SetUserMediaValues(benchmark::State& state) {
    Engine engine(static_cast<int>(state.range(0)));
    if (engine.status != kNoErr) return state.SkipWithError("the set-up fails");
    CKAVULCDataManager& dm = *engine.dataManager.get();
    if (dm.setOptimizePaperSettingsPrinterStatus(paperSettingsStatus(true).get()) != kNoErr) {
        return state.SkipWithError("the status fails");
    }
    cf::Ref<CFMutableDictionaryRef> batches[2];
    for (int i = 0; i < 2; ++i) {
        batches[i] = cf::mutableDictionary();
        CFDictionarySetValue(batches[i].get(), CFSTR("QARN_PSrc"), CFSTR("1"));
        CFDictionarySetValue(batches[i].get(), CFSTR("QARN_FdSo"), CFSTR("1"));
        CFDictionarySetValue(batches[i].get(), CFSTR("QARN_UserMedi"), i == 0 ? CFSTR("10001") : CFSTR("0"));
    }
    dm.resetUpdateCounters();
    std::size_t next = 0;
    for (auto _ : state) {
        if (dm.setDataValues(batches[next++ % 2].get()) != kNoErr) return state.SkipWithError("a batch fails");
    }
    reportRuns(state, dm);
}
BENCHMARK(BM_SetUserMediaValues)->Arg(0)->Arg(400);

}  // namespace
