// CKAVULCPaperSizeStandardization.hpp - one paper as a pair of rectangles in
// points (the sheet and its printable area), kept in the coordinates whose
// origin is the printable area's top-left corner.
#pragma once

#include "resources/CKAVULCDecimalNumber.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

#include <PrintCore/PrintCore.h>
#include <cups/ppd.h>

class CKAVULCPaperSizeStandardization : public cf::Object {
public:
    // 0.1 mm, the tolerance of "the same paper".
    static constexpr double kPaperSizeTolerance = decimal_number::kSamePaperTolerance;
    // 1 pt, the tolerance of "the same custom paper".
    static constexpr double kCustomPaperSizeTolerance = 1.0;

    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPaperSizeStandardization();
    ~CKAVULCPaperSizeStandardization() override;
    static cf::Ref<CKAVULCPaperSizeStandardization*> init();
    static cf::Ref<CKAVULCPaperSizeStandardization*> initWithPaperRect(const PMRect& paperRect,
                                                                       const PMRect& pageRect);
    static cf::Ref<CKAVULCPaperSizeStandardization*> initWithPPDSizeType(const ppd_size_t* size);
    static cf::Ref<CKAVULCPaperSizeStandardization*> initWithPaperSizeStandardization(
        const CKAVULCPaperSizeStandardization* other);

    // PaperSizeStandardizationMethod
    OSStatus setPaperRect(const PMRect& paperRect, const PMRect& pageRect);
    OSStatus setPPDSizeType(const ppd_size_t* size);
    OSStatus setPaperSizeStandardization(const CKAVULCPaperSizeStandardization* other);

    // AccessorMethod
    PMRect standardizedPaperRect() const { return mPaperRect; }
    PMRect standardizedPageRect() const { return mPageRect; }
    double width() const;
    double length() const;
    double leftMargin() const;
    double rightMargin() const;
    double topMargin() const;
    double bottomMargin() const;

    // UtilityMethod
    bool isEqualToPaperSize(const CKAVULCPaperSizeStandardization* other) const;
    bool isEqualInErrorRangeCustomPaperToPaperSize(const CKAVULCPaperSizeStandardization* other) const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    bool isEqualWithin(const CKAVULCPaperSizeStandardization* other, double tolerance) const;

    PMRect mPageRect;
    PMRect mPaperRect;
};
