// RealPPDClientTest.cpp - the print dialog on real public PPDs, each with
// the sample model's driver facts appended and a queue of its own: the
// start with the host's record, then every choice of every option set once
// through 3401. After each 3401 that answers 0, no UI constraint of the PPD
// holds between two current values.
// By default a fixed selection runs: the largest files, those that define
// an option keyword twice and those whose default is none of the option's
// choices. CDM_REAL_PPDS=all runs every file of the makers.
#include "tests/interface/client/LoadedLibrary.hpp"
#include "tests/harness/RealPPDs.hpp"
#include "tests/harness/SampleDriverFacts.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace client {
namespace {


#if defined(CDM_SANITIZE)
constexpr std::size_t kPerKind = 1;  // libcups' reader is slow under the sanitizers
#else
constexpr std::size_t kPerKind = 3;
#endif

// What a text scan of a PPD finds, without libcups.
struct Scan {
    std::uintmax_t size = 0;
    bool keywordTwice = false;
    bool defaultOutsideChoices = false;
};

Scan scan(const std::string& path) {
    Scan out;
    std::error_code error;
    out.size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    std::set<std::string> opened;
    std::map<std::string, std::set<std::string>> choices;
    std::map<std::string, std::string> defaults;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("*OpenUI *", 0) == 0) {
            const std::string keyword = line.substr(9, line.find_first_of("/: ", 9) - 9);
            if (!opened.insert(keyword).second) out.keywordTwice = true;
            choices[keyword];
        } else if (line.rfind("*Default", 0) == 0) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) continue;
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            defaults[line.substr(8, colon - 8)] = value;
        } else if (line.size() > 1 && line[0] == '*' && line[1] != '%') {
            const std::size_t space = line.find(' ');
            const std::size_t colon = line.find(':');
            if (space == std::string::npos || colon == std::string::npos || space > colon) continue;
            const std::string keyword = line.substr(1, space - 1);
            auto it = choices.find(keyword);
            if (it != choices.end()) it->second.insert(line.substr(space + 1, line.find_first_of("/:", space) - space - 1));
        }
    }
    for (const auto& [keyword, list] : choices) {
        auto it = defaults.find(keyword);
        if (it != defaults.end() && !list.empty() && !list.count(it->second)) out.defaultOutsideChoices = true;
    }
    return out;
}

// The CI selection: the largest files, and the first of each other kind.
std::vector<std::string> selection(const std::vector<std::string>& files) {
    std::vector<std::pair<std::uintmax_t, std::string>> bySize;
    std::vector<std::string> twice, outside, chosen;
    for (const std::string& file : files) {
        const Scan s = scan(file);
        bySize.emplace_back(s.size, file);
        if (s.keywordTwice && twice.size() < kPerKind) twice.push_back(file);
        if (s.defaultOutsideChoices && outside.size() < kPerKind) outside.push_back(file);
    }
    std::sort(bySize.rbegin(), bySize.rend());
    for (std::size_t i = 0; i < std::min(kPerKind, bySize.size()); ++i) chosen.push_back(bySize[i].second);
    for (const auto* list : {&twice, &outside})
        for (const std::string& file : *list)
            if (std::find(chosen.begin(), chosen.end(), file) == chosen.end()) chosen.push_back(file);
    return chosen;
}

// Whether a current value takes part in a constraint's side: an empty
// choice stands for any value but the ones that mean "not in use"; the custom
// size line's "CustomPageSize True" is PageSize's Custom choice, as libcups
// counts it.
bool sideHolds(const Texts& values, const std::string& keyword, const std::string& choice) {
    if (cdmtest::isCustomSizePair(keyword.c_str(), choice.c_str()))
        return sideHolds(values, "PageSize", "Custom");
    auto it = values.find(keyword);
    if (it == values.end()) return false;
    if (choice.empty()) return it->second != "None" && it->second != "False" && it->second != "Off";
    return it->second == choice;
}

class RealPPDClient : public PrintDialogClient {
protected:
    // The constraints of the record that hold between the current values;
    // `halfHeld` counts those of which one side holds (the check is not idle).
    static std::vector<std::string> heldConstraints(ppd_file_t* record, const Texts& values, long& halfHeld) {
        std::vector<std::string> held;
        for (int i = 0; i < record->num_consts; ++i) {
            const ppd_const_t& c = record->consts[i];
            const bool first = sideHolds(values, c.option1, c.choice1);
            const bool second = sideHolds(values, c.option2, c.choice2);
            if (first && second)
                held.push_back(std::string(c.option1) + " " + c.choice1 + " / " + c.option2 + " " + c.choice2);
            else if (first || second)
                ++halfHeld;
        }
        return held;
    }

    struct Outcome {
        std::int32_t start = 0;
        int set = 0, refused = 0, other = 0;
        long halfHeld = 0;
    };

    // One PPD: its queue, the host's record, the start, every choice.
    Outcome run(const std::string& source, int serial) {
        Outcome outcome;
        const cdmtest::FactsPPD facts(source);
        const std::string queue = "Real" + std::to_string(serial);
        std::string why;
        EXPECT_TRUE(cupsd_->addQueue(queue, facts.path(), &why)) << why;
        ppd_file_t* record = hostRecord(facts.path());
        if (!record) return outcome;
        Message context(0);
        outcome.start = startPrintDialog(context, record, queue.c_str());
        if (outcome.start != 0) return outcome;
        const std::vector<ppd_option_t*> options = recordOptions(record);
        // The check looks values up under the PPD's keywords: most options
        // must be found there, or it would check nothing.
        const Texts values = ppdFormValues(context.handle());
        const auto found = std::count_if(options.begin(), options.end(),
                                         [&](ppd_option_t* option) { return values.count(option->keyword) > 0; });
        EXPECT_GE(found * 2, static_cast<std::ptrdiff_t>(options.size())) << source;
        for (ppd_option_t* option : options) {
            const std::string keyword = clientKeyword(option->keyword);
            for (int c = 0; c < option->num_choices; ++c) {
                const char* choice = option->choices[c].choice;
                const std::int32_t status = setData(context.handle(), keyword.c_str(), choice);
                if (status == kParamErr) {
                    ++outcome.refused;
                    continue;
                }
                if (status != 0) {
                    ++outcome.other;
                    ADD_FAILURE() << source << ": 3401 " << keyword << " " << choice << " answers " << status;
                    continue;
                }
                ++outcome.set;
                const std::vector<std::string> held = heldConstraints(record, ppdFormValues(context.handle()), outcome.halfHeld);
                if (!held.empty()) {
                    ADD_FAILURE() << source << ": after " << keyword << " " << choice << " the constraint "
                                  << held.front() << " holds";
                    return outcome;
                }
            }
        }
        return outcome;
    }
};

TEST_F(RealPPDClient, EveryChoiceOfEveryOptionOnceAndNoConstraintHoldsAfterwards) {
    const cdmtest::RealPPDs real;
    if (real.files().empty())
        GTEST_SKIP() << "no real PPDs: install openprinting-ppds and foomatic-db-compressed-ppds, and python3";
    const char* all = std::getenv("CDM_REAL_PPDS");
    const std::vector<std::string> files =
        all && std::string(all) == "all" ? real.files() : selection(real.files());
    std::map<std::int32_t, std::vector<std::string>> starts;
    int set = 0, refused = 0;
    long halfHeld = 0;
    const auto began = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Outcome outcome = run(files[i], static_cast<int>(i));
        starts[outcome.start].push_back(std::filesystem::path(files[i]).filename().string());
        set += outcome.set;
        refused += outcome.refused;
        halfHeld += outcome.halfHeld;
        // A context per file: the fixture stops them and closes the records.
        for (Message& context : contexts_) stop(context);
        contexts_.clear();
        if (HasFailure()) break;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%zu PPDs in %.1f s: %d choices set, %d answered -50; %ld constraint checks met one side\n",
                files.size(), seconds, set, refused, halfHeld);
    for (const auto& [status, names] : starts) {
        std::printf("  1000 answers %d on %zu:", status, names.size());
        for (std::size_t i = 0; i < std::min<std::size_t>(names.size(), 5); ++i) std::printf(" %s", names[i].c_str());
        std::printf("%s\n", names.size() > 5 ? " ..." : "");
    }
    EXPECT_GT(set, 0);
    EXPECT_GT(halfHeld, 0) << "no constraint ever met a current value: the check looked at nothing";
}

}  // namespace
}  // namespace client
