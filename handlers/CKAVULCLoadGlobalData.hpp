// CKAVULCLoadGlobalData.hpp - handler of message 3302: loads the global settings.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

// Binds the global settings load to its message number: onOperation does the work, and
// dataStructureSize gives the structure size for that same number.
class CKAVULCLoadGlobalData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCLoadGlobalDataMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
