// CKAVULCPaperSizeRequests.cpp - the paper size handlers' shared requests.
#include "handlers/CKAVULCPaperSizeRequests.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "handlers/CKAVULCDeviceUnits.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSizeParameter.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "resources/CKAVULCPrinterInfo.hpp"
#include "resources/CKAVULCPrinterInfoParameter.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

namespace paper_size_requests {

// Returns a reference, so callers need no null check; the failure leaves as a raised status and
// has to be called inside runOperation or statusBoundary.
CKAVULCPaperSizeDataManager& requiredPaperSizeDataManager(CKAVULCDataManager& dataManager) {
    CKAVULCPaperSizeDataManager* paper = dataManager.paperSizeDataManager();
    if (!paper) raiseStatus(kParamErr);
    return *paper;
}

OSStatus rectsInPoints(double horizontalResolution, double verticalResolution, const PMRect& pageRect,
                       const PMRect& paperRect, PMRect& pagePoints, PMRect& paperPoints) {
    // Both resolutions are tested before either output is written, so a refused call leaves
    // pagePoints and paperPoints as the caller set them.
    if (!device_units::isUsableResolution(horizontalResolution) ||
        !device_units::isUsableResolution(verticalResolution)) {
        return kParamErr;
    }
    pagePoints = device_units::deviceToPoints(pageRect, horizontalResolution, verticalResolution);
    paperPoints = device_units::deviceToPoints(paperRect, horizontalResolution, verticalResolution);
    return kNoErr;
}

OSStatus setPaper(CKAVULCDataManager& dataManager, CFStringRef pageSizeName, double horizontalResolution,
                  double verticalResolution, const PMRect& pageRect, const PMRect& paperRect,
                  bool isSetDefaultPaperSource, CFStringRef paperName) {
    // The helpers inside raise, while this function returns a status; the boundary turns the one
    // into the other. A missing paper size data manager is therefore reported before a bad
    // resolution is.
    return statusBoundary([&] {
        CKAVULCPaperSizeDataManager& paper = requiredPaperSizeDataManager(dataManager);
        PMRect pagePoints{};
        PMRect paperPoints{};
        // Raising here stops the lambda, so setPaperRect never sees the zeroed rectangles of a
        // failed conversion.
        raiseIfError(
            rectsInPoints(horizontalResolution, verticalResolution, pageRect, paperRect, pagePoints, paperPoints));
        // The operation takes the paper rectangle first.
        raiseIfError(paper.setPaperRect(paperPoints, pagePoints, pageSizeName, false, isSetDefaultPaperSource,
                                        paperName));
    });
}

cf::Ref<CKAVULCPaperSizeParameter*> sizeRecord(CKAVULCDataManager& dataManager, CFStringRef paperSizeID) {
    cf::Ref<CFStringRef> sizeID = cf::retain(paperSizeID);
    // Only a null id falls back to the current value; an id that is given but not in the table is
    // not replaced by it and ends in the raise below.
    if (!sizeID) sizeID = dataManager.dataValueForKeyword(table_value::text(option_keywords::kQARN_Size));
    CKAVULCPaperSizeTable* table = dataManager.paperSizeTable();
    // A missing table and a missing id both give a null record, so one check covers these and a
    // failed lookup.
    cf::Ref<CKAVULCPaperSizeParameter*> record =
        table && sizeID ? table->paperSizeTableSettingForKey(sizeID.get()) : nullptr;
    if (!record) raiseStatus(kParamErr);
    return record;
}

double baseResolution(const CKAVULCDataManager& dataManager) {
    CKAVULCPrinterInfo* printerInfo = dataManager.printerInfo();
    if (!printerInfo) raiseStatus(kParamErr);
    auto driverInfo = printerInfo->printerInfoDataSettingForKey(table_value::text(printer_info_key::kDriverInfo));
    // Missing printer information raises, but a missing driver entry is tolerated and answered
    // with the default.
    return driverInfo ? driverInfo->baseResolution() : CKAVULCPrinterInfoParameter::kDefaultBaseResolution;
}

double tableBaseResolution(double baseResolution) noexcept {
    // The match is exact: 600.0 stays 600, while 1200.0 or 599.9 gives the default. A NaN equals
    // nothing and so takes the default too.
    if (baseResolution == 600.0 || baseResolution == 300.0) return baseResolution;
    return CKAVULCPrinterInfoParameter::kDefaultBaseResolution;
}

}  // namespace paper_size_requests
