// CKAVULCSetPaperSizeInfo.hpp - handler of message 3801: sets the paper and page rectangles and the page size name.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCSetPaperSizeInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCSetPaperSizeInfoMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
