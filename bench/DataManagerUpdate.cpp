// DataManagerUpdate.cpp - the update loop on the sample model with the
// engine's own rules (a converter context: no scheduler): one client choice
// that changes something on every call, batches of growing size (one update
// per entry; the complexity fit gives the growth exponent), and rule data
// that never settles, measured until it is found to repeat.
#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include "BenchSampleTree.hpp"
#include "tests/harness/RollVariants.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using bench_sample::ConverterContext;
using bench_sample::QuietTies;
using bench_sample::SampleRoot;
using cdmtest::pickOne;

namespace fs = std::filesystem;

using Engine = bench_sample::SampleEngine;

void BM_SetValue_Sample(benchmark::State& state) {
    Engine engine;
    if (engine.status != kNoErr) return state.SkipWithError("the set-up fails");
    CFStringRef choices[] = {CFSTR("High"), CFSTR("Standard")};
    std::size_t next = 0;
    for (auto _ : state) {
        if (engine.dataManager->setDataValue(choices[next++ % 2], CFSTR("QARN_PrintQuality")) != kNoErr) {
            return state.SkipWithError("the set-value fails");
        }
    }
    state.counters["passes"] = static_cast<double>(engine.dataManager->updateCounters().lastRunPasses);
}
BENCHMARK(BM_SetValue_Sample);

// A batch of the first n options at their defaults: one update per entry.
void BM_Batch_Sample(benchmark::State& state) {
    Engine engine;
    if (engine.status != kNoErr) return state.SkipWithError("the set-up fails");
    auto batch = cf::mutableDictionary();
    for (const auto& option : engine.dataManager->ppdOptionManager()->sortedPPDOptions()) {
        if (CFDictionaryGetCount(batch.get()) == state.range(0)) break;
        if (option->keyword() && option->defaultChoice()) {
            CFDictionarySetValue(batch.get(), option->keyword(), option->defaultChoice());
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.dataManager->setDataValues(batch.get()));
    state.SetComplexityN(CFDictionaryGetCount(batch.get()));
}
BENCHMARK(BM_Batch_Sample)->RangeMultiplier(2)->Range(2, 32)->Complexity();

// n plug-in options that no rule names.
std::string idlePluginOptions(int n) {
    std::string lines;
    for (int i = 0; i < n; ++i) lines += pickOne("QARN_Idle" + std::to_string(i), 200 + i, "A", {"A", "B"});
    return lines;
}

// The cycle fixture among n extra plug-in options: while QARN_CycOn is On,
// two options' constraints flip each other; every call fails with -50 once
// a pass comes back to an earlier state, after as many passes whatever n.
void BM_FlipCycle_ExtraOptions(benchmark::State& state) {
    Engine engine(pickOne("QARN_CycOn", 110, "Off", {"Off", "On"}) + pickOne("QARN_CycX", 111, "A", {"A", "B"}) +
                      pickOne("QARN_CycY", 112, "A", {"A", "B"}) +
                      "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycX A|*QARN_CycY A\"\n"
                      "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycY B|*QARN_CycX A\"\n"
                      "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycX B|*QARN_CycY B\"\n"
                      "*QARNUIConstraint: \"*QARN_CycOn On *QARN_CycY A|*QARN_CycX B\"\n",
                  idlePluginOptions(static_cast<int>(state.range(0))));
    if (engine.status != kNoErr) return state.SkipWithError("the set-up fails");
    for (auto _ : state) {
        if (engine.dataManager->setDataValue(CFSTR("On"), CFSTR("QARN_CycOn")) != kParamErr) {
            return state.SkipWithError("the cycle settled");
        }
        state.PauseTiming();
        const std::int64_t passes = engine.dataManager->updateCounters().lastRunPasses;
        engine.dataManager->setDataValue(CFSTR("Off"), CFSTR("QARN_CycOn"));
        state.counters["passes"] = static_cast<double>(passes);
        state.ResumeTiming();
    }
    state.counters["options"] = static_cast<double>(engine.dataManager->ppdOptionManager()->sortedPPDOptions().size());
}
BENCHMARK(BM_FlipCycle_ExtraOptions)->Arg(0)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace
