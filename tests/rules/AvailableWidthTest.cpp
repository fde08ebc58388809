// Width ranges: parse, the range test with its tolerance and margin, and the
// two managers.
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"
#include "rules/PluginTextSource.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using test_plugin::sourceFromText;

// The spec is empty, the value holds the range and no analyze manager is given. The result is null
// when the value is rejected, so callers check it first.
cf::Ref<CKAVULCPPDAvailableWidthAttribute*> rangeOf(const char* value) {
    return CKAVULCPPDAttribute::initWithPPDAttributeName<CKAVULCPPDAvailableWidthAttribute>(
        CFSTR("QARNAvailableWidth"), CFSTR(""), CFSTR(""), cf::string(value).get(), nullptr);
}

TEST(AvailableWidth, ValuesParseOrFail) {
    // The accepted values have exactly two fields parted by a single space. " 252" splits into an
    // empty field and 252, and the empty one reads as 0, as does "abc". The double space in "252
    // 917" yields a third field, so that value fails.
    struct Case {
        const char* value;
        bool made;
        double minimum, maximum;
    } cases[] = {
        {"252 917", true, 252.0, 917.0},
        {"72.5 612", true, 72.5, 612.0},
        {" 252", true, 0.0, 252.0},
        {"abc 612", true, 0.0, 612.0},
        {"252", false, 0, 0},
        {"252 917 990", false, 0, 0},
        {"252  917", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto range = rangeOf(c.value);
        ASSERT_EQ(bool(range), c.made);
        // A rejected value has no object to read the widths from.
        if (!range) continue;
        EXPECT_DOUBLE_EQ(range->minimumWidth(), c.minimum);
        EXPECT_DOUBLE_EQ(range->maximumWidth(), c.maximum);
    }
}

TEST(AvailableWidth, RangeTestHasOnePointOfToleranceShiftedByTheMargin) {
    auto range = rangeOf("252 917");
    ASSERT_TRUE(range);
    // The limits are inclusive: minimum + margin - 1 up to maximum + margin + 1. For 252 to 917
    // that is 251 to 918 with no margin and 256 to 923 with margin 5. NaN lies in no range.
    struct Case {
        double width, margin;
        bool available;
    } cases[] = {
        {251.0, 0, true}, {918.0, 0, true},  {250.9, 0, false}, {918.1, 0, false},        {256.0, 5, true},
        {923.0, 5, true}, {255.9, 5, false}, {923.1, 5, false}, {std::nan(""), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " margin " + std::to_string(c.margin));
        EXPECT_EQ(range->isAvailableWidth(c.width, c.margin), c.available);
    }
}

TEST(AvailableWidth, ManagersTestEveryRangeOfTheirOwnName) {
    // Both names share one source, so each manager has to pick out its own lines.
    auto source = sourceFromText(
        "*QARNAvailableWidth: \"100 200\"\n*QARNAvailableWidth: \"300 400\"\n"
        "*QARNLFPCutAvailableWidth: \"500 600\"\n");
    auto widths = CKAVULCPPDAvailableWidthAttributeManager::initWithPPDFileType(source.get());
    auto cut = CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::initWithPPDFileType(source.get());
    ASSERT_TRUE(widths);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cf::count(widths->ppdAvailableWidthAttributes()), 2);
    EXPECT_TRUE(widths->isAvailableWidth(150, 0));
    EXPECT_TRUE(widths->isAvailableWidth(350, 0));
    // 250 lies between the two ranges. They are tested one by one and never merged into 100 to
    // 400.
    EXPECT_FALSE(widths->isAvailableWidth(250, 0));
    EXPECT_FALSE(widths->isAvailableWidth(550, 0));
    EXPECT_TRUE(cut->isAvailableWidth(550, 0));
    EXPECT_FALSE(cut->isAvailableWidth(150, 0));

    // Without ranges the manager is still made, but it answers false for 150: no ranges does not
    // mean no limit.
    auto none = CKAVULCPPDAvailableWidthAttributeManager::initWithPPDFileType(sourceFromText("").get());
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->isAvailableWidth(150, 0));
}

// The single number 300 is not a range, so the first manager is not made even though its other
// line is good. The cut manager never reads that name and loads as usual.
TEST(AvailableWidth, OneMalformedRangeRejectsOnlyItsOwnName) {
    auto source = sourceFromText(
        "*QARNAvailableWidth: \"100 200\"\n*QARNAvailableWidth: \"300\"\n"
        "*QARNLFPCutAvailableWidth: \"500 600\"\n");
    EXPECT_FALSE(CKAVULCPPDAvailableWidthAttributeManager::initWithPPDFileType(source.get()));
    EXPECT_TRUE(CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::initWithPPDFileType(source.get()));
}

}  // namespace
