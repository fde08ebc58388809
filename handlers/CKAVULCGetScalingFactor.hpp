// CKAVULCGetScalingFactor.hpp - handler of message 3803: the image scaling factor for borderless expansion or expand-page output.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"
#include "resources/CKAVULCDecimalNumber.hpp"

#include <PrintCore/PrintCore.h>

#include <cstdint>

class CKAVULCGetScalingFactor : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetScalingFactorMessage;
    // 0.1 mm in points: a rectangle whose four numbers are all below it
    // counts as empty.
    static constexpr double kEmptyRectTolerance = decimal_number::kSamePaperTolerance;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The plain mode: the page grown by the draw source area at the table
    // base. A factor that is not finite is -50 and leaves the field alone.
    OSStatus getScalingFactor();
    // The expand mode: the output paper grown by the draw source area over
    // the expanded image. The field holds 1.0 after every failure.
    OSStatus scalingFactorForExpandMode();

    // The supporting queries never fail: they answer the all-zero rectangle
    // or type 0 instead. A page size name of none means the current paper.
    PMRect drawSourceAreaFromPageSize(CFStringRef pageSizeName, CFStringRef expansion) const;
    PMRect pageRectFromPageSize(CFStringRef pageSizeName, double resolution) const;
    PMRect paperRectFromPageSize(CFStringRef pageSizeName, double resolution) const;
    // The expanded image in points.
    PMRect expandeImageRect() const;
    // The size id and paper source id of a page size name: "-1" and "0"
    // for a name that is no driver paper name. Always 0.
    OSStatus paperInfoFromPageSize(CFStringRef pageSizeName, cf::Ref<CFStringRef>& paperSource,
                                   cf::Ref<CFStringRef>& paperSize) const;
    // The size id an expansion purpose works on. Always 0.
    OSStatus paperSizeFromExpandMode(CFStringRef expandPurpose, cf::Ref<CFStringRef>& paperSize) const;
    PMRect drawSourceAreaForPaperSize(CFStringRef paperSize, CFStringRef paperSource, CFStringRef borderlessPrinting,
                                      CFStringRef expansion) const;
    // The types of the paper source, or with "QARN_Bdls" "1" of its first
    // borderless substitute the current range may offer.
    std::int32_t borderlessPaperSourceType(CFStringRef paperSource, CFStringRef borderlessPrinting) const;
    std::int32_t expansionType(CFStringRef paperSource, CFStringRef borderlessPrinting) const;
    std::int32_t borderlessPaperSourceType(CFStringRef paperSource) const;
    std::int32_t expansionType(CFStringRef paperSource) const;

private:
    CFStringRef printingPaperSource(CFStringRef paperSource, CFStringRef borderlessPrinting) const;
};
