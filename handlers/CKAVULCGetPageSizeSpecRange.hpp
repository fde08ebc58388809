// CKAVULCGetPageSizeSpecRange.hpp - handler of message 3504: the choices of a keyword allowed with a given page size.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

class CKAVULCGetPageSizeSpecRange : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetPageSizeSpecRangeMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The what-if range of the internal keyword with "PageSize" at the
    // choice, as the PPD names it; -50 without a data manager.
    OSStatus pageSizeSpecRangeForKey(CFStringRef key, CFStringRef pageSizeChoice,
                                     cf::Ref<CFArrayRef>& pageSizeSpecRange);
};
