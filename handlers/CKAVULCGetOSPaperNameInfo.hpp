// CKAVULCGetOSPaperNameInfo.hpp - handler of message 3806: one of the three system paper name tables.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetOSPaperNameInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3806;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
