// CKAVULCPMPrintSession.hpp - a printing-manager print session and its
// current printer.
#pragma once

#include "resources/CKAVULCPMObject.hpp"

class CKAVULCPMPrinter;

class CKAVULCPMPrintSession : public CKAVULCPMObject {
public:
    static CFTypeID typeID();
    CKAVULCPMPrintSession();

    OSStatus createPMPrintSession();
    // A new printer wrapper with a reference of its own.
    OSStatus currentPMPrinter(cf::Ref<CKAVULCPMPrinter*>& printer) const;
    OSStatus setCurrentPMPrinter(const CKAVULCPMPrinter* printer);
    OSStatus setCurrentPrinter(CFStringRef printerID);
    PMPrintSession pmPrintSession() const noexcept {
        return static_cast<PMPrintSession>(const_cast<void*>(pmObject()));
    }
};
