// CKAVULCGetCurrentCupsLanguageAndMarket.hpp - handler of message 3603: the PPD's language and market.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

// Answers with the open PPD's language, or "en" where it has none, and its market value;
// onOperation stores both strings and onReleaseDataOperation later releases them.
class CKAVULCGetCurrentCupsLanguageAndMarket : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = 3603;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;
};
