// CKAVULCPMPageFormat.cpp - the page-format wrapper.
#include "resources/CKAVULCPMPageFormat.hpp"

#include "resources/CKAVULCPMPrintSession.hpp"

namespace {

// Runs a rectangle getter of the printing manager on the held page format.
template <class Getter>
OSStatus rectangle(const CKAVULCPMPageFormat& format, Getter getter, PMRect& rect) {
    return statusBoundary([&] {
        if (!format.isValid()) raiseStatus(kParamErr);
        PMRect value{};
        raiseIfError(getter(format.pmPageFormat(), &value));
        rect = value;
    });
}

}  // namespace

CFTypeID CKAVULCPMPageFormat::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPMPageFormat");
    return id;
}

CKAVULCPMPageFormat::CKAVULCPMPageFormat() : CKAVULCPMObject(typeID()) {}

OSStatus CKAVULCPMPageFormat::createPMPageFormat() {
    return statusBoundary([&] {
        PMPageFormat format = nullptr;
        raiseIfError(PMCreatePageFormat(&format));
        attach(format, false);
    });
}

OSStatus CKAVULCPMPageFormat::defaultPageFormat(const CKAVULCPMPrintSession* session) {
    return statusBoundary([&] {
        heldObject();
        if (!session || !session->isValid()) raiseStatus(kParamErr);
        raiseIfError(PMSessionDefaultPageFormat(session->pmPrintSession(), pmPageFormat()));
    });
}

OSStatus CKAVULCPMPageFormat::adjustedPageRect(PMRect& rect) const { return rectangle(*this, PMGetAdjustedPageRect, rect); }

OSStatus CKAVULCPMPageFormat::adjustedPaperRect(PMRect& rect) const {
    return rectangle(*this, PMGetAdjustedPaperRect, rect);
}

OSStatus CKAVULCPMPageFormat::unadjustedPageRect(PMRect& rect) const {
    return rectangle(*this, PMGetUnadjustedPageRect, rect);
}

OSStatus CKAVULCPMPageFormat::unadjustedPaperRect(PMRect& rect) const {
    return rectangle(*this, PMGetUnadjustedPaperRect, rect);
}

OSStatus CKAVULCPMPageFormat::orientation(PMOrientation& orientation) const {
    return statusBoundary([&] {
        heldObject();
        PMOrientation value = 0;
        raiseIfError(PMGetOrientation(pmPageFormat(), &value));
        orientation = value;
    });
}

OSStatus CKAVULCPMPageFormat::scale(double& scale) const {
    return statusBoundary([&] {
        heldObject();
        double value = 0;
        raiseIfError(PMGetScale(pmPageFormat(), &value));
        scale = value;
    });
}

OSStatus CKAVULCPMPageFormat::pmPaper(cf::Ref<CKAVULCPMPaper*>& paper) const {
    return statusBoundary([&] {
        heldObject();
        PMPaper value = nullptr;
        raiseIfError(PMGetPageFormatPaper(pmPageFormat(), &value));
        auto wrapper = cf::make<CKAVULCPMPaper>();
        wrapper->attach(value, true);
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
