// DataManagerSetup.cpp - the data manager's full set-up on an already open
// PPD source beside libcups' read of the same file. The PPD carries the
// sample model's driver facts, so the set-up reads the sample's driver tree
// (copied under a temporary CDM_ROOT); a converter context needs no
// scheduler; the paper model, captions and the update are ties that do
// nothing. The goal: the set-up costs at most twice the read.
// CDM_BENCH_PPD names a real PPD to measure beside the generated ones.
// A second opener of a printer copies the first one's data manager: the
// copy is measured beside a full start (the PPD opened and set up), where
// the goal is that it costs clearly less.
#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerCommonInfo.hpp"
#include "engine/CKAVULCDataManagerSystemFace.hpp"
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"

#include "BenchSampleTree.hpp"
#include "GeneratedPPD.hpp"
#include "tests/harness/SampleDriverFacts.hpp"

#include <benchmark/benchmark.h>


#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace {

using bench_ppd::readWithLibcups;
using cdmtest::FactsPPD;
using cdmtest::sampleDriverFacts;
using bench_sample::ConverterContext;
using bench_sample::QuietTies;
using bench_sample::SampleRoot;

namespace fs = std::filesystem;

SampleRoot& sampleRoot() {
    static SampleRoot root;
    return root;
}

void setUpDataManager(benchmark::State& state, const std::string& path) {
    sampleRoot();
    ConverterContext context;
    QuietTies ties;
    CKAVULCPPDFileTypeContext ppdContext = context.ppdFileTypeContext();
    auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(cf::string(path).get(), ppdContext);
    if (!ppd) {
        state.SkipWithError("the source does not open");
        return;
    }
    for (auto _ : state) {
        auto dataManager = cf::make<CKAVULCDataManager>();
        dataManager->setServices(ties.services());
        if (dataManager->setPPDFileType(ppd.get(), &context) != kNoErr) {
            state.SkipWithError("the set-up fails");
            return;
        }
        benchmark::DoNotOptimize(dataManager->dataValueManager());
    }
}

const bench_ppd::PPDFile& generated(int options) {
    static const bench_ppd::PPDFile small(200, 3000, sampleDriverFacts());
    static const bench_ppd::PPDFile large(400, 6000, sampleDriverFacts());
    return options == 200 ? small : large;
}

void BM_LibcupsRead_Generated(benchmark::State& state) {
    readWithLibcups(state, generated(static_cast<int>(state.range(0))).path());
}
void BM_DataManagerSetUp_Generated(benchmark::State& state) {
    setUpDataManager(state, generated(static_cast<int>(state.range(0))).path());
}
BENCHMARK(BM_LibcupsRead_Generated)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataManagerSetUp_Generated)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

// One load of the common information table: the set-up loads it in steps 2
// and 9 (and 13 for the print dialog and the opener without the plug-in's
// list of global options).
void BM_CommonInfoLoad(benchmark::State& state) {
    sampleRoot();
    for (auto _ : state) {
        auto commonInfo = cf::make<CKAVULCDataManagerCommonInfo>();
        if (commonInfo->loadDataManagerCommonInfo() != kNoErr) {
            state.SkipWithError("the table does not load");
            return;
        }
        benchmark::DoNotOptimize(commonInfo->dataManagerCommonInfo());
    }
}
BENCHMARK(BM_CommonInfoLoad)->Unit(benchmark::kMillisecond);

// A full start reads the PPD and sets up; a copy reads neither PPD nor
// plug-in when the ink sets agree.
void fullStart(benchmark::State& state, const std::string& path) {
    sampleRoot();
    ConverterContext context;
    QuietTies ties;
    CKAVULCPPDFileTypeContext ppdContext = context.ppdFileTypeContext();
    for (auto _ : state) {
        auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(cf::string(path).get(), ppdContext);
        auto dataManager = cf::make<CKAVULCDataManager>();
        dataManager->setServices(ties.services());
        if (!ppd || dataManager->setPPDFileType(ppd.get(), &context) != kNoErr) {
            state.SkipWithError("the set-up fails");
            return;
        }
        benchmark::DoNotOptimize(dataManager->dataValueManager());
    }
}

void copiedStart(benchmark::State& state, const std::string& path) {
    sampleRoot();
    ConverterContext context;
    QuietTies ties;
    CKAVULCPPDFileTypeContext ppdContext = context.ppdFileTypeContext();
    auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(cf::string(path).get(), ppdContext);
    auto cached = cf::make<CKAVULCDataManager>();
    cached->setServices(ties.services());
    if (!ppd || cached->setPPDFileType(ppd.get(), &context) != kNoErr) {
        state.SkipWithError("the source does not set up");
        return;
    }
    for (auto _ : state) {
        auto copy = CKAVULCDataManager::initWithDataManager(cached.get(), &context);
        if (!copy || copy->ppdOptionManager() != cached->ppdOptionManager()) {
            state.SkipWithError("the copy fails or merges anew");
            return;
        }
        benchmark::DoNotOptimize(copy->dataValueManager());
    }
}

const std::string& samplePPD() {
    static const std::string path = (fs::path(CDM_SOURCE_DIR) / "sample/ppd/ZanvoPixelJet770.ppd").string();
    return path;
}
void BM_OpenerFullStart_Sample(benchmark::State& state) { fullStart(state, samplePPD()); }
void BM_OpenerCopiedStart_Sample(benchmark::State& state) { copiedStart(state, samplePPD()); }
BENCHMARK(BM_OpenerFullStart_Sample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenerCopiedStart_Sample)->Unit(benchmark::kMillisecond);

const int kRealRegistered = [] {
    const char* real = std::getenv("CDM_BENCH_PPD");
    if (!real || !*real) return 0;
    static const FactsPPD file(real);
    const std::string path = file.path();
    benchmark::RegisterBenchmark("BM_LibcupsRead_Real", [path](benchmark::State& s) { readWithLibcups(s, path); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DataManagerSetUp_Real",
                                 [path](benchmark::State& s) { setUpDataManager(s, path); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenerFullStart_Real", [path](benchmark::State& s) { fullStart(s, path); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenerCopiedStart_Real", [path](benchmark::State& s) { copiedStart(s, path); })
        ->Unit(benchmark::kMillisecond);
    return 1;
}();

}  // namespace
