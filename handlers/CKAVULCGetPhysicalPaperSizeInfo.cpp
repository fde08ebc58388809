// CKAVULCGetPhysicalPaperSizeInfo.cpp - handler of message 3805.
#include "handlers/CKAVULCGetPhysicalPaperSizeInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "paper/CKAVULCPaperSizeParameter.hpp"

// Gives the physical size of a paper size id as a rectangle at the client's resolutions. The size
// record holds width and height in dots of the table's base resolution, so each is multiplied by
// the wanted resolution and divided by that base.
OSStatus CKAVULCGetPhysicalPaperSizeInfo::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCGetPhysicalPaperSizeInfoMessage>();
        CFStringRef paperSizeID = inputString(fields.paperSizeID);
        CKAVULCDataManager& dataManager = requiredDataManager();
        const cf::Ref<CKAVULCPaperSizeParameter*> record = paper_size_requests::sizeRecord(dataManager, paperSizeID);
        CGSize size{0.0, 0.0};
        raiseIfError(record->physicalPaperSize(size));
        const double base = paper_size_requests::tableBaseResolution(paper_size_requests::baseResolution(dataManager));
        // The order is top, left, bottom, right, so the height comes before the width. With a base
        // of 600, a width of 4800 at 300 becomes 4800 * 300 / 600 = 2400.
        fields.physicalPaperRect = {0.0 * fields.verticalResolution / base, 0.0 * fields.horizontalResolution / base,
                                    size.height * fields.verticalResolution / base,
                                    size.width * fields.horizontalResolution / base};
    });
}

std::uint32_t CKAVULCGetPhysicalPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
