// CKAVULCGetScalingFactor.hpp - handler of message 3803: the image scaling factor for borderless expansion or expand-page output.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetScalingFactor : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3803;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
