// CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2.hpp - handler of message 3809: sets the paper as 3807 does, with a paper name.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2 : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceV2Message;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
