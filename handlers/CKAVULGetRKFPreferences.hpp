// CKAVULGetRKFPreferences.hpp - handler of message 3204: the disc-publisher utility preferences as a dictionary.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULGetRKFPreferences : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3204;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
