// PaperRangeFilters.cpp - each paper and media range filter called with its
// own keyword as the update pipeline calls it, the extend-item filter and
// the opener's resets, for the print dialog, the opener and the converter,
// on the sample and on fixtures that grow it: scale s adds paper sources
// (50 s in all), custom output papers (250 s) and the choices of an option
// with extend items (125 s), so s = 4 is 200 sources, 1,000 custom papers
// and 500 extend-item choices. Each filter should cost in proportion to s.
// Every iteration first restores the filter's range, as a pass rebuilds it.
#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataManagerPaperSizeModel.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "paper/CKAVULCPaperNumbers.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"

#include "BenchSampleTree.hpp"

#include <PrintCore/PrintCore.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using bench_sample::ClientContext;
using bench_sample::QuietTies;
using bench_sample::SampleRoot;

namespace fs = std::filesystem;

constexpr int kSourcesPerScale = 50;
constexpr int kCustomPapersPerScale = 250;
constexpr int kExtendChoicesPerScale = 125;
// The sample's own sources; the fixture's start above them.
constexpr int kSampleSources = 4;
constexpr int kFirstAddedSource = 100;
constexpr std::int32_t kDialog = 1;
constexpr std::int32_t kConverter = 3;
constexpr char kExtendKeyword[] = "QARN_BnchItm";
// The queue the print dialog's and the opener's contexts name.
constexpr char kQueueName[] = "ZanvoPixelJet770";

Boolean lookUpBenchQueue(const char* queueName, PMQueueFacts* facts, void*) {
    if (!queueName || std::strcmp(queueName, kQueueName) != 0) return false;
    if (facts) {
        *facts = PMQueueFacts{};
        std::strncpy(facts->queueName, kQueueName, sizeof facts->queueName - 1);
        std::strncpy(facts->name, kQueueName, sizeof facts->name - 1);
    }
    return true;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const std::string& contents) {
    std::ofstream(path, std::ios::binary) << contents;
}

int addedSources(int scale) { return scale * kSourcesPerScale - kSampleSources; }

// An option with extend items whose lines depend on the colour mode.
std::string extendItemLines(int scale) {
    const int choices = scale * kExtendChoicesPerScale;
    if (choices == 0) return {};
    std::ostringstream out;
    out << "*OpenUI *" << kExtendKeyword << "/Benchmark Items: PickOne\n*Default" << kExtendKeyword << ": 1\n";
    for (int i = 1; i <= choices; ++i) out << "*" << kExtendKeyword << " " << i << "/Item " << i << ": \"" << i << "\"\n";
    out << "*CloseUI: *" << kExtendKeyword << "\n";
    for (int i = 1; i <= choices; ++i) {
        out << "*QARNExtendItemInfo " << kExtendKeyword << "," << i
            << ": \"*QARN_ColorMode Color||*QARN_PhotoEnhance True|\n||*QARN_PhotoEnhance " << (i % 2 ? "False" : "True")
            << "|\"\n";
    }
    return out.str();
}

// The sample PPD with the added sources behind its own.
std::string ppdText(int scale) {
    std::string ppd = readFile(fs::path(CDM_SOURCE_DIR) / "sample/ppd/ZanvoPixelJet770.ppd");
    std::string sources;
    for (int i = 0; i < addedSources(scale); ++i) {
        const int source = kFirstAddedSource + i;
        sources += "*QARN_PSrc " + std::to_string(source) + "/Tray " + std::to_string(source) + ": \"\"\n";
    }
    const std::string close = "*CloseUI: *QARN_PSrc\n";
    ppd.insert(ppd.find(close), sources);
    return ppd;
}

// The bundle's paper source table with an entry for every added source:
// sheets and rolls, with and without borders, of every priority.
void addSourceInfos(const SampleRoot& root, int scale) {
    const fs::path table = root.bundlePath() / "PaperSourceInfo.plist";
    std::string plist = readFile(table);
    std::ostringstream entries;
    for (int i = 0; i < addedSources(scale); ++i) {
        const bool borderless = i % 3 == 0;
        auto integer = [&](const char* key, int value) {
            entries << "\t\t<key>" << key << "</key>\n\t\t<integer>" << value << "</integer>\n";
        };
        entries << "\t<key>" << kFirstAddedSource + i << "</key>\n\t<dict>\n";
        integer("BorderlessPaperSourceType", 1 + i % 2);
        integer("BorderType", borderless ? 2 : 1);
        integer("PaperType", i % 3);
        integer("ExpansionType", borderless ? 2 : 1);
        integer("MarginType", 1 + i % 4);
        integer("BottomMarginType", 1 + i % 4);
        integer("BottomMarginTypeAppend", 0);
        integer("PrinterType", 0);
        integer("PaperSourcePriority", i % 7);
        entries << "\t\t<key>BorderlessPrintingPaperSources</key>\n\t\t<array>\n";
        if (!borderless) entries << "\t\t\t<string>" << kFirstAddedSource + i - i % 3 << "</string>\n";
        entries << "\t\t</array>\n\t</dict>\n";
    }
    const std::string end = "</dict>\n</plist>";
    plist.insert(plist.rfind(end), entries.str());
    writeFile(table, plist);
}

// Custom papers, half of them beyond the custom limits, offered as output papers.
void addCustomPapers(CKAVULCDataManager& dataManager, int scale) {
    CKAVULCPaperSizeDataManager* paper = dataManager.paperSizeDataManager();
    CKAVULCDataRange* range = dataManager.nsDataRangeForKeyword(CFSTR("QARN_OPapInfo"));
    if (!paper || !range || !paper->customPaperInfos()) return;
    // The paper model made this dictionary mutable; the benchmark fills it
    // as the user's custom paper file would.
    auto infos = const_cast<CFMutableDictionaryRef>(paper->customPaperInfos());
    for (int i = 0; i < scale * kCustomPapersPerScale; ++i) {
        auto key = cf::string(std::to_string(paper_numbers::kFirstCustomPaperKey + i));
        auto entry = cf::mutableDictionary();
        auto put = [&](const char* name, double v) {
            CFDictionarySetValue(entry.get(), cf::string(name).get(), cf::number(v).get());
        };
        put("width", 300 + 2 * i), put("height", 400 + i), put("top", 0), put("left", 0), put("bottom", 0),
            put("right", 0);
        CFDictionarySetValue(infos, key.get(), entry.get());
        auto name = paper_numbers::customOutputPaperName(key.get(), entry.get());
        range->addToAllDataRange(name.get());
        range->addDataRange(name.get());
    }
}

using Filter = OSStatus (CKAVULCDataManager::*)(CKAVULCDataRange*, CFStringRef);

struct FilterStep {
    const char* keyword;
    Filter filter;
};

// Pipeline steps 7 to 14, in their order.
const FilterStep kFilters[] = {
    {"QARN_PSrc", &CKAVULCDataManager::updatePaperSourceDataRange},
    {"QARN_Bdls", &CKAVULCDataManager::updateBorderlessPrintingDataRange},
    {"QARN_OPapInfo", &CKAVULCDataManager::updateOutputPaperInfoDataRange},
    {"QARN_RFitSide", &CKAVULCDataManager::updateRollFitSideDataRange},
    {"QARN_ExpaPurp", &CKAVULCDataManager::updateExpandPurposeDataRange},
    {"QARN_FdSo", &CKAVULCDataManager::updateFeedSourceDataRange},
    {"QARN_UserMedi", &CKAVULCDataManager::updateUserMediaDataRange},
    {"QARN_OutSizSt", &CKAVULCDataManager::updateOutputSizeSettingDataRange},
};

// The fixture of a scale (0: the sample itself) with a data manager of the
// client kind on it, for the benchmark's life.
class Fixture {
public:
    Fixture(std::int32_t clientInfo, int scale)
        : root_(extendItemLines(scale)), context_(clientInfo, clientInfo == kConverter ? nullptr : kQueueName) {
        PMSetQueueLookup(&lookUpBenchQueue, nullptr);
        if (scale > 0) addSourceInfos(root_, scale);
        const fs::path ppdPath = root_.path() / "bench.ppd";
        writeFile(ppdPath, scale > 0 ? ppdText(scale)
                                     : readFile(fs::path(CDM_SOURCE_DIR) / "sample/ppd/ZanvoPixelJet770.ppd"));
        auto ppd = CKAVULCPPDFileType::initWithPPDFilePath(cf::string(ppdPath.string()).get(),
                                                          context_.ppdFileTypeContext());
        dataManager_ = cf::make<CKAVULCDataManager>();
        CKAVULCDataManagerServices services = ties_.services();
        services.paperModel = &CKAVULCDataManagerPaperSizeModel::shared();
        dataManager_->setServices(services);
        dataManager_->setReadings(CKAVULCDataManagerPaperSizeModel::shared(), dataManager_->deviceReadings());
        ready_ = ppd && dataManager_->setPPDFileType(ppd.get(), &context_) == kNoErr;
        if (ready_) addCustomPapers(*dataManager_.get(), scale);
        // A custom paper without margins, so that the custom-size removals run.
        CKAVULCPaperSizeDataManager* paper = ready_ ? dataManager_->paperSizeDataManager() : nullptr;
        if (paper) {
            dataManager_->setDataValueToDataManager(CFSTR("Custom"), CFSTR("PageSize"));
            dataManager_->setDataValueToDataManager(CFSTR("-1"), CFSTR("QARN_Size"));
            const PMRect sheet{0, 0, 800, 600};
            paper->paperSize()->setPaperRect(sheet, sheet);
        }
    }
    ~Fixture() { PMSetQueueLookup(nullptr, nullptr); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    bool ready() const { return ready_; }
    CKAVULCDataManager& dataManager() const { return *dataManager_.get(); }

private:
    SampleRoot root_;
    ClientContext context_;
    QuietTies ties_;
    cf::Ref<CKAVULCDataManager*> dataManager_;
    bool ready_ = false;
};

void runFilter(benchmark::State& state, std::int32_t clientInfo, int scale, const FilterStep& step) {
    Fixture fixture(clientInfo, scale);
    if (!fixture.ready()) {
        state.SkipWithError("the set-up fails");
        return;
    }
    CKAVULCDataManager& dataManager = fixture.dataManager();
    auto keyword = cf::string(step.keyword);
    CKAVULCDataRange* range = dataManager.nsDataRangeForKeyword(keyword.get());
    for (auto _ : state) {
        if (range) range->resetDataRange();
        benchmark::DoNotOptimize((dataManager.*step.filter)(range, keyword.get()));
    }
    state.counters["choices"] = range ? static_cast<double>(cf::count(range->allDataRange())) : 0;
}

template <class Operation>
void runOperation(benchmark::State& state, std::int32_t clientInfo, int scale, Operation operation) {
    Fixture fixture(clientInfo, scale);
    if (!fixture.ready()) {
        state.SkipWithError("the set-up fails");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(operation(fixture.dataManager()));
}

// The extend-item filter on restored ranges of the options it walks.
OSStatus extendItems(CKAVULCDataManager& dataManager) {
    for (const char* keyword : {"QARN_Medi", kExtendKeyword})
        if (CKAVULCDataRange* range = dataManager.nsDataRangeForKeyword(cf::string(keyword).get()))
            range->resetDataRange();
    return dataManager.updateExtendItemDataRanges();
}

// The whole pass: every filter on its restored range, then the extend items.
OSStatus wholePass(CKAVULCDataManager& dataManager) {
    OSStatus last = kNoErr;
    for (const auto& step : kFilters) {
        auto keyword = cf::string(step.keyword);
        CKAVULCDataRange* range = dataManager.nsDataRangeForKeyword(keyword.get());
        if (range) range->resetDataRange();
        last = (dataManager.*step.filter)(range, keyword.get());
    }
    const OSStatus items = extendItems(dataManager);
    return last != kNoErr ? last : items;
}

const struct {
    const char* name;
    std::int32_t clientInfo;
} kClients[] = {{"Dialog", kDialog}, {"Opener", 2}, {"Converter", kConverter}};

const int kScales[] = {0, 1, 2, 4};

std::string benchmarkName(const char* what, const char* client, int scale) {
    return std::string("BM_PaperRanges/") + what + "/" + client + "/" + (scale ? "scale" + std::to_string(scale) : "sample");
}

// Each filter, the extend items, the opener's resets (the opener and the
// converter run them) and the whole pass, per client kind and scale.
const bool kRegistered = [] {
    for (const auto& client : kClients) {
        for (const int scale : kScales) {
            for (const auto& step : kFilters) {
                benchmark::RegisterBenchmark(benchmarkName(step.keyword, client.name, scale).c_str(),
                                             [=](benchmark::State& state) {
                                                 runFilter(state, client.clientInfo, scale, step);
                                             })
                    ->Unit(benchmark::kMicrosecond);
            }
            benchmark::RegisterBenchmark(benchmarkName("ExtendItems", client.name, scale).c_str(),
                                         [=](benchmark::State& state) {
                                             runOperation(state, client.clientInfo, scale, extendItems);
                                         })
                ->Unit(benchmark::kMicrosecond);
            if (client.clientInfo != kDialog) {
                benchmark::RegisterBenchmark(benchmarkName("OpenerResets", client.name, scale).c_str(),
                                             [=](benchmark::State& state) {
                                                 runOperation(state, client.clientInfo, scale,
                                                              [](CKAVULCDataManager& dm) {
                                                                  const OSStatus sources =
                                                                      dm.updatePaperSourceDataRangeForQARNOpener();
                                                                  return sources != kNoErr
                                                                             ? sources
                                                                             : dm.updatePaperSizeDataRangeForQARNOpener();
                                                              });
                                             })
                    ->Unit(benchmark::kMicrosecond);
            }
            benchmark::RegisterBenchmark(benchmarkName("WholePass", client.name, scale).c_str(),
                                         [=](benchmark::State& state) {
                                             runOperation(state, client.clientInfo, scale, wholePass);
                                         })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace
