// CKAVULCGetDefiniteOptionDataInfo.hpp - handler of message 3701: the definite choice information of an option under given settings.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetDefiniteOptionDataInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3701;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
