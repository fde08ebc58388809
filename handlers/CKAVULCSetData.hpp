// CKAVULCSetData.hpp - handler of message 3401: sets the value of one keyword.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCSetData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCSetDataMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
