// CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.cpp - handler of message 3809.
#include "handlers/CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.hpp"

#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

// Goes through the shared setPaper with the default paper source flag on and also hands over the
// client's paper name. That name is the only argument that differs in kind from the request
// without it.
OSStatus CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2::onOperation() {
    return runOperation([&] {
        const auto& fields = message<CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message>();
        raiseIfError(paper_size_requests::setPaper(requiredDataManager(), fields, inputString(fields.pageSizeName),
                                                   true, inputString(fields.paperName)));
    });
}

std::uint32_t CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2::dataStructureSize() const {
    return messageStructureSize(kMessage);
}
