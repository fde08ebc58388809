// CKAVULCGetPrintingPaperSourceData.hpp - handler of message 3900: the paper source used for printing given settings.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetPrintingPaperSourceData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3900;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
