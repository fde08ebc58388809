// The paper rectangle pair: normalisation, the PPD record's geometry, the
// margins and the two tolerances of "the same paper".
#include "resources/CKAVULCPaperSizeStandardization.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Pair = CKAVULCPaperSizeStandardization;

// EXPECT_DOUBLE_EQ allows only a few units in the last place, which fits here because the expected
// values are whole numbers.
void expectRect(const PMRect& r, double top, double left, double bottom, double right) {
    EXPECT_DOUBLE_EQ(r.top, top);
    EXPECT_DOUBLE_EQ(r.left, left);
    EXPECT_DOUBLE_EQ(r.bottom, bottom);
    EXPECT_DOUBLE_EQ(r.right, right);
}

cf::Ref<Pair*> pair(PMRect paper, PMRect page) { return Pair::initWithPaperRect(paper, page); }

}  // namespace

TEST(PaperSizeStandardization, APPDRecordBecomesOriginNormalisedRectangles) {
    ppd_size_t size{};
    size.width = 612, size.length = 792, size.left = 18, size.bottom = 36, size.right = 594, size.top = 756;
    auto p = Pair::initWithPPDSizeType(&size);
    ASSERT_TRUE(p);
    // The page becomes 756 - 36 = 720 high and 594 - 18 = 576 wide, with its corner at the origin.
    // The top margin is 792 - 756 = 36, so the paper starts at -36 and ends at 720 + 36 = 756.
    expectRect(p->standardizedPaperRect(), -36, -18, 756, 594);
    expectRect(p->standardizedPageRect(), 0, 0, 720, 576);
    EXPECT_DOUBLE_EQ(p->width(), 612);
    EXPECT_DOUBLE_EQ(p->length(), 792);
    EXPECT_DOUBLE_EQ(p->topMargin(), 36);
    EXPECT_DOUBLE_EQ(p->leftMargin(), 18);
    EXPECT_DOUBLE_EQ(p->bottomMargin(), 36);
    EXPECT_DOUBLE_EQ(p->rightMargin(), 18);
    EXPECT_FALSE(Pair::initWithPPDSizeType(nullptr));
}

TEST(PaperSizeStandardization, SettingRectanglesMovesThePageToTheOrigin) {
    auto p = pair({10, 20, 110, 220}, {15, 25, 105, 215});
    ASSERT_TRUE(p);
    // The page's corner (15, 25) is subtracted from both rectangles: the paper's top is 10 - 15 =
    // -5, its right edge 220 - 25 = 195.
    expectRect(p->standardizedPaperRect(), -5, -5, 95, 195);
    expectRect(p->standardizedPageRect(), 0, 0, 90, 190);
    // Already normalised rectangles pass unchanged.
    auto q = pair({-5, -5, 95, 195}, {0, 0, 90, 190});
    EXPECT_TRUE(q->isEqualToPaperSize(p.get()));
    // Borderless: paper and page coincide, no margins.
    auto b = pair({3, 4, 300, 400}, {3, 4, 300, 400});
    EXPECT_DOUBLE_EQ(b->topMargin() + b->leftMargin() + b->bottomMargin() + b->rightMargin(), 0.0);
    EXPECT_DOUBLE_EQ(b->width(), 396);
}

TEST(PaperSizeStandardization, CopiesAndAbsentPairs) {
    auto p = pair({10, 20, 110, 220}, {15, 25, 105, 215});
    auto copy = Pair::initWithPaperSizeStandardization(p.get());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isEqualToPaperSize(p.get()));
    EXPECT_NE(copy.get(), p.get());
    // Setting an absent pair is a reset that succeeds: both rectangles become zero.
    EXPECT_EQ(copy->setPaperSizeStandardization(nullptr), kNoErr);
    expectRect(copy->standardizedPaperRect(), 0, 0, 0, 0);
    expectRect(copy->standardizedPageRect(), 0, 0, 0, 0);
    auto zero = Pair::init();
    EXPECT_TRUE(zero->isEqualToPaperSize(nullptr));
    // An absent pair compares like the zero pair, within the tolerance: 0.2 is below 0.283, so
    // this tiny paper still counts as equal.
    EXPECT_TRUE(pair({0, 0, 0, 0.2}, {0, 0, 0, 0.2})->isEqualToPaperSize(nullptr));
    EXPECT_FALSE(p->isEqualToPaperSize(nullptr));
}

TEST(PaperSizeStandardization, TheTwoTolerances) {
    auto base = pair({-36, -18, 756, 594}, {0, 0, 720, 576});
    // d: added to every number but the page's origin; r: added to the
    // paper's right edge alone.
    auto other = [](double d, double r) {
        // The page's origin stays fixed on purpose. If it moved by d as well, normalising would
        // subtract d again and the pair would equal the base for any d.
        return pair({-36 + d, -18 + d, 756 + d, 594 + d + r}, {0, 0, 720 + d, 576 + d});
    };
    // Comparisons with NaN are false, so the last case holds only if a check asks for a difference
    // below its limit instead of rejecting one above it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both limits are exclusive: 0.28 passes the 0.1 mm check and the tolerance itself does not;
    // 0.9 passes the 1 pt check and 1.0 does not.
    struct Case {
        double d, r;
        bool sameWithin01mm, sameWithin1pt;
    } cases[] = {
        {0, Pair::kPaperSizeTolerance, false, true},  // exactly 0.1 mm apart
        {0, 0.28, true, true},
        {0.9, 0, false, true},
        {1.0, 0, false, false},  // exactly 1 pt apart
        {0, nan, false, false},
    };
    for (const auto& c : cases) {
        auto o = other(c.d, c.r);
        EXPECT_EQ(o->isEqualToPaperSize(base.get()), c.sameWithin01mm) << c.d << " " << c.r;
        EXPECT_EQ(o->isEqualInErrorRangeCustomPaperToPaperSize(base.get()), c.sameWithin1pt) << c.d << " " << c.r;
        EXPECT_EQ(base->isEqualToPaperSize(o.get()), c.sameWithin01mm) << c.d << " " << c.r;
    }
    // 0.1 mm in points: 0.1 / 25.4 * 72.
    EXPECT_DOUBLE_EQ(Pair::kPaperSizeTolerance, 0.28346456692913385);
}
