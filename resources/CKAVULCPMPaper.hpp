// CKAVULCPMPaper.hpp - a printing-manager paper: size, margins, identifier.
#pragma once

#include "resources/CKAVULCPMObject.hpp"

class CKAVULCPMPaper : public CKAVULCPMObject {
public:
    static CFTypeID typeID();
    CKAVULCPMPaper();

    OSStatus width(double& width) const;
    OSStatus height(double& height) const;
    OSStatus margins(PMRect& margins) const;
    // The PPD paper name, else the printing manager's identifier.
    OSStatus paperID(cf::Ref<CFStringRef>& paperID) const;
    PMPaper pmPaper() const noexcept { return static_cast<PMPaper>(const_cast<void*>(pmObject())); }
};
