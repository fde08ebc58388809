// CKAVULCPaperSizeRequests.hpp - what the paper size handlers share: the
// paper size data manager, the client's rectangles in points, setting the
// paper from them, and the size record of a size id or of the current
// "QARN_Size". Each raises its failure as a status.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <PrintCore/PrintCore.h>
#include <Support/Status.hpp>

class CKAVULCDataManager;
class CKAVULCPaperSizeDataManager;
class CKAVULCPaperSizeParameter;

namespace paper_size_requests {

// -50 raised when the data manager has none.
CKAVULCPaperSizeDataManager& requiredPaperSizeDataManager(CKAVULCDataManager& dataManager);

// The page and paper rectangles in device units at the resolutions, in
// points; -50 for a resolution that is zero or not finite, which would
// divide into infinite or NaN sides.
OSStatus rectsInPoints(double horizontalResolution, double verticalResolution, const PMRect& pageRect,
                       const PMRect& paperRect, PMRect& pagePoints, PMRect& paperPoints);

// The rectangles in device units, converted, handed to the paper size data
// manager's set-paper operation (the direct flag off); the resolutions are
// refused before the paper model is asked. Its status is the answer.
OSStatus setPaper(CKAVULCDataManager& dataManager, CFStringRef pageSizeName, double horizontalResolution,
                  double verticalResolution, const PMRect& pageRect, const PMRect& paperRect,
                  bool isSetDefaultPaperSource, CFStringRef paperName);

// setPaper with the fields of a 3801, 3807 or 3809 structure.
template <class Message>
OSStatus setPaper(CKAVULCDataManager& dataManager, const Message& fields, CFStringRef pageSizeName,
                  bool isSetDefaultPaperSource, CFStringRef paperName) {
    return setPaper(dataManager, pageSizeName, fields.horizontalResolution, fields.verticalResolution,
                    fields.pageRect, fields.paperRect, isSetDefaultPaperSource, paperName);
}

// The size record of the id, or, for none, of the current "QARN_Size";
// -50 raised when there is none.
cf::Ref<CKAVULCPaperSizeParameter*> sizeRecord(CKAVULCDataManager& dataManager, CFStringRef paperSizeID);

// The model's base resolution as the printer information reads it (360
// when "DriverInfo" does not give one); -50 raised without printer
// information.
double baseResolution(const CKAVULCDataManager& dataManager);

// The dots the model's tables count in: 600 and 300 as the base says, 360
// for any other base (also one that is not a number).
double tableBaseResolution(double baseResolution) noexcept;

}  // namespace paper_size_requests
