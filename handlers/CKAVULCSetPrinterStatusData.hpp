// CKAVULCSetPrinterStatusData.hpp - handler of message 6000: hands one kind
// of printer status to the setting engine.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCSetPrinterStatusData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCSetPrinterStatusDataMessage;
    // The kinds of status.
    static constexpr std::uint64_t kRollData = 0;
    static constexpr std::uint64_t kPaperSettings = 1;
    static constexpr std::uint64_t kStatusReply = 2;
    static constexpr std::uint64_t kStoredRollData = 3;
    static constexpr std::uint64_t kStoredPaperSettings = 4;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The stored status's roll data and paper settings; 0 and none without
    // a stored status.
    OSStatus getDicisionPrinterPreviewData(cf::Ref<CFDictionaryRef>& previewData) const;
    OSStatus getOptimizePaperInfoSettings(cf::Ref<CFDictionaryRef>& paperSettings) const;
};
