// CKAVULCPPDAvailableWidthAttribute.hpp - one range of paper widths the
// printer accepts ("QARNAvailableWidth", "QARNLFPCutAvailableWidth"): a
// value of the minimum and the maximum separated by exactly one space.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDAvailableWidthAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDAvailableWidthAttribute();
    ~CKAVULCPPDAvailableWidthAttribute() override;

    OSStatus setupAttributeData() override;

    double minimumWidth() const { return mMinimumWidth; }
    double maximumWidth() const { return mMaximumWidth; }
    // The width lies in the range shifted by the margin, with one point of
    // tolerance at each end; a NaN never does.
    bool isAvailableWidth(double width, double expandMarginSize) const;

private:
    void initializeClass() noexcept;

    double mMinimumWidth = 0;
    double mMaximumWidth = 0;
};
