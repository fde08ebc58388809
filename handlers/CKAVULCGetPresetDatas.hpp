// CKAVULCGetPresetDatas.hpp - handler of message 4001: the preset values of a preset and condition.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetPresetDatas : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 4001;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
