// CKAVULCPaperSizeStandardization.cpp - the paper rectangle pair.
#include "resources/CKAVULCPaperSizeStandardization.hpp"

#include <cmath>

namespace {

constexpr PMRect kZeroRect = {0.0, 0.0, 0.0, 0.0};

// True when |a - b| is strictly below the tolerance; a NaN difference is not.
bool isWithin(double a, double b, double tolerance) {
    double d = std::fabs(a - b);
    return d < tolerance;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPaperSizeStandardization)

CKAVULCPaperSizeStandardization::CKAVULCPaperSizeStandardization() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPaperSizeStandardization::~CKAVULCPaperSizeStandardization() { cleanUpClass(); }

void CKAVULCPaperSizeStandardization::initializeClass() noexcept {
    // Both rectangles start at zero, so a fresh object has zero size and margins and matches a
    // null paper in the comparisons.
    mPageRect = kZeroRect;
    mPaperRect = kZeroRect;
}

void CKAVULCPaperSizeStandardization::cleanUpClass() noexcept {}

cf::Ref<CKAVULCPaperSizeStandardization*> CKAVULCPaperSizeStandardization::init() {
    return cf::make<CKAVULCPaperSizeStandardization>();
}

cf::Ref<CKAVULCPaperSizeStandardization*> CKAVULCPaperSizeStandardization::initWithPaperRect(const PMRect& paperRect,
                                                                                            const PMRect& pageRect) {
    auto self = init();
    if (!self || self->setPaperRect(paperRect, pageRect) != kNoErr) return nullptr;
    return self;
}

cf::Ref<CKAVULCPaperSizeStandardization*> CKAVULCPaperSizeStandardization::initWithPPDSizeType(
    const ppd_size_t* size) {
    auto self = init();
    // A null size makes the setter fail, so the caller gets no object instead of a zero-sized
    // paper.
    if (!self || self->setPPDSizeType(size) != kNoErr) return nullptr;
    return self;
}

cf::Ref<CKAVULCPaperSizeStandardization*> CKAVULCPaperSizeStandardization::initWithPaperSizeStandardization(
    const CKAVULCPaperSizeStandardization* other) {
    auto self = init();
    // A null source is no failure here: the setter stores zero rectangles, and the caller gets an
    // empty paper.
    if (!self || self->setPaperSizeStandardization(other) != kNoErr) return nullptr;
    return self;
}

// setPaperRect: stores both rectangles moved so that the page starts at 0,0.
OSStatus CKAVULCPaperSizeStandardization::setPaperRect(const PMRect& paperRect, const PMRect& pageRect) {
    // The page's corner is read before any member is written, and both rectangles move by the same
    // offset, so sizes and margins are preserved. The paper's top and left become negative when
    // the page lies inside the sheet.
    const double t0 = pageRect.top;
    const double l0 = pageRect.left;
    mPaperRect = {paperRect.top - t0, paperRect.left - l0, paperRect.bottom - t0, paperRect.right - l0};
    mPageRect = {pageRect.top - t0, pageRect.left - l0, pageRect.bottom - t0, pageRect.right - l0};
    return kNoErr;
}

// setPPDSizeType: libcups' sizes grow upwards from the sheet's bottom-left
// corner; ours grow downwards, so the y values change sign.
OSStatus CKAVULCPaperSizeStandardization::setPPDSizeType(const ppd_size_t* size) {
    if (!size) return kParamErr;
    const double width = size->width;
    const double length = size->length;
    // PMRect runs top, left, bottom, right. For a 612 by 792 sheet with 18-point margins, paper is
    // {-792, 0, 0, 612} and page is {-774, 18, -18, 594}. After setPaperRect they are {-18, -18,
    // 774, 594} and {0, 0, 756, 576}.
    const PMRect paper = {-length, 0.0, 0.0, width};
    const PMRect page = {-double(size->top), double(size->left), -double(size->bottom), double(size->right)};
    return setPaperRect(paper, page);
}

OSStatus CKAVULCPaperSizeStandardization::setPaperSizeStandardization(const CKAVULCPaperSizeStandardization* other) {
    if (!other) return setPaperRect(kZeroRect, kZeroRect);
    // The source is already standardized, so the shift is zero and its values are kept; passing
    // the object itself is harmless too.
    return setPaperRect(other->mPaperRect, other->mPageRect);
}

// Sizes come from differences because the paper does not start at 0: right 594 minus left -18
// gives 612.
double CKAVULCPaperSizeStandardization::width() const { return mPaperRect.right - mPaperRect.left; }
double CKAVULCPaperSizeStandardization::length() const { return mPaperRect.bottom - mPaperRect.top; }
// The margins are distances from sheet edge to page edge, so one turns negative when the page
// reaches beyond the sheet on that side.
double CKAVULCPaperSizeStandardization::leftMargin() const { return mPageRect.left - mPaperRect.left; }
double CKAVULCPaperSizeStandardization::rightMargin() const { return mPaperRect.right - mPageRect.right; }
double CKAVULCPaperSizeStandardization::topMargin() const { return mPageRect.top - mPaperRect.top; }
double CKAVULCPaperSizeStandardization::bottomMargin() const { return mPaperRect.bottom - mPageRect.bottom; }

bool CKAVULCPaperSizeStandardization::isEqualWithin(const CKAVULCPaperSizeStandardization* other,
                                                    double tolerance) const {
    // A null other is compared as an all-zero paper, so it matches an object whose edges are all
    // within the tolerance of zero.
    const PMRect otherPage = other ? other->mPageRect : kZeroRect;
    const PMRect otherPaper = other ? other->mPaperRect : kZeroRect;
    const double mine[8] = {mPageRect.top,  mPageRect.left,  mPageRect.bottom,  mPageRect.right,
                            mPaperRect.top, mPaperRect.left, mPaperRect.bottom, mPaperRect.right};
    const double theirs[8] = {otherPage.top,  otherPage.left,  otherPage.bottom,  otherPage.right,
                              otherPaper.top, otherPaper.left, otherPaper.bottom, otherPaper.right};
    // All edges must agree, not just the sheet size: two 612 by 792 sheets with margins of 18 and
    // 20 points differ, even at the 1-point tolerance.
    for (int i = 0; i < 8; ++i) {
        // The limit is strict, so edges exactly one point apart fail the custom-paper test, and a
        // NaN edge makes even an object unequal to itself.
        if (!isWithin(mine[i], theirs[i], tolerance)) return false;
    }
    return true;
}

bool CKAVULCPaperSizeStandardization::isEqualToPaperSize(const CKAVULCPaperSizeStandardization* other) const {
    return isEqualWithin(other, kPaperSizeTolerance);
}

bool CKAVULCPaperSizeStandardization::isEqualInErrorRangeCustomPaperToPaperSize(
    const CKAVULCPaperSizeStandardization* other) const {
    return isEqualWithin(other, kCustomPaperSizeTolerance);
}
