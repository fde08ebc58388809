// CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.cpp - handler of message 3807.
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.hpp"

#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

OSStatus CKAVULCSetPaperSizeWithUpdateRecommendPaperSource::onOperation() {
    return runOperation([&] {
        const auto& fields = message<CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage>();
        CFStringRef pageSizeName = inputString(fields.pageSizeName);
        CFStringRef paperName = nullptr;
        raiseIfError(paper_size_requests::setPaper(requiredDataManager(), pageSizeName, fields.horizontalResolution,
                                                   fields.verticalResolution, fields.pageRect, fields.paperRect,
                                                   true, paperName));
    });
}

std::uint32_t CKAVULCSetPaperSizeWithUpdateRecommendPaperSource::dataStructureSize() const {
    return messageStructureSize(kMessage);
}
