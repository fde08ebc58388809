// PPDOpenReal.cpp - every installed real PPD of the makers the real-file
// test reads, opened as a PPD source with its managers and by libcups alone,
// in the same run. Per file the two alternate and each keeps its fastest of
// several runs, so a file's ratio is not one scheduler hiccup; the median,
// p90, p99 and max of the ratios are the figures.
// CDM_BENCH_PPD_DIR names a folder of PPDs to use instead of the installed
// archives; CDM_BENCH_RUNS the runs per file (default 5); CDM_BENCH_STRIDE
// takes every n-th file.
// The shared library finds its bundle beside itself on first use and keeps
// it; this program links the subsystems statically, so it makes the bundle
// known the same way before it measures. CDM_BENCH_WITHOUT_BUNDLE=1 measures
// a process where the bundle is found nowhere instead.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"

#include "tests/harness/RealPPDs.hpp"

#include <CoreFoundation/CFBundle.h>
#include <benchmark/benchmark.h>

// libcups marks its PPD reader deprecated; the benchmark measures that reader.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kDefaultRuns = 5;
constexpr std::size_t kWorstShown = 5;

using cdmtest::positiveSetting;

using Clock = std::chrono::steady_clock;

double libcupsSeconds(const std::string& path, bool* opened) {
    const auto start = Clock::now();
    ppd_file_t* ppd = ppdOpenFile(path.c_str());
    *opened = ppd != nullptr;
    if (ppd) ppdClose(ppd);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double sourceSeconds(CFStringRef path, const CKAVULCPPDFileTypeContext& context, bool* opened) {
    const auto start = Clock::now();
    {
        auto source = CKAVULCPPDFileType::initWithPPDFilePath(path, context);
        *opened = source && source->ppdOptionManager();
        if (*opened) benchmark::DoNotOptimize(source->ppdOptionManager()->sortedPPDOptions().size());
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0;
    const std::size_t at = std::min(sorted.size() - 1, std::size_t(q * double(sorted.size() - 1) + 0.5));
    return sorted[at];
}

void BM_RealPPDs_SourceOverLibcups(benchmark::State& state) {
    static const cdmtest::RealPPDs ppds(std::getenv("CDM_BENCH_PPD_DIR"));
    static const CFBundleRef bundle = [] {
        const char* without = std::getenv("CDM_BENCH_WITHOUT_BUNDLE");
        if (without && std::string_view(without) == "1") return CFBundleRef{};
        auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, cf::string(CDM_SOURCE_DIR "/bundle").get(),
                                                           kCFURLPOSIXPathStyle, true));
        // Kept for the life of the process, as the library keeps its own.
        return CFBundleCreate(nullptr, url.get());
    }();
    benchmark::DoNotOptimize(bundle);
    if (ppds.files().empty()) {
        state.SkipWithError("no real PPDs: install openprinting-ppds (scripts/setup.sh) or set CDM_BENCH_PPD_DIR");
        return;
    }
    const long runs = positiveSetting("CDM_BENCH_RUNS", kDefaultRuns);
    const std::size_t stride = std::size_t(positiveSetting("CDM_BENCH_STRIDE", 1));
    CKAVULCPPDFileTypeContext context;
    context.attributeAnalyzeManager = cf::make<CKAVULCAttributeAnalyzeManager>();
    std::vector<std::pair<double, std::string>> ratios;
    double cupsTotal = 0, sourceTotal = 0;
    for (auto _ : state) {
        ratios.clear();
        for (std::size_t i = 0; i < ppds.files().size(); i += stride) {
            const std::string& file = ppds.files()[i];
            auto path = cf::string(std::string_view(file));
            double cups = 1e9, source = 1e9;
            bool cupsOpened = false, sourceOpened = false;
            // One untimed pass of each brings the file into the page cache.
            libcupsSeconds(file, &cupsOpened);
            sourceSeconds(path.get(), context, &sourceOpened);
            if (!cupsOpened || !sourceOpened) continue;
            for (long r = 0; r < runs; ++r) {
                cups = std::min(cups, libcupsSeconds(file, &cupsOpened));
                source = std::min(source, sourceSeconds(path.get(), context, &sourceOpened));
            }
            cupsTotal += cups, sourceTotal += source;
            ratios.emplace_back(source / cups, file);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    std::vector<double> sorted;
    for (const auto& r : ratios) sorted.push_back(r.first);
    state.counters["files"] = double(sorted.size());
    state.counters["median"] = quantile(sorted, 0.5);
    state.counters["p90"] = quantile(sorted, 0.9);
    state.counters["p99"] = quantile(sorted, 0.99);
    state.counters["max"] = sorted.empty() ? 0 : sorted.back();
    state.counters["sum_ratio"] = cupsTotal > 0 ? sourceTotal / cupsTotal : 0;
    for (std::size_t k = 0; k < std::min(kWorstShown, ratios.size()); ++k) {
        const auto& [ratio, file] = ratios[ratios.size() - 1 - k];
        std::fprintf(stderr, "worst %.2fx %s\n", ratio, file.c_str());
    }
}
BENCHMARK(BM_RealPPDs_SourceOverLibcups)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
