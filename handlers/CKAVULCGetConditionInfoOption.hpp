// CKAVULCGetConditionInfoOption.hpp - handler of message 3700: the options that carry condition information of one kind.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetConditionInfoOption : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3700;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
