// CKAVULCGetOutputPaperSizeInfo.hpp - handler of message 3808: the output paper and page rectangles, zoom and name.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetOutputPaperSizeInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3808;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
