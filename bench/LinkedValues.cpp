// LinkedValues.cpp - the cost of linked values and what-if ranges on the
// sample model with generated plug-in rules:
//   a chain of n options, each linked to the next: linear in n;
//   diamonds of depth d, each option linked to two that both link to the
//   next: every branch is propagated (a later rule must see what an earlier
//   branch set), so the cost grows as 2^d;
//   a what-if range of an option with n choices and n constraints: linear.
#include "engine/CKAVULCDataManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"

#include "BenchSampleTree.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using bench_sample::ConverterContext;
using bench_sample::QuietTies;
using bench_sample::SampleRoot;

std::string option(const std::string& keyword, int choices) {
    std::string lines = "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*Default" + keyword + ": 0\n";
    for (int c = 0; c < choices; ++c) lines += "*" + keyword + " " + std::to_string(c) + "/C: \"\"\n";
    return lines + "*CloseUI: *" + keyword + "\n";
}

// Links from both choices of `from` to the same choice of `to`.
std::string links(const std::string& from, const std::string& to) {
    std::string lines;
    for (const char* c : {"0", "1"}) lines += "*QARNLinkValue: \"*" + from + " " + c + "||*" + to + " " + c + "\"\n";
    return lines;
}

// A data manager on the sample with the plug-in lines, for one benchmark.
class Bench {
public:
    explicit Bench(const std::string& pluginLines) : root_(pluginLines) {
        CKAVULCPPDFileTypeContext ppdContext = context_.ppdFileTypeContext();
        auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(
            cf::string(std::string(CDM_SOURCE_DIR) + "/sample/ppd/ZanvoPixelJet770.ppd").get(), ppdContext);
        dataManager_ = cf::make<CKAVULCDataManager>();
        dataManager_->setServices(ties_.services());
        if (!ppd || dataManager_->setPPDFileType(ppd.get(), &context_) != kNoErr) dataManager_ = nullptr;
    }
    CKAVULCDataManager* get() const { return dataManager_.get(); }

private:
    SampleRoot root_;
    ConverterContext context_;
    QuietTies ties_;
    cf::Ref<CKAVULCDataManager*> dataManager_;
};

// Each iteration flips the first option, which carries the whole graph.
void flip(benchmark::State& state, const Bench& bench, const std::string& first) {
    if (!bench.get()) return state.SkipWithError("the set-up fails");
    auto keyword = cf::string(first);
    auto zero = cf::string("0");
    auto one = cf::string("1");
    bool on = false;
    for (auto _ : state) {
        on = !on;
        if (bench.get()->setDataValueAndUpdateLinkedValue(on ? one.get() : zero.get(), keyword.get()) != kNoErr)
            return state.SkipWithError("the propagation fails");
    }
}

void BM_LinkChain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string lines;
    for (int i = 0; i < n; ++i) {
        lines += option("QARN_Chain" + std::to_string(i), 2);
        if (i + 1 < n) lines += links("QARN_Chain" + std::to_string(i), "QARN_Chain" + std::to_string(i + 1));
    }
    Bench bench(lines);
    flip(state, bench, "QARN_Chain0");
    state.SetComplexityN(n);
}
BENCHMARK(BM_LinkChain)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

void BM_LinkDiamonds(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    std::string lines = option("QARN_Dia0", 2);
    for (int i = 0; i < depth; ++i) {
        const std::string top = "QARN_Dia" + std::to_string(i);
        const std::string next = "QARN_Dia" + std::to_string(i + 1);
        const std::string left = "QARN_DiaL" + std::to_string(i);
        const std::string right = "QARN_DiaR" + std::to_string(i);
        lines += option(next, 2) + option(left, 2) + option(right, 2);
        lines += links(top, left) + links(top, right) + links(left, next) + links(right, next);
    }
    Bench bench(lines);
    flip(state, bench, "QARN_Dia0");
    state.SetComplexityN(1 << depth);
}
BENCHMARK(BM_LinkDiamonds)->DenseRange(4, 16, 4)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

void BM_WhatIfRange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::string lines = option("QARN_Target", n) + option("QARN_Cond", 2);
    // Every other choice is forbidden while the condition holds.
    for (int c = 0; c < n; ++c) {
        lines += "*QARNUIConstraint: \"*QARN_Cond " + std::string(c % 2 ? "1" : "0") + "|*QARN_Target " +
                 std::to_string(c) + "\"\n";
    }
    Bench bench(lines);
    if (!bench.get()) return state.SkipWithError("the set-up fails");
    auto key = cf::string("QARN_Target");
    auto condition = cf::string("QARN_Cond");
    auto choice = cf::string("1");
    for (auto _ : state) {
        cf::Ref<CFArrayRef> range;
        if (bench.get()->dataSpecRangeForKey(key.get(), condition.get(), choice.get(), range) != kNoErr)
            return state.SkipWithError("the range fails");
        benchmark::DoNotOptimize(range.get());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_WhatIfRange)->RangeMultiplier(4)->Range(16, 1024)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace
