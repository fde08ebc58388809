// CKAVULCPMPageFormat.hpp - a printing-manager page format: rectangles,
// orientation, scale and paper.
#pragma once

#include "resources/CKAVULCPMObject.hpp"
#include "resources/CKAVULCPMPaper.hpp"

class CKAVULCPMPrintSession;

class CKAVULCPMPageFormat : public CKAVULCPMObject {
public:
    static CFTypeID typeID();
    CKAVULCPMPageFormat();

    // A new page format, held without an extra reference.
    OSStatus createPMPageFormat();
    OSStatus defaultPageFormat(const CKAVULCPMPrintSession* session);
    OSStatus adjustedPageRect(PMRect& rect) const;
    OSStatus adjustedPaperRect(PMRect& rect) const;
    OSStatus unadjustedPageRect(PMRect& rect) const;
    OSStatus unadjustedPaperRect(PMRect& rect) const;
    OSStatus orientation(PMOrientation& orientation) const;
    OSStatus scale(double& scale) const;
    // A new paper wrapper with a reference of its own.
    OSStatus pmPaper(cf::Ref<CKAVULCPMPaper*>& paper) const;
    OSStatus setOrientation(PMOrientation orientation, bool isLook);
    OSStatus setScale(double scale);
    PMPageFormat pmPageFormat() const noexcept { return static_cast<PMPageFormat>(const_cast<void*>(pmObject())); }
};
