// CKAVULCGetPaperSizeInfo.cpp - handler of message 3800.
#include "handlers/CKAVULCGetPaperSizeInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "handlers/CKAVULCDeviceUnits.hpp"
#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCPPDPageSize.hpp"
#include "resources/CKAVULCPaperSizeStandardization.hpp"

// Only multiplies, so a resolution of 0 gives zero rectangles rather than
// a failure.
OSStatus CKAVULCGetPaperSizeInfo::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetPaperSizeInfoMessage>();
        CFStringRef pageSizeName = inputString(fields.pageSizeName);
        CKAVULCPaperSizeDataManager& paper = paper_size_requests::requiredPaperSizeDataManager(requiredDataManager());
        const CKAVULCPaperSizeStandardization* pair = nullptr;
        // A named page size is looked up among the PPD page sizes, and without a name the current
        // paper answers. An unknown name gives no pair and does not fall back to the current
        // paper.
        if (pageSizeName) {
            CKAVULCPPDPageSize* pageSize = paper.ppdPageSizeForPageSize(pageSizeName);
            pair = pageSize ? pageSize->paperSize() : nullptr;
        } else {
            pair = paper.paperSize();
        }
        // Raised before either rectangle is written, so a refused request leaves both fields as
        // the client sent them.
        if (!pair) raiseStatus(kParamErr);
        // Horizontal edges scale by the horizontal resolution and vertical ones by the vertical:
        // an edge at 72 points, one inch, lands at 600 for a resolution of 600.
        fields.pageRect = device_units::pointsToDevice(pair->standardizedPageRect(), fields.horizontalResolution,
                                                       fields.verticalResolution);
        fields.paperRect = device_units::pointsToDevice(pair->standardizedPaperRect(), fields.horizontalResolution,
                                                        fields.verticalResolution);
    });
}

std::uint32_t CKAVULCGetPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
