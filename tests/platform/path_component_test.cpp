// The one check for names from data that become a path component, over
// 8-bit and UTF-16 text alike.
#include <Support/PathComponent.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs a table of names through path_component::isSafe twice, as 8-bit and as UTF-16 text, and
// expects the same answer from both overloads.
TEST(PathComponent, OnlyANameInsideTheFolderPasses) {
    using namespace std::string_literals;
    // The names are std::string and those with a null use the s suffix, so "PX\0" stays three
    // characters long and the null reaches the check.
    const struct {
        std::string name;
        bool safe;
    } cases[] = {
        {"", false},
        {".", false},
        {"..", false},
        {"/", false},
        {"a/b", false},
        {"../x", false},
        {"/etc", false},
        {"trailing/", false},
        {"PX\0"s, false},
        {"a\0/b"s, false},
        {"\0"s, false},
        {"PixelJet 770", true},
        {"...", true},
        {".hidden", true},
        {"a..b", true},
        {"caf\xC3\xA9", true},
        {"PX770.bundle", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.name));
        EXPECT_EQ(path_component::isSafe(std::string_view(c.name)), c.safe);
        // Each byte becomes one unit without decoding UTF-8, so the five bytes of "caf\xC3\xA9"
        // give five units.
        const std::u16string units(c.name.begin(), c.name.end());
        EXPECT_EQ(path_component::isSafe(std::u16string_view(units)), c.safe);
    }
    // Compiles only while the 8-bit overload stays usable in constant expressions.
    static_assert(!path_component::isSafe(std::string_view("..")));
}

}  // namespace
