// CKAVULCSetPaperSizeInfo.cpp - handler of message 3801.
#include "handlers/CKAVULCSetPaperSizeInfo.hpp"

#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

// Passes the message's resolutions, rectangles and page size name to the shared setPaper. The
// default paper source flag is off and there is no paper name, which sets this request apart from
// its siblings.
OSStatus CKAVULCSetPaperSizeInfo::onOperation() {
    return runOperation([&] {
        const auto& fields = message<CKAVULCSetPaperSizeInfoMessage>();
        raiseIfError(paper_size_requests::setPaper(requiredDataManager(), fields, inputString(fields.pageSizeName),
                                                   false, nullptr));
    });
}

std::uint32_t CKAVULCSetPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
