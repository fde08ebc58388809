// CKAVULCGetOutputPaperSizeInfo.hpp - handler of message 3808: the output paper and page rectangles, zoom and name.
#pragma once

#include "interface/CKAVULCDataManagerMessageHandler.hpp"

#include <PrintCore/PrintCore.h>

class CKAVULCGetOutputPaperSizeInfo : public CKAVULCDataManagerMessageHandler {
public:
    static constexpr std::uint32_t kMessage = kCKAVULCGetOutputPaperSizeInfoMessage;

    using CKAVULCDataManagerMessageHandler::CKAVULCDataManagerMessageHandler;

    OSStatus onOperation() override;
    OSStatus onReleaseDataOperation() override;
    std::uint32_t dataStructureSize() const override;

    // The three expansion purposes. Each writes the output paper's
    // rectangles and the zoom; a zoom that is not finite (a current page
    // without width or height) is -50 and is never written.
    OSStatus expandingPageRollPaperSize(PMRect& paperRect, PMRect& pageRect, double& zoom);
    OSStatus expandingPageRatioExpandedPaperSize(PMRect& paperRect, PMRect& pageRect, double& zoom);
    OSStatus expandingPageOutputPaperSize(PMRect& paperRect, PMRect& pageRect, cf::Ref<CFStringRef>& name,
                                          double& zoom);
};
