// LocalizeCaptions.cpp - a text holding "^2" on the sample model with 30
// media, each left two black inks: the localisation manager asks one
// what-if range per medium and tests each medium and ink against the
// two-sided constraints, then joins 30 captions. Its cost should grow with
// the media and inks and stay far below the set-up's.
#include "ppd/CKAVULCPPDFileType.hpp"
#include "resources/CKAVULCLocalizeManager.hpp"

#include "BenchSampleTree.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kMediaCount = 30;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample's tree, and its PPD with the media option widened to
// kMediaCount choices.
class WideMediaSample {
public:
    WideMediaSample()
        : ppdPath_(fs::temp_directory_path() / ("cdm-bench-media-" + std::to_string(::getpid()) + ".ppd")) {
        std::string media;
        for (int m = 1; m <= kMediaCount; ++m)
            media += "*QARN_Medi " + std::to_string(m) + "/Medium " + std::to_string(m) + ": \"\"\n";
        const std::string ppd =
            std::regex_replace(readText(fs::path(CDM_SOURCE_DIR) / "sample/ppd/ZanvoPixelJet770.ppd"),
                               std::regex("(\\*QARN_Medi [0-9]+/[^\n]*\n)+"), media);
        std::ofstream(ppdPath_, std::ios::binary) << ppd;
    }
    ~WideMediaSample() { fs::remove(ppdPath_); }
    std::string ppdPath() const { return ppdPath_.string(); }

private:
    bench_sample::SampleRoot root_;
    fs::path ppdPath_;
};

// The set-up with ties that do nothing, except for the product's
// localisation manager.
void BM_DoubleSideMediaCaption(benchmark::State& state) {
    static WideMediaSample sample;
    bench_sample::ConverterContext context;
    bench_sample::QuietTies quiet;
    CKAVULCPPDFileTypeContext ppdContext = context.ppdFileTypeContext();
    auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(cf::string(sample.ppdPath()).get(), ppdContext);
    if (!ppd) {
        state.SkipWithError("the PPD does not open");
        return;
    }
    auto ties = quiet.services();
    ties.localization = CKAVULCDataManagerServices::production().localization;
    auto dataManager = cf::make<CKAVULCDataManager>();
    dataManager->setServices(ties);
    CKAVULCLocalizeManager* localize =
        dataManager->setPPDFileType(ppd.get(), &context) == kNoErr ? dataManager->localizeManager() : nullptr;
    if (!localize) {
        state.SkipWithError("the set-up made no localisation manager");
        return;
    }
    const auto text = cf::string("Both sides on ^2.");
    const auto names = localize->updateLocalizeString(text.get());
    if (cf::count(dataManager->allDataRangeForKeyword(cf::string("QARN_Medi").get()).get()) != kMediaCount || !names) {
        state.SkipWithError("the media or their names are not there");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(localize->updateLocalizeString(text.get()));
    state.counters["media"] = kMediaCount;
}
BENCHMARK(BM_DoubleSideMediaCaption)->Unit(benchmark::kMicrosecond);

}  // namespace
