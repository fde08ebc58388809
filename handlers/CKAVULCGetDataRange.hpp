// CKAVULCGetDataRange.hpp - handler of message 3500: the currently selectable choices of a keyword.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetDataRange : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetDataRangeMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
