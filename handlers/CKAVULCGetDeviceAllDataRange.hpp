// CKAVULCGetDeviceAllDataRange.hpp - handler of message 3503: every choice the device supports of a keyword.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetDeviceAllDataRange : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetDeviceAllDataRangeMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
