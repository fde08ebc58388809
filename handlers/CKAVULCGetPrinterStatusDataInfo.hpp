// CKAVULCGetPrinterStatusDataInfo.hpp - handler of message 6001: printer status information for an information message.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetPrinterStatusDataInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 6001;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
