// PPDOpen.cpp - opening a large PPD as a PPD source (libcups' read plus
// every manager of the source) beside libcups' read alone on the same file.
// The managers should cost no more than the read itself: compare the two.
// CDM_BENCH_PPD names a real PPD to measure beside the generated one.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include "GeneratedPPD.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using bench_ppd::readWithLibcups;

using bench_ppd::PPDFile;

void openAsSource(benchmark::State& state, const std::string& path) {
    CKAVULCPPDFileTypeContext context;
    context.attributeAnalyzeManager = cf::make<CKAVULCAttributeAnalyzeManager>();
    auto pathString = cf::string(path);
    for (auto _ : state) {
        auto source = CKAVULCPPDFileType::initWithPPDFilePath(pathString.get(), context);
        if (!source || !source->ppdOptionManager()) {
            state.SkipWithError("the source does not open");
            return;
        }
        benchmark::DoNotOptimize(source->ppdOptionManager()->sortedPPDOptions().size());
    }
}

const PPDFile& largeFile() {
    static const PPDFile file(400, 6000);
    return file;
}

void BM_LibcupsRead_Generated(benchmark::State& state) { readWithLibcups(state, largeFile().path()); }
void BM_SourceWithManagers_Generated(benchmark::State& state) { openAsSource(state, largeFile().path()); }
BENCHMARK(BM_LibcupsRead_Generated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SourceWithManagers_Generated)->Unit(benchmark::kMillisecond);

// A real PPD named by CDM_BENCH_PPD, measured the same two ways.
const int kRealRegistered = [] {
    const char* real = std::getenv("CDM_BENCH_PPD");
    if (!real || !*real) return 0;
    const std::string path = real;
    benchmark::RegisterBenchmark("BM_LibcupsRead_Real", [path](benchmark::State& s) { readWithLibcups(s, path); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SourceWithManagers_Real", [path](benchmark::State& s) { openAsSource(s, path); })
        ->Unit(benchmark::kMillisecond);
    return 1;
}();

}  // namespace
