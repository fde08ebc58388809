// CKAVULCPPDAvailableWidthAttribute.cpp - the width-range kind.
#include "rules/CKAVULCPPDAvailableWidthAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace {

constexpr double kWidthTolerance = 1.0;

CFStringRef separatorSpace() {
    static const CFStringRef s = CFSTR(" ");
    return s;
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDAvailableWidthAttribute)

CKAVULCPPDAvailableWidthAttribute::CKAVULCPPDAvailableWidthAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDAvailableWidthAttribute::~CKAVULCPPDAvailableWidthAttribute() = default;

void CKAVULCPPDAvailableWidthAttribute::initializeClass() noexcept {
    mMinimumWidth = 0;
    mMaximumWidth = 0;
}

// setupAttributeData - "min max": exactly one space.
OSStatus CKAVULCPPDAvailableWidthAttribute::setupAttributeData() {
    CFStringRef value = valueString();
    const CFRange range = CFRangeMake(0, CFStringGetLength(value));
    std::int32_t position = -1;
    CFRange piece;
    // A true result means a space was found after the start: for "100 300" the piece becomes "100"
    // and position 3. A value without a space is rejected here.
    if (!nextSeparateString(value, range, -1, separatorSpace(), &position, &piece)) return kParamErr;
    auto minimum = rule_fields::substring(value, piece);
    // The test is inverted: a second space fails the parse, while false leaves the rest of the
    // value, "300", in the piece as the maximum.
    if (nextSeparateString(value, range, position, separatorSpace(), nullptr, &piece)) return kParamErr;
    auto maximum = rule_fields::substring(value, piece);
    if (!minimum || !maximum) return kParamErr;
    // CFStringGetDoubleValue gives 0 for text that is not a number, so such text does not fail the
    // parse.
    mMinimumWidth = CFStringGetDoubleValue(minimum.get());
    mMaximumWidth = CFStringGetDoubleValue(maximum.get());
    return kNoErr;
}

bool CKAVULCPPDAvailableWidthAttribute::isAvailableWidth(double width, double expandMarginSize) const {
    // Both ends are inclusive: a range of 100 to 300 with margin 10 accepts 109 to 311.
    return width >= mMinimumWidth + expandMarginSize - kWidthTolerance &&
           width <= mMaximumWidth + expandMarginSize + kWidthTolerance;
}
