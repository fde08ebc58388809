// PluginSource.cpp - opening a large generated machine plug-in: parse, the
// option manager and every rule manager, at several sizes. The time per
// attribute should stay flat as the file grows.
#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Writes a plug-in file to disk and times opening it from scratch, including a request for the
// attribute manager of each kind. The text generator puts a fixed block of options first and then
// a variable number of rules that refer to them, so growth in time from one size to the next comes
// from the rules. A file object owns the text on disk and must outlive the timing loop, because
// the path is opened again in every iteration.
constexpr int kOptions = 40;

// A fixed set of options and then rule attributes of every kind that takes
// run-time lines, in turn, each on keys of its own.
std::string generatedPlugin(int ruleAttributes) {
    std::string text = "*% Generated machine plug-in data\n*% Rev 1204\n";
    for (int option = 0; option < kOptions; ++option) {
        const std::string keyword = "QARN_Opt" + std::to_string(option);
        text += "*OpenUI *" + keyword + "/Option " + std::to_string(option) + ": PickOne\n";
        text += "*OrderDependency: " + std::to_string(10 + option) + " AnySetup *" + keyword + "\n";
        text += "*Default" + keyword + ": C0\n";
        // The rules below name C0 to C3 as choices to test or set, so these four have to exist.
        for (int choice = 0; choice < 4; ++choice) {
            text += "*" + keyword + " C" + std::to_string(choice) + "/Choice " + std::to_string(choice) + ": \"" +
                    std::to_string(choice) + "\"\n";
        }
        text += "*CloseUI: *" + keyword + "\n";
    }
    for (int i = 0; i < ruleAttributes; ++i) {
        const std::string n = std::to_string(i);
        // 13 kinds and 40 options share no factor, so over 520 rules each kind meets every option
        // once. Rule 41, for example, is a case 2 constraint on QARN_Opt1 with the key K41.
        const std::string option = "QARN_Opt" + std::to_string(i % kOptions);
        switch (i % 13) {
            case 0:
                text += "*QARNPreset P" + n + "/Preset " + n + ": \"*" + option + " C1 *QARN_Opt1 C2\"\n";
                break;
            case 1:
                // Options repeat every 40 rules, so the number in the choice part is what keeps
                // these keys distinct.
                text += "*QARNHelpTag " + option + ",C" + n + "/Help" + n + ": \"\"\n";
                break;
            case 2:
                text += "*QARNUIConstraint K" + n + ": \"*" + option + " C1|*K" + n + " A\"\n";
                break;
            case 3:
                text += "*QARNLinkValue: \"*" + option + " C" + n + "||*QARN_Opt2 C1\"\n";
                break;
            case 4:
                text += "*QARNConstrainedValue: \"*" + option + " C1|*K" + n + " C2|\"\n";
                break;
            case 5:
                text += "*QARNUICurrentValueFix: \"*" + option + " C1|*K" + n + "\"\n";
                break;
            case 6:
                text += "*QARNLocalizedString s/@@Key" + n + ": \"String " + n + " <00B0>\"\n";
                break;
            case 7:
                // The line break falls inside the quotes, so the reader has to carry one value
                // across two lines.
                text += "*QARNConditionValue K" + n + ": \"*" + option + " C1|C2\n*QARN_Opt3 C0|C3\"\n";
                break;
            case 8:
                text += "*QARNDynamicLocalize K" + n + ": \"*" + option + " C1|@@Key" + n + "\n|@@Other\"\n";
                break;
            case 9:
                text += "*QARNAvailableWidth: \"" + n + " " + std::to_string(i + 100) + "\"\n";
                break;
            case 10:
                text += "*QARNLFPCutAvailableWidth: \"" + n + " " + std::to_string(i + 100) + "\"\n";
                break;
            case 11:
                text += "*QARNHierarchizedMenuInfo K" + n + ",0/Menu" + n + ": \"*" + option + " C1\"\n";
                break;
            default:
                text += "*QARNExtendItemInfo K" + n + ",C1: \"*" + option + " C1|Text|*QARN_Opt4 C1|\"\n";
                break;
        }
    }
    return text;
}

class PluginFile {
public:
    explicit PluginFile(int ruleAttributes) {
        // mkstemp writes the final name into this array, so it must be writable and be copied to
        // path_ only after the call.
        char pattern[] = "/tmp/cdm-bench-source-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        path_ = pattern;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone opens it.
        std::ofstream(path_) << generatedPlugin(ruleAttributes);
    }
    ~PluginFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_OpenPluginSource(benchmark::State& state) {
    const int ruleAttributes = static_cast<int>(state.range(0));
    PluginFile file(ruleAttributes);
    auto path = cf::string(file.path());
    int managers = 0;
    for (auto _ : state) {
        // A new cache per iteration keeps one opening from profiting from the last. Both objects
        // are also released inside the timed loop, so teardown is part of the figure.
        auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
        auto source = CKAVULCMachinePluginType::initWithMachinePluginFilePath(path.get(), nullptr, cache.get());
        if (!source) {
            state.SkipWithError("the generated plug-in did not open");
            break;
        }
        // Every kind's rules are well formed, so every manager is built.
        managers = 0;
        for (int kind = 0; kind < kCKAVULCAttributeManagerKindCount; ++kind) {
            if (source->attributeManager(static_cast<CKAVULCAttributeManagerKind>(kind))) ++managers;
        }
        benchmark::DoNotOptimize(source.get());
    }
    state.SetItemsProcessed(state.iterations() * ruleAttributes);
    state.counters["managers"] = managers;
    // The rate is rules per second, and kInvert turns it into seconds per rule: 2000 rules in 10
    // ms give 200,000 per second, shown as 5 microseconds.
    state.counters["ns_per_rule"] =
        benchmark::Counter(static_cast<double>(ruleAttributes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Sizes grow fourfold: with linear cost the time per rule stays level, while quadratic cost would
// raise it about four times per step.
BENCHMARK(BM_OpenPluginSource)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

}  // namespace
