// CKAVULCSetPrinterStatusData.hpp - handler of message 6000: stores one kind of printer status.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCSetPrinterStatusData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 6000;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
