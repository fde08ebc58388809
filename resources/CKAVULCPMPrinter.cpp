// CKAVULCPMPrinter.cpp - the printer wrapper.
#include "resources/CKAVULCPMPrinter.hpp"

#include "resources/CKAVULCPMPrintSession.hpp"

#include "Support/Settings.hpp"

namespace {

// modelName cuts at the space as well as the bracket, so no trailing blank is left.
constexpr char16_t kModelNameEnd[] = u" (";
constexpr char16_t kRemoteQueueMark = u'@';
constexpr char kSharedClient[] = "1";
constexpr char kLocalClient[] = "0";

// A copy of a string the printing manager answered; none is -50.
cf::Ref<CFStringRef> copyOf(CFStringRef s) {
    if (!s) raiseStatus(kParamErr);
    return cf::adopt(CFStringCreateCopy(nullptr, s));
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPMPrinter)

CKAVULCPMPrinter::CKAVULCPMPrinter() : CKAVULCPMObject(typeID()) {}

cf::Ref<CKAVULCPMPrinter*> CKAVULCPMPrinter::initWithPrinterID(CFStringRef printerID) {
    auto printer = cf::make<CKAVULCPMPrinter>();
    // The status is dropped here; callers who need the reason for a failure should use
    // createPMPrinterWithPrinterID on their own object.
    if (printer->createPMPrinterWithPrinterID(printerID) != kNoErr) return nullptr;
    return printer;
}

cf::Ref<CKAVULCPMPrinter*> CKAVULCPMPrinter::initWithPMPrintSession(const CKAVULCPMPrintSession* session) {
    auto printer = cf::make<CKAVULCPMPrinter>();
    if (printer->createPMPrinterWithPMPrintSession(session) != kNoErr) return nullptr;
    return printer;
}

OSStatus CKAVULCPMPrinter::createPMPrinterWithPrinterID(CFStringRef printerID) {
    return statusBoundary([&] {
        if (!printerID) raiseStatus(kParamErr);
        PMPrinter printer = PMPrinterCreateFromPrinterID(printerID);
        if (!printer) raiseStatus(kParamErr);
        // A Create function passes its reference to the caller, so the wrapper takes that one
        // over; retaining again would leak the printer. The previous printer is released only now,
        // so a failed lookup keeps it.
        attach(printer, false);
    });
}

OSStatus CKAVULCPMPrinter::createPMPrinterWithPMPrintSession(const CKAVULCPMPrintSession* session) {
    return statusBoundary([&] {
        if (!session) raiseStatus(kParamErr);
        cf::Ref<CKAVULCPMPrinter*> current;
        raiseIfError(session->currentPMPrinter(current));
        // The temporary wrapper releases its reference when the lambda ends, so this object takes
        // one of its own.
        attach(current->pmPrinter(), true);
    });
}

OSStatus CKAVULCPMPrinter::makeAndModelName(cf::Ref<CFStringRef>& name) const {
    return statusBoundary([&] {
        heldObject();
        CFStringRef value = nullptr;
        raiseIfError(PMPrinterGetMakeAndModelName(pmPrinter(), &value));
        // The string is borrowed from the printer, so it is copied and not released here.
        name = copyOf(value);
    });
}

OSStatus CKAVULCPMPrinter::hostName(cf::Ref<CFStringRef>& name) const {
    return statusBoundary([&] {
        heldObject();
        CFStringRef value = nullptr;
        raiseIfError(PMPrinterCopyHostName(pmPrinter(), &value));
        // Unlike the Get calls, this Copy call returns an owned string. Adopting it first ensures
        // its release even if the copy below raises.
        auto held = cf::adopt(value);
        name = copyOf(held.get());
    });
}

OSStatus CKAVULCPMPrinter::printerName(cf::Ref<CFStringRef>& name) const {
    return statusBoundary([&] {
        heldObject();
        // PMPrinterGetName returns no status, so a null string is the only sign of failure, and
        // copyOf turns it into kParamErr.
        name = copyOf(PMPrinterGetName(pmPrinter()));
    });
}

OSStatus CKAVULCPMPrinter::modelName(cf::Ref<CFStringRef>& name) const {
    return statusBoundary([&] {
        cf::Ref<CFStringRef> makeAndModel;
        raiseIfError(makeAndModelName(makeAndModel));
        std::u16string_view text = cf::view(makeAndModel.get());
        // "Laser 500 (PS)" gives "Laser 500". Without the marker, find returns npos and substr
        // keeps the whole name. The view points into makeAndModel, which must stay alive until the
        // new string is made.
        name = cf::string(text.substr(0, text.find(kModelNameEnd)));
    });
}

OSStatus CKAVULCPMPrinter::printerID(cf::Ref<CFStringRef>& printerID) const {
    return statusBoundary([&] {
        heldObject();
        printerID = copyOf(PMPrinterGetID(pmPrinter()));
    });
}

OSStatus CKAVULCPMPrinter::sharedClientInfo(cf::Ref<CFStringRef>& info) const {
    return statusBoundary([&] {
        heldObject();
        bool shared = false;
        // AppKit 949 or later asks the printing manager directly; earlier releases infer the
        // answer from the queue identifier.
        if (settings::appKitVersionNumber() >= kRemotePrinterQueryAppKitVersion) {
            Boolean remote = false;
            raiseIfError(PMPrinterIsRemote(pmPrinter(), &remote));
            shared = remote;
        } else {
            cf::Ref<CFStringRef> identifier;
            raiseIfError(printerID(identifier));
            // An identifier such as "office@host" counts as shared and gives "1"; plain "office"
            // gives "0".
            shared = cf::view(identifier.get()).find(kRemoteQueueMark) != std::u16string_view::npos;
        }
        info = cf::string(shared ? kSharedClient : kLocalClient);
    });
}
