// CKAVULCIsCustomPaper.cpp - handler of message 3802.
#include "handlers/CKAVULCIsCustomPaper.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"

// Converts the client's page and paper rectangles from device units to points, then asks the paper
// size data manager whether they and the page size name form a custom paper. The answer goes back
// in the client's own structure.
OSStatus CKAVULCIsCustomPaper::onOperation() {
    return runOperation([&] {
        auto& fields = message<CKAVULCIsCustomPaperMessage>();
        CFStringRef pageSizeName = inputString(fields.pageSizeName);
        CKAVULCPaperSizeDataManager& paper = paper_size_requests::requiredPaperSizeDataManager(requiredDataManager());
        PMRect pagePoints{};
        PMRect paperPoints{};
        raiseIfError(paper_size_requests::rectsInPoints(fields.horizontalResolution, fields.verticalResolution,
                                                        fields.pageRect, fields.paperRect, pagePoints, paperPoints));
        // The paper goes first here but second in rectsInPoints; both are PMRect, so a swap would
        // still compile.
        fields.isCustomPaper = paper.isCustomPaper(paperPoints, pagePoints, pageSizeName) ? 1 : 0;
    });
}

std::uint32_t CKAVULCIsCustomPaper::dataStructureSize() const { return messageStructureSize(kMessage); }
