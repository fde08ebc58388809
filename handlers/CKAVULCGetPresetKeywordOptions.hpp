// CKAVULCGetPresetKeywordOptions.hpp - handler of message 4000: the keywords of a preset keyword order.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetPresetKeywordOptions : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 4000;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
