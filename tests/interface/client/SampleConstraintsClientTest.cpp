// SampleConstraintsClientTest.cpp - the sample PPD's own UI constraints
// against what a print dialog settles on the sample: with the roll unit
// off, then on, every choice of every other option that is selectable at
// its turn is set once through 3401; after each 3401 the values, marked into
// a libcups record of the PPD as a host marks them, leave no constraint
// holding.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <algorithm>
#include <iostream>

namespace client {
namespace {

constexpr char kRollUnit[] = "QARN_RollUnit";
constexpr char kRollSize[] = "QARN_120_48";
constexpr char kRollSource[] = "48";

// A 3401 that did not answer 0, and the values that decide whether the
// rules allow it, read right after it.
struct Refusal {
    std::string keyword, choice;
    std::int32_t status;
    std::string expandPage, expandPurpose, pageSize;
};

// The keywords whose change lays the expanded page out anew.
const Strings kExpansionLayoutKeywords = {"QARN_ExpaPage", "QARN_ExpaPurp", "QARN_ESizePer", "QARN_OutSizSt",
                                          "QARN_OPapInfo", "QARN_PageSize", "QARN_RFitSide", "QARN_RoWd"};

// The one refusal the rules allow on the sample: with the page expanded to
// an output paper size on a custom page size, the layout looks the output
// paper up among the page sizes of the current paper source; a source that
// has none of that size (and a custom size, no size code to fall back on)
// leaves nothing to lay out, and the update answers the layout's -50,
// keeping what it stored (the sweep meets it after "QARN_PSrc" 21 and
// "QARN_OPapInfo" 5 on a custom size).
bool isExpansionWithoutOutputPaper(const Refusal& r) {
    return r.status == kParamErr &&
           std::count(kExpansionLayoutKeywords.begin(), kExpansionLayoutKeywords.end(), r.keyword) > 0 &&
           r.expandPage == "1" && r.expandPurpose == "2" && r.pageSize == "Custom";
}

class SampleConstraints : public PrintDialogClient, public testing::WithParamInterface<const char*> {
protected:
    // The options libcups finds in conflict once `values` are marked:
    // PageRegion before PageSize, since marking one unmarks the other and a
    // host prints with PageSize.
    static Strings conflicts(ppd_file_t* record, const Texts& values) {
        ppdMarkDefaults(record);
        for (const auto& [keyword, choice] : values) {
            const bool isPage = clientKeyword(keyword) != keyword;
            if (!isPage) ppdMarkOption(record, keyword.c_str(), choice.c_str());
        }
        for (const char* page : {"PageRegion", "PageSize"}) {
            auto it = values.find(page);
            if (it != values.end()) ppdMarkOption(record, page, it->second.c_str());
        }
        Strings held;
        if (ppdConflicts(record) == 0) return held;
        for (ppd_option_t* option : recordOptions(record)) {
            if (!option->conflicted) continue;
            const ppd_choice_t* marked = ppdFindMarkedChoice(record, option->keyword);
            held.push_back(std::string(option->keyword) + " " + (marked ? marked->choice : "<none>"));
        }
        return held;
    }
};

// A 3401 that fails is recorded, must be one the rules allow, and the
// sweep goes on; every constraint that holds after a 3401 fails the run.
TEST_P(SampleConstraints, NoConstraintOfThePPDHoldsAfterAnySetting) {
    const std::string rollUnit = GetParam();
    ppd_file_t* check = hostRecord();
    ASSERT_NE(check, nullptr);
    const void* context = printDialogContext();
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(setData(context, kRollUnit, rollUnit.c_str()), 0);
    ASSERT_EQ(valueOf(context, kRollUnit), rollUnit);
    ASSERT_EQ(conflicts(check, ppdFormValues(context)), Strings{});

    std::vector<Refusal> refusals;
    int set = 0;
    bool rollSizeOffered = false, rollSizeSet = false;
    for (const std::string& keyword : allOptions(context)) {
        if (keyword == kRollUnit) continue;
        const OptionState turn = stateOf(context, keyword);
        if (turn.rangeStatus != 0) continue;  // no range: nothing to choose
        for (const std::string& choice : turn.range) {
            if (keyword == "QARN_PageSize" && choice == kRollSize) rollSizeOffered = true;
            const std::int32_t status = setData(context, keyword.c_str(), choice.c_str());
            if (status == 0) {
                ++set;
                if (keyword == "QARN_PageSize" && choice == kRollSize) {
                    rollSizeSet = true;
                    EXPECT_EQ(valueOf(context, "QARN_PSrc"), kRollSource) << "the source follows the size";
                }
            } else {
                refusals.push_back({keyword, choice, status, valueOf(context, "QARN_ExpaPage"),
                                    valueOf(context, "QARN_ExpaPurp"), valueOf(context, "QARN_PageSize")});
            }
            const Strings held = conflicts(check, ppdFormValues(context));
            EXPECT_EQ(held, Strings{}) << "roll unit " << rollUnit << ", after 3401 " << keyword << " " << choice
                                       << " (" << status << ")";
            if (!held.empty()) return;
        }
    }
    for (const Refusal& r : refusals) {
        std::cout << "  3401 " << r.keyword << " " << r.choice << " answers " << r.status << "\n";
        EXPECT_TRUE(isExpansionWithoutOutputPaper(r))
            << r.keyword << " " << r.choice << " answers " << r.status << " with QARN_ExpaPage " << r.expandPage
            << ", QARN_ExpaPurp " << r.expandPurpose << ", QARN_PageSize " << r.pageSize;
    }
    EXPECT_GT(set, 100) << "the sweep set almost nothing";
    // The roll size is offered, and then settles, only with the roll unit.
    EXPECT_EQ(rollSizeOffered, rollUnit == "True");
    EXPECT_EQ(rollSizeSet, rollUnit == "True");
}

INSTANTIATE_TEST_SUITE_P(RollUnit, SampleConstraints, testing::Values("False", "True"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string("RollUnit") + info.param;
                         });

}  // namespace
}  // namespace client
