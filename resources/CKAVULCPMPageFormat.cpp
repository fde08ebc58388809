// CKAVULCPMPageFormat.cpp - the page-format wrapper.
#include "resources/CKAVULCPMPageFormat.hpp"

#include "resources/CKAVULCPMPrintSession.hpp"

// Wraps a page format whose operations act on the handle held by the base class.
// createPMPageFormat or attach has to supply that handle first; until then the getters and setters
// answer kParamErr. Simple getters go through readValue, while the others check the handle
// themselves inside statusBoundary and raise any printing-manager error.
CF_DEFINE_TYPE_ID(CKAVULCPMPageFormat)

CKAVULCPMPageFormat::CKAVULCPMPageFormat() : CKAVULCPMObject(typeID()) {}

OSStatus CKAVULCPMPageFormat::createPMPageFormat() { return attachNew(PMCreatePageFormat); }

OSStatus CKAVULCPMPageFormat::defaultPageFormat(const CKAVULCPMPrintSession* session) {
    return statusBoundary([&] {
        // Called for its check alone: it raises on an empty wrapper, so no null page format
        // reaches the printing manager.
        heldObject();
        if (!session || !session->isValid()) raiseStatus(kParamErr);
        // Writes the session's defaults into the page format already held; it does not create one.
        raiseIfError(PMSessionDefaultPageFormat(session->pmPrintSession(), pmPageFormat()));
    });
}

OSStatus CKAVULCPMPageFormat::adjustedPageRect(PMRect& rect) const { return readValue(PMGetAdjustedPageRect, rect); }

OSStatus CKAVULCPMPageFormat::adjustedPaperRect(PMRect& rect) const { return readValue(PMGetAdjustedPaperRect, rect); }

OSStatus CKAVULCPMPageFormat::unadjustedPageRect(PMRect& rect) const { return readValue(PMGetUnadjustedPageRect, rect); }

OSStatus CKAVULCPMPageFormat::unadjustedPaperRect(PMRect& rect) const { return readValue(PMGetUnadjustedPaperRect, rect); }

OSStatus CKAVULCPMPageFormat::orientation(PMOrientation& orientation) const {
    return readValue(PMGetOrientation, orientation);
}

OSStatus CKAVULCPMPageFormat::scale(double& scale) const { return readValue(PMGetScale, scale); }

OSStatus CKAVULCPMPageFormat::pmPaper(cf::Ref<CKAVULCPMPaper*>& paper) const {
    return statusBoundary([&] {
        heldObject();
        PMPaper value = nullptr;
        raiseIfError(PMGetPageFormatPaper(pmPageFormat(), &value));
        auto wrapper = cf::make<CKAVULCPMPaper>();
        // PMGetPageFormatPaper lends the paper without passing on a reference, so the wrapper
        // takes its own to balance its later release.
        wrapper->attach(value, true);
        // Assigned last, so a failure leaves the caller's paper as it was.
        paper = std::move(wrapper);
    });
}

OSStatus CKAVULCPMPageFormat::setOrientation(PMOrientation orientation, bool isLook) {
    return statusBoundary([&] {
        heldObject();
        raiseIfError(PMSetOrientation(pmPageFormat(), orientation, isLook));
    });
}

OSStatus CKAVULCPMPageFormat::setScale(double scale) {
    return statusBoundary([&] {
        heldObject();
        raiseIfError(PMSetScale(pmPageFormat(), scale));
    });
}
