// PrintDialogMediaTest.cpp - a print dialog host on the sample model, on a
// system whose dialog provides the colour mode: every medium is selectable
// and settles from every other one, and the matte paper's preset follows
// the ink.
#include "tests/interface/client/LoadedLibrary.hpp"

#include <map>
#include <string>
#include <utility>

namespace client {
namespace {

class PrintDialogMedia : public StartedPrintDialog {};

// Every change from one medium to another (each ordered pair once) answers
// 0 and holds, and the colour profile derived from the medium follows it:
// the rules ran to the end.
TEST_F(PrintDialogMedia, EveryMediumHoldsAfterEveryOther) {
    ASSERT_EQ(valueOf(context_, "QARN_ColorMode"), "<none>") << "the system's dialog provides the colour mode";
    const std::map<std::string, std::string> profileOf = {
        {"1", "Plain"}, {"2", "Glossy"}, {"3", "Matte"}, {"20", "Auto"}};
    const char* walk[] = {"2", "3", "20", "1", "3", "2", "20", "3", "1", "20", "2", "1"};
    std::string from = valueOf(context_, "QARN_Medi");
    ASSERT_EQ(from, "1");
    for (const char* medium : walk) {
        SCOPED_TRACE(testing::Message() << from << " -> " << medium);
        ASSERT_EQ(setData(context_, "QARN_Medi", medium), 0);
        EXPECT_EQ(valueOf(context_, "QARN_Medi"), medium);
        EXPECT_EQ(valueOf(context_, "QARNProfileSpec"), profileOf.at(medium));
        from = medium;
    }
}

// With the colour ink the matte preset applies the photo preset last, whose
// quality wins; with the black ink it keeps its own.
TEST_F(PrintDialogMedia, MattePaperFollowsTheInk) {
    for (const auto& [ink, quality] : {std::pair{"1", "High"}, std::pair{"2", "Standard"}}) {
        SCOPED_TRACE(testing::Message() << "ink " << ink);
        ASSERT_EQ(setData(context_, "QARN_Medi", "1"), 0);
        ASSERT_EQ(setData(context_, "QARN_Ink_", ink), 0);
        ASSERT_EQ(setData(context_, "QARN_Medi", "3"), 0);
        EXPECT_EQ(valueOf(context_, "QARN_Medi"), "3");
        EXPECT_EQ(valueOf(context_, "QARN_PrintQuality"), quality);
    }
}

}  // namespace
}  // namespace client
