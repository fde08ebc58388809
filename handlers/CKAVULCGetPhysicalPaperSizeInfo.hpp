// CKAVULCGetPhysicalPaperSizeInfo.hpp - handler of message 3805: the physical paper rectangle of a paper size.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetPhysicalPaperSizeInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetPhysicalPaperSizeInfoMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
