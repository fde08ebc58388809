// RollVariants.hpp - two variants of the sample made by editing its text:
// the roll-unit variant (the sample's one roll, "48" with feed source "4",
// allowed by the installed roll unit) and the two-roll variant (feed sources
// "2" roll 1, "3" roll 2 and "11" automatic on "48", A4 on the roll, and
// the rotation, width match and high speed options the roll rules read).
// The engine suites edit their tree's files with these, the client suites
// the PPD they hand to their scheduler and the driver tree they copy.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace cdmtest {

struct TextEdit {
    std::string pattern;      // ECMAScript regular expression
    std::string replacement;  // every match replaced, "$1" as usual
};
using TextEdits = std::vector<TextEdit>;

inline std::string edited(std::string text, const TextEdits& edits) {
    for (const TextEdit& e : edits) text = std::regex_replace(text, std::regex(e.pattern), e.replacement);
    return text;
}

inline const TextEdits& rollUnitPPDEdits() {
    static const TextEdits edits = {{"\\*DefaultQARN_RollUnit: False", "*DefaultQARN_RollUnit: True"}};
    return edits;
}

// A PickOne option of test choices, each its own caption.
inline std::string pickOne(const std::string& keyword, int order, const std::string& defaultChoice,
                                 const std::vector<std::string>& choices) {
    std::string block = "*OpenUI *" + keyword + "/" + keyword + ": PickOne\n*OrderDependency: " +
                        std::to_string(order) + " AnySetup *" + keyword + "\n*Default" + keyword + ": " +
                        defaultChoice + "\n";
    for (const auto& choice : choices) block += "*" + keyword + " " + choice + "/" + choice + ": \"\"\n";
    return block + "*CloseUI: *" + keyword + "\n";
}

inline TextEdits twoRollPPDEdits() {
    TextEdits edits = rollUnitPPDEdits();
    edits.push_back({"\\*QARN_FdSo 16/Manual Wide Feed: \"\"\\n",
                     "*QARN_FdSo 16/Manual Wide Feed: \"\"\n*QARN_FdSo 3/Roll 2: \"\"\n*QARN_FdSo 11/Automatic Roll: \"\"\n"});
    edits.push_back({"\\*% End of ZanvoPixelJet770.ppd",
                     pickOne("QARN_ARot", 120, "0", {"0", "1"}) + pickOne("QARN_HiPS", 121, "0", {"0", "1"}) +
                         pickOne("QARN_MtWd", 122, "0", {"0", "1", "2"}) +
                         pickOne("QARN_RAng", 123, "0", {"0", "90", "270"}) + "*% End of ZanvoPixelJet770.ppd"});
    // A4 on the roll.
    for (const char* line : {"PageSize", "PageRegion"}) {
        edits.push_back({std::string("(\\*") + line + " QARN_4_1/A4 \\(Rear Tray\\): ([^\\n]*)\\n)",
                         std::string("$1*") + line + " QARN_4_48/A4 (Roll): $2\n"});
    }
    edits.push_back({"(\\*ImageableArea QARN_4_1/A4 \\(Rear Tray\\): \"8.5 14 586.5 833.5\"\\n)",
                     "$1*ImageableArea QARN_4_48/A4 (Roll): \"8.5 14 586.5 833.5\"\n"});
    edits.push_back({"(\\*PaperDimension QARN_4_1/A4 \\(Rear Tray\\): \"595 842\"\\n)",
                     "$1*PaperDimension QARN_4_48/A4 (Roll): \"595 842\"\n"});
    return edits;
}

// The two-roll variant's paper path table (the model folder's
// "PaperPathInfo.xml"): the original paper source of the roll takes its
// paper type from the feed source, so both rolls and the automatic switch
// are roll paper.
inline const TextEdits& twoRollPaperPathEdits() {
    static const TextEdits edits = {
        {"<key>4</key>",
         "<key>3</key><dict><key>PaperType</key><integer>2</integer></dict>"
         "<key>11</key><dict><key>PaperType</key><integer>2</integer></dict><key>4</key>"},
        {"(<key>2</key>\\s*<dict>\\s*<key>PaperType</key>\\s*<integer>)1", "$012"}};
    return edits;
}

// The two-roll variant's paper path items (the model folder's
// "CommandSpec.xml"): the printer's path (3, 0) is roll 1's feed source "2",
// (3, 1) roll 2's "3", in place of the sample's one roll "4".
inline const TextEdits& twoRollCommandSpecEdits() {
    static const TextEdits edits = {
        {"(<key>FeedSourceID</key>\\s*<integer>)4(</integer>\\s*<key>PaperSourceID</key>\\s*<string>48</string>\\s*</dict>)",
         "$012$2"},
        {"(<key>FeedSourceID</key>\\s*<integer>)4(</integer>\\s*<key>PaperSourceID</key>\\s*<string>48</string>)"
         "\\s*<key>MediaID</key>\\s*<integer>2</integer>",
         "$013$2"}};
    return edits;
}

}  // namespace cdmtest
