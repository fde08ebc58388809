// CKAVULCSetPaperSizeWithUpdateRecommendPaperSource.hpp - handler of message 3807: sets the paper as 3801 does, and the recommended paper source.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCSetPaperSizeWithUpdateRecommendPaperSource : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCSetPaperSizeWithUpdateRecommendPaperSourceMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
