// PluginParse.cpp - reading a large generated PDEData.dat: attributes per
// second at several sizes; the cost should grow linearly with the file.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCMachinePluginAttrFile.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A plug-in file of about the given number of attributes, with the mix of a
// real one: options and their choices, comments, texts, quoted values over
// several lines and escapes.
std::string generatedPlugin(int attributes) {
    std::string text = "*% Generated machine plug-in data\n*% Rev 1204\n";
    int made = 1;
    for (int option = 0; made < attributes; ++option) {
        const std::string keyword = "QARN_Option" + std::to_string(option);
        text += "*OpenUI *" + keyword + "/Option " + std::to_string(option) + ": PickOne\n";
        text += "*OrderDependency: " + std::to_string(10 + option) + " AnySetup *" + keyword + "\n";
        text += "*Default" + keyword + ": Choice0\n";
        made += 3;
        for (int choice = 0; choice < 6 && made < attributes; ++choice, ++made) {
            text += "*" + keyword + " Choice" + std::to_string(choice) + "/Choice <41>" + std::to_string(choice) +
                    ": \"" + std::to_string(choice) + "\"\n";
        }
        text += "*% localised strings of " + keyword + "\n";
        text += "*QARNLocalizedString Notice/" + keyword + "_Notice: \"First line of the notice\n"
                "second line <00B0> with an escape\"\n";
        text += "*CloseUI: *" + keyword + "\n";
        made += 2;
    }
    return text;
}

class PluginFile {
public:
    explicit PluginFile(int attributes)
        : path_(std::filesystem::temp_directory_path() /
                ("cdm-bench-" + std::to_string(::getpid()) + "-" + std::to_string(attributes) + ".dat")) {
        std::ofstream(path_, std::ios::binary) << generatedPlugin(attributes);
    }
    ~PluginFile() { std::filesystem::remove(path_); }
    cf::Ref<CFStringRef> path() const { return cf::string(path_.string()); }

private:
    std::filesystem::path path_;
};

CFIndex attributeCount(CKAVULCMachinePluginAttrFile* file) {
    CFIndex n = 0;
    for (auto [name, list] : cf::entries(file->machinePluginAttributes())) n += cf::count(static_cast<CFArrayRef>(list));
    return n;
}

void BM_PluginParse(benchmark::State& state) {
    const PluginFile file(static_cast<int>(state.range(0)));
    const auto path = file.path();
    auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    CFIndex attributes = 0;
    for (auto _ : state) {
        auto parser = cf::make<CKAVULCMachinePluginAttrFile>();
        if (parser->setupAttributeInfosFromFile(path.get(), cache.get()) != kNoErr) {
            state.SkipWithError("the generated file did not parse");
            return;
        }
        attributes = attributeCount(parser.get());
        benchmark::DoNotOptimize(parser.get());
        // Freeing tens of thousands of small objects is the allocator's cost,
        // not the reader's: keep it out of the figure.
        state.PauseTiming();
        parser = nullptr;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * attributes);
    state.counters["attributes"] = static_cast<double>(attributes);
    state.SetComplexityN(attributes);
}
BENCHMARK(BM_PluginParse)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
