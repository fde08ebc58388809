// CKAVULCGetMinimumCutInterval.hpp - handler of message 3812: the minimum cut interval.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

// Answers one message with a plain integer read from the data manager's cut interval;
// onReleaseDataOperation is not overridden, as no object is handed out.
class CKAVULCGetMinimumCutInterval : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetMinimumCutIntervalMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
