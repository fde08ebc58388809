// CKAVULCPMPrinter.hpp - a printing-manager printer: made from a queue name
// or a print session; its names and whether it is shared from elsewhere.
#pragma once

#include "resources/CKAVULCPMObject.hpp"

class CKAVULCPMPrintSession;

// The AppKit release from which the printing manager reports remote printers.
constexpr double kRemotePrinterQueryAppKitVersion = 949.0;

class CKAVULCPMPrinter : public CKAVULCPMObject {
public:
    static CFTypeID typeID();
    CKAVULCPMPrinter();
    // No object when the printer cannot be made.
    static cf::Ref<CKAVULCPMPrinter*> initWithPrinterID(CFStringRef printerID);
    static cf::Ref<CKAVULCPMPrinter*> initWithPMPrintSession(const CKAVULCPMPrintSession* session);

    // -50 for a queue name the printing system does not know.
    OSStatus createPMPrinterWithPrinterID(CFStringRef printerID);
    OSStatus createPMPrinterWithPMPrintSession(const CKAVULCPMPrintSession* session);
    OSStatus makeAndModelName(cf::Ref<CFStringRef>& name) const;
    OSStatus hostName(cf::Ref<CFStringRef>& name) const;
    OSStatus printerName(cf::Ref<CFStringRef>& name) const;
    // The make and model cut before its first " (".
    OSStatus modelName(cf::Ref<CFStringRef>& name) const;
    OSStatus printerID(cf::Ref<CFStringRef>& printerID) const;
    // "1" for a printer shared from another computer, else "0".
    OSStatus sharedClientInfo(cf::Ref<CFStringRef>& info) const;
    PMPrinter pmPrinter() const noexcept { return static_cast<PMPrinter>(const_cast<void*>(pmObject())); }
};
