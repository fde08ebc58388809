// CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.cpp - handler of message 3807.
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.hpp"

#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

// Takes the same path through the shared setPaper as the plain paper size request, but with the
// default paper source flag on. The paper name stays null because this request passes none on.
OSStatus CKAVULCSetPaperSizeWithUpdateRecommendPaperSource::onOperation() {
    return runOperation([&] {
        const auto& fields = message<CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage>();
        raiseIfError(paper_size_requests::setPaper(requiredDataManager(), fields, inputString(fields.pageSizeName),
                                                   true, nullptr));
    });
}

std::uint32_t CKAVULCSetPaperSizeWithUpdateRecommendPaperSource::dataStructureSize() const {
    return messageStructureSize(kMessage);
}
