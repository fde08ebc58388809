// CKAVULCIsCustomPaper.hpp - handler of message 3802: whether given rectangles and name form a custom paper.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCIsCustomPaper : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCIsCustomPaperMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
