// CKAVULCPMPaper.cpp - the paper wrapper.
#include "resources/CKAVULCPMPaper.hpp"

CF_DEFINE_TYPE_ID(CKAVULCPMPaper)

CKAVULCPMPaper::CKAVULCPMPaper() : CKAVULCPMObject(typeID()) {}

OSStatus CKAVULCPMPaper::width(double& width) const { return readValue(PMPaperGetWidth, width); }

OSStatus CKAVULCPMPaper::height(double& height) const { return readValue(PMPaperGetHeight, height); }

OSStatus CKAVULCPMPaper::margins(PMRect& margins) const { return readValue(PMPaperGetMargins, margins); }

// paperID - the PPD name's status is not looked at: a paper without one
// answers its identifier instead.
OSStatus CKAVULCPMPaper::paperID(cf::Ref<CFStringRef>& paperID) const {
    return statusBoundary([&] {
        heldObject();
        CFStringRef name = nullptr;
        PMPaperGetPPDPaperName(pmPaper(), &name);
        if (!name) raiseIfError(PMPaperGetID(pmPaper(), &name));
        if (!name) raiseStatus(kParamErr);
        paperID = cf::adopt(CFStringCreateCopy(nullptr, name));
    });
}
