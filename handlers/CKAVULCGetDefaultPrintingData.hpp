// CKAVULCGetDefaultPrintingData.hpp - handler of message 3300: all default values under client keywords.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

// Pairs an operation that fills the message's output field with a release operation for that same
// field.
class CKAVULCGetDefaultPrintingData : public CKAVULCDataManagerMessageHandler {
public:
    // dataStructureSize looks up the size by this number, so it must match the structure both
    // operations read.
    static constexpr std::uint32_t kMessage = kCKAVULCGetDefaultPrintingDataMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
