// CKAVULCGetGroupedMediaData.hpp - handler of message 8000: the grouped media of a media.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetGroupedMediaData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 8000;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
