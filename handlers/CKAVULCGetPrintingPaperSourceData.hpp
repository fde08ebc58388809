// CKAVULCGetPrintingPaperSourceData.hpp - handler of message 3900: the paper source used for printing given settings.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetPrintingPaperSourceData : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetPrintingPaperSourceDataMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The paper source the settings (internal keywords; none: the current
    // values) print from; none without a data manager or a paper source.
    cf::Ref<CFStringRef> printingPaperSource(CFDictionaryRef settings);
    // The paper source, or while the borderless value is "1" its first
    // borderless substitute that the "QARN_PSrc" range may offer.
    CFStringRef printingPaperSource(CFStringRef paperSource, CFStringRef borderlessPrinting);
};
