// CKAVULCGetOriginalPaperSourceData.hpp - handler of message 7000: one entry of the original paper source table.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetOriginalPaperSourceData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 7000;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
