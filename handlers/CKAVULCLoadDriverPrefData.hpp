// CKAVULCLoadDriverPrefData.hpp - handler of message 3304: sets up the driver preference.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCLoadDriverPrefData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCLoadDriverPrefDataMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
