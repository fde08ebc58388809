// CKAVULCSetPaperSizeInfo.cpp - handler of message 3801.
#include "handlers/CKAVULCSetPaperSizeInfo.hpp"

#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "interface/CKAVULCMessageStructures.hpp"

OSStatus CKAVULCSetPaperSizeInfo::onOperation() {
    return runOperation([&] {
        const auto& fields = message<CKAVULCSetPaperSizeInfoMessage>();
        CFStringRef pageSizeName = inputString(fields.pageSizeName);
        CFStringRef paperName = nullptr;
        raiseIfError(paper_size_requests::setPaper(requiredDataManager(), pageSizeName, fields.horizontalResolution,
                                                   fields.verticalResolution, fields.pageRect, fields.paperRect,
                                                   false, paperName));
    });
}

std::uint32_t CKAVULCSetPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
