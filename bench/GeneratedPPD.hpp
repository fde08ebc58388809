// GeneratedPPD.hpp - what the benchmarks share: a PPD of a chosen size,
// written to a temporary file for the life of the object, and libcups' read
// of a file, the measure the library's costs are set against.
#pragma once

#include <benchmark/benchmark.h>

// libcups marks its PPD reader deprecated; the benchmarks measure that reader.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace bench_ppd {

// A PPD of `options` options of eight choices, each translated into one
// language, and `constraints` UIConstraints lines between them.
inline std::string generatedPPD(int options, int constraints) {
    std::string text =
        "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
        "*LanguageEncoding: UTF-8\n*PCFileName: \"BIG.PPD\"\n*Manufacturer: \"Zanvo\"\n"
        "*Product: \"(Zanvo Bench 1)\"\n*ModelName: \"Zanvo Bench 1\"\n*NickName: \"Zanvo Bench 1\"\n"
        "*ShortNickName: \"Zanvo Bench 1\"\n*PSVersion: \"(3010.000) 0\"\n*cupsLanguages: \"fr\"\n"
        "*QARNPrinterPrefID: \"BENCH\"\n";
    text += "*OpenUI *PageSize/Size: PickOne\n*DefaultPageSize: S0\n";
    for (int s = 0; s < 40; ++s) text += "*PageSize S" + std::to_string(s) + "/Size " + std::to_string(s) + ": \"\"\n";
    text += "*CloseUI: *PageSize\n";
    // Width and height grow by 10 per size and the printable area stays 8 inside each edge: S3 is
    // 230 by 330 with the area 8 8 222 322.
    for (int s = 0; s < 40; ++s) {
        const std::string n = std::to_string(s);
        const std::string w = std::to_string(200 + 10 * s), h = std::to_string(300 + 10 * s);
        text += "*PaperDimension S" + n + "/Size " + n + ": \"" + w + " " + h + "\"\n";
        text += "*ImageableArea S" + n + "/Size " + n + ": \"8 8 " + std::to_string(192 + 10 * s) + " " +
                std::to_string(292 + 10 * s) + "\"\n";
    }
    for (int o = 0; o < options; ++o) {
        // Groups hold 25 options, so option 0 opens G0 and option 25 opens G1.
        if (o % 25 == 0) text += "*OpenGroup: G" + std::to_string(o / 25) + "/Group " + std::to_string(o / 25) + "\n";
        const std::string k = "QARN_Opt" + std::to_string(o);
        text += "*OpenUI *" + k + "/Option " + std::to_string(o) + ": PickOne\n";
        // The order number falls from options to 1, so with 200 options the first gets 200 and the
        // last gets 1.
        text += "*OrderDependency: " + std::to_string(options - o) + " AnySetup *" + k + "\n";
        text += "*Default" + k + ": C0\n";
        for (int c = 0; c < 8; ++c) text += "*" + k + " C" + std::to_string(c) + "/Choice " + std::to_string(c) + ": \"\"\n";
        text += "*CloseUI: *" + k + "\n";
        // The fr prefix has to match the language that cupsLanguages declares in the header. The
        // option's own caption goes under Translation, its choices under the keyword.
        text += "*fr.Translation " + k + "/Option " + std::to_string(o) + " (fr): \"\"\n";
        for (int c = 0; c < 8; ++c) text += "*fr." + k + " C" + std::to_string(c) + "/Choix " + std::to_string(c) + ": \"\"\n";
        // The second test closes a last group that is not full: with 30 options G0 closes after
        // option 24 and G1 after option 29.
        if (o % 25 == 24 || o == options - 1) text += "*CloseGroup: G" + std::to_string(o / 25) + "\n";
    }
    // Needs at least one option when constraints is above zero, because both indexes are taken
    // modulo options. With 200 options, i = 9 pairs Opt9 C1 with Opt64 C1; i = 200 returns to Opt0
    // and Opt1, but now with C0 and C1, as 200 / 8 % 8 is 1.
    for (int i = 0; i < constraints; ++i) {
        const int a = i % options, b = (i * 7 + 1) % options;
        text += "*UIConstraints: *QARN_Opt" + std::to_string(a) + " C" + std::to_string(i % 8) + " *QARN_Opt" +
                std::to_string(b) + " C" + std::to_string((i / 8) % 8) + "\n";
    }
    return text;
}

// Owns the file on disk: readers must be done with the path before the object goes. The name holds
// only the process ID and the option count, so objects alive together in one process need
// different counts.
class PPDFile {
public:
    PPDFile(int options, int constraints, const std::string& extraLines = {})
        : path_(std::filesystem::temp_directory_path() /
                ("cdm-bench-" + std::to_string(::getpid()) + "-" + std::to_string(options) + ".ppd")) {
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // anyone asks for its path.
        std::ofstream(path_, std::ios::binary) << generatedPPD(options, constraints) << extraLines;
    }
    ~PPDFile() { std::filesystem::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// Opening and closing are both timed, and each pass frees what it read, so memory does not build
// up over the iterations.
inline void readWithLibcups(benchmark::State& state, const std::string& path) {
    for (auto _ : state) {
        ppd_file_t* ppd = ppdOpenFile(path.c_str());
        if (!ppd) {
            state.SkipWithError("libcups does not read the file");
            return;
        }
        benchmark::DoNotOptimize(ppd);
        ppdClose(ppd);
    }
}
#pragma GCC diagnostic pop

}  // namespace bench_ppd
