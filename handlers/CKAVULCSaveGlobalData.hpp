// CKAVULCSaveGlobalData.hpp - handler of message 3303: saves the global settings.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

// Binds the global settings save to its message number: onOperation does the work, and
// dataStructureSize gives the structure size for that same number.
class CKAVULCSaveGlobalData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCSaveGlobalDataMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
