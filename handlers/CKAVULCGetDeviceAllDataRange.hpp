// CKAVULCGetDeviceAllDataRange.hpp - handler of message 3503: the device-wide choices of a keyword.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetDeviceAllDataRange : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetDeviceAllDataRangeMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
