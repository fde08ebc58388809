// CKAVULCGetOriginalPaperSource.hpp - handler of message 7001: the whole original paper source table.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetOriginalPaperSource : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 7001;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
