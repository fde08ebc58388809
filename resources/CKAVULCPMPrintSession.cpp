// CKAVULCPMPrintSession.cpp - the print-session wrapper.
#include "resources/CKAVULCPMPrintSession.hpp"

#include "resources/CKAVULCPMPrinter.hpp"

// Wraps a print session and passes printers in and out as wrappers. A session must be created or
// attached before the current printer can be read or set.
CF_DEFINE_TYPE_ID(CKAVULCPMPrintSession)

CKAVULCPMPrintSession::CKAVULCPMPrintSession() : CKAVULCPMObject(typeID()) {}

OSStatus CKAVULCPMPrintSession::createPMPrintSession() { return attachNew(PMCreateSession); }

OSStatus CKAVULCPMPrintSession::currentPMPrinter(cf::Ref<CKAVULCPMPrinter*>& printer) const {
    return statusBoundary([&] {
        heldObject();
        PMPrinter current = nullptr;
        raiseIfError(PMSessionGetCurrentPrinter(pmPrintSession(), &current));
        auto wrapper = cf::make<CKAVULCPMPrinter>();
        // The session lends its printer, so the new wrapper retains it and can outlive the
        // session.
        wrapper->attach(current, true);
        printer = std::move(wrapper);
    });
}

OSStatus CKAVULCPMPrintSession::setCurrentPMPrinter(const CKAVULCPMPrinter* printer) {
    return statusBoundary([&] {
        heldObject();
        if (!printer || !printer->isValid()) raiseStatus(kParamErr);
        raiseIfError(PMSessionSetCurrentPMPrinter(pmPrintSession(), printer->pmPrinter()));
    });
}

OSStatus CKAVULCPMPrintSession::setCurrentPrinter(CFStringRef printerID) {
    return statusBoundary([&] {
        // This temporary wrapper owns the created printer and releases it when the lambda ends, on
        // success or failure.
        auto printer = cf::make<CKAVULCPMPrinter>();
        // An unknown queue stops here, before the session's current printer is touched.
        raiseIfError(printer->createPMPrinterWithPrinterID(printerID));
        raiseIfError(setCurrentPMPrinter(printer.get()));
    });
}
