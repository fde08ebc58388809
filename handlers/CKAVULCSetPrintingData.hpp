// CKAVULCSetPrintingData.hpp - handler of message 3400: sets many values from a dictionary.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCSetPrintingData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCSetPrintingDataMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;

    // Applies the client-information value once more, by itself, when the
    // values (internal form) hold one.
    OSStatus setClientInfoDataValue(CFDictionaryRef values);
};
