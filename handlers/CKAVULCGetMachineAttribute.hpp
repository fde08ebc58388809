// CKAVULCGetMachineAttribute.hpp - handler of message 3000: one named machine attribute with the source it came from.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetMachineAttribute : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3000;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
