// CKAVULCGetAvailableOptions.hpp - handler of messages 3100 and 3101: the option keywords of one of the option list kinds.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetAvailableOptions : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetAvailableOptionsMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
