// CKAVULCGetCustomPaperInfo.hpp - handler of message 3804: the custom paper limits and available widths for a paper source.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetCustomPaperInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3804;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;
};
