// CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.cpp - handler of message 3809.
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.hpp"

#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

OSStatus CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2::onOperation() {
    return runOperation([&] {
        const auto& fields = message<CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message>();
        CFStringRef pageSizeName = inputString(fields.pageSizeName);
        CFStringRef paperName = inputString(fields.paperName);
        raiseIfError(paper_size_requests::setPaper(requiredDataManager(), pageSizeName, fields.horizontalResolution,
                                                   fields.verticalResolution, fields.pageRect, fields.paperRect,
                                                   true, paperName));
    });
}

std::uint32_t CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2::dataStructureSize() const {
    return messageStructureSize(kMessage);
}
