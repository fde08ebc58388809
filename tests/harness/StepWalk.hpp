// StepWalk.hpp - rule data that settles only after many passes: while
// QARN_Go is On, every choice Sk of QARN_Step but the last forbids itself
// and names Sk+1 as its constrained value, so an update walks one choice
// per pass from S0 to S<steps>. The lines fit the PPD and the plug-in.
#pragma once

#include "tests/harness/RollVariants.hpp"

#include <string>
#include <vector>

namespace cdmtest {

// The walk's choice Sk. Not "S" + string: g++ 12 warns falsely there at -O3
// (-Wrestrict, GCC bug 105651).
inline std::string stepChoice(int k) {
    std::string choice(1, 'S');
    choice += std::to_string(k);
    return choice;
}

inline std::string stepWalk(int steps) {
    std::vector<std::string> choices;
    for (int k = 0; k <= steps; ++k) choices.push_back(stepChoice(k));
    std::string lines = pickOne("QARN_Go", 110, "Off", {"Off", "On"}) + pickOne("QARN_Step", 111, "S0", choices);
    for (int k = 0; k < steps; ++k) {
        const std::string step = "*QARN_Step " + choices[static_cast<std::size_t>(k)];
        lines += "*QARNUIConstraint: \"*QARN_Go On " + step + "|" + step + "\"\n";
        lines += "*QARNConstrainedValue: \"*QARN_Go On " + step + "|*QARN_Step " +
                 choices[static_cast<std::size_t>(k) + 1] + "|\"\n";
    }
    return lines;
}

}  // namespace cdmtest
