// CKAVULCGetPrinterStatusData.hpp - handler of message 3202: driver settings converted from printer-reported status entries.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetPrinterStatusData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3202;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
