// PMPaper.cpp - papers and page formats, and reference counting.
#include "PMInternal.hpp"

namespace {

// Creates papers and page formats and answers queries about their sizes, margins, orientation and
// scale. A paper is filled in once by makePaper; a page format holds a reference to one and adds
// orientation and scale. Accessors check their out-pointer or new value first, then go through
// withPaper or withPageFormat, which turn the opaque reference into an object or an error status.
// Page and paper rectangles are not stored but computed from the paper at each request, so a new
// orientation or scale shows in the next adjusted rectangle.
constexpr double kA4Width = 595.0;
constexpr double kA4Height = 842.0;
constexpr PMPaperMargins kA4Margins{9.0, 9.0, 9.0, 9.0};

// Shared by both public paper constructors. It writes to out only on success, and the caller then
// owns the paper.
OSStatus makePaper(CFStringRef ppdName, CFStringRef paperID, CFStringRef name, double width, double height,
                   const PMPaperMargins* margins, PMPaper* out) {
    // Written as !(width > 0) rather than width <= 0 so that NaN is refused too.
    if (!out || !paperID || !(width > 0) || !(height > 0)) return kPMInvalidParameter;
    auto paper = cf::make<pm::Paper>();
    // Strings are copied so that the paper does not change if the caller passed a mutable string
    // and edits it later.
    paper->id = cf::adopt(CFStringCreateCopy(nullptr, paperID));
    // The name is never left empty-handed: without one the ID serves, and
    // PMPaperCreateLocalizedName can retain it untested.
    paper->name = cf::adopt(CFStringCreateCopy(nullptr, name ? name : paperID));
    if (ppdName) paper->ppdName = cf::adopt(CFStringCreateCopy(nullptr, ppdName));
    paper->width = width;
    paper->height = height;
    // Without margins they stay zero, and the page rectangle equals the paper rectangle.
    if (margins) paper->margins = *margins;
    return pm::handOut(std::move(paper), out);
}

bool isLandscape(PMOrientation orientation) {
    return orientation == kPMLandscape || orientation == kPMReverseLandscape;
}

// The paper rectangle relative to the page's origin.
PMRect paperRect(const pm::Paper& paper) {
    const PMPaperMargins& m = paper.margins;
    // The origin is the corner of the printable area, so the paper's own corner lies at negative
    // coordinates. A4 with margins of 9 gives top -9, left -9, bottom 833, right 586.
    return {-m.top, -m.left, paper.height - m.top, paper.width - m.left};
}
PMRect pageRect(const pm::Paper& paper) {
    const PMPaperMargins& m = paper.margins;
    // Both margins of a direction come off the size: A4 gives bottom 842 - 9 - 9 = 824 and right
    // 595 - 9 - 9 = 577.
    return {0.0, 0.0, paper.height - m.top - m.bottom, paper.width - m.left - m.right};
}

// The rectangle as the application draws it: turned for landscape, and
// enlarged by the inverse of the scale.
PMRect adjusted(PMRect r, const pm::PageFormat& format) {
    // Swaps the vertical and horizontal edges, so the A4 page of 824 by 577 becomes 577 high and
    // 824 wide. Both landscape orientations give the same rectangle.
    if (isLandscape(format.orientation)) r = {r.left, r.top, r.right, r.bottom};
    // At 50 percent the factor is 2: more drawing fits on the sheet, and the landscape A4 page
    // measures 1154 by 1648. PMSetScale admits only positive scales, so this never divides by
    // zero.
    double factor = 100.0 / format.scale;
    return {r.top * factor, r.left * factor, r.bottom * factor, r.right * factor};
}

// Runs f on the page format and returns its status. A null reference, an object of another kind or
// a format without a paper ends here, so f may dereference format.paper without a test.
template <class F>
OSStatus withPageFormat(PMPageFormat pageFormat, F&& f) {
    auto* format = pm::object<pm::PageFormat>(pageFormat);
    if (!format || !format->paper) return kPMInvalidPageFormat;
    return f(*format);
}

// The same gate for papers: f runs only with a real paper, and its result becomes the status.
template <class F>
OSStatus withPaper(PMPaper paper, F&& f) {
    auto* p = pm::object<pm::Paper>(paper);
    if (!p) return kPMInvalidPaper;
    return f(*p);
}

}  // namespace

CFTypeID pm::Paper::kind() {
    // Registered on the first call and kept, so all papers share one type ID.
    static const CFTypeID id = cf::registerTypeID("PMPaper");
    return id;
}
CFTypeID pm::PageFormat::kind() {
    static const CFTypeID id = cf::registerTypeID("PMPageFormat");
    return id;
}

OSStatus PMRetain(PMObject object) {
    if (!object) return kPMInvalidParameter;
    CFRetain(object);
    return kPMNoError;
}

OSStatus PMRelease(PMObject object) {
    if (!object) return kPMInvalidParameter;
    CFRelease(object);
    return kPMNoError;
}

OSStatus PMPaperCreateCustom(PMPrinter, CFStringRef paperID, CFStringRef name, double width, double height,
                             const PMPaperMargins* margins, PMPaper* paper) {
    // The null PPD name marks the paper as custom; PMPaperGetPPDPaperName later answers
    // kPMKeyNotFound for it.
    return makePaper(nullptr, paperID, name, width, height, margins, paper);
}

OSStatus PMPaperCreateWithPPDPaperName(CFStringRef ppdPaperName, CFStringRef paperID, double width, double height,
                                       const PMPaperMargins* margins, PMPaper* paper) {
    if (!ppdPaperName) return kPMInvalidParameter;
    // The PPD name is passed twice, as it also serves as the display name.
    return makePaper(ppdPaperName, paperID, ppdPaperName, width, height, margins, paper);
}

OSStatus PMPaperGetWidth(PMPaper paper, double* width) {
    if (!width) return kPMInvalidParameter;
    // The comma operator stores the value first and then yields kPMNoError as the lambda's result;
    // the one-line accessors below use the same form.
    return withPaper(paper, [&](pm::Paper& p) { return *width = p.width, kPMNoError; });
}

OSStatus PMPaperGetHeight(PMPaper paper, double* height) {
    if (!height) return kPMInvalidParameter;
    return withPaper(paper, [&](pm::Paper& p) { return *height = p.height, kPMNoError; });
}

OSStatus PMPaperGetMargins(PMPaper paper, PMPaperMargins* margins) {
    if (!margins) return kPMInvalidParameter;
    return withPaper(paper, [&](pm::Paper& p) { return *margins = p.margins, kPMNoError; });
}

OSStatus PMPaperGetID(PMPaper paper, CFStringRef* paperID) {
    if (!paperID) return kPMInvalidParameter;
    // The ID is handed out without a retain: it belongs to the paper, and a caller who needs it
    // longer must retain it.
    return withPaper(paper, [&](pm::Paper& p) { return *paperID = p.id.get(), kPMNoError; });
}

OSStatus PMPaperGetPPDPaperName(PMPaper paper, CFStringRef* paperName) {
    if (!paperName) return kPMInvalidParameter;
    return withPaper(paper, [&](pm::Paper& p) {
        *paperName = p.ppdName.get();
        // The out-argument is set in both cases, to null when there is no name.
        return p.ppdName ? kPMNoError : kPMKeyNotFound;
    });
}

OSStatus PMPaperCreateLocalizedName(PMPaper paper, PMPrinter, CFStringRef* paperName) {
    if (!paperName) return kPMInvalidParameter;
    // Unlike the Get functions, this gives the caller a reference of its own to release.
    return withPaper(paper, [&](pm::Paper& p) {
        *paperName = static_cast<CFStringRef>(CFRetain(p.name.get()));
        return kPMNoError;
    });
}

OSStatus PMCreatePageFormat(PMPageFormat* pageFormat) {
    if (!pageFormat) return kPMInvalidParameter;
    PMPaper a4 = nullptr;
    OSStatus status = PMPaperCreateWithPPDPaperName(CFSTR("A4"), CFSTR("iso-a4"), kA4Width, kA4Height, &kA4Margins, &a4);
    if (status != kPMNoError) return status;
    // The format takes its own reference to the paper, so the local one is released next whether
    // or not this succeeded.
    status = PMCreatePageFormatWithPMPaper(pageFormat, a4);
    PMRelease(a4);
    return status;
}

OSStatus PMCreatePageFormatWithPMPaper(PMPageFormat* pageFormat, PMPaper paper) {
    auto* p = pm::object<pm::Paper>(paper);
    // A bad paper is reported as kPMInvalidParameter here, not as the kPMInvalidPaper of the paper
    // accessors.
    if (!pageFormat || !p) return kPMInvalidParameter;
    auto format = cf::make<pm::PageFormat>();
    // The paper is shared, not copied, and lives at least as long as the format.
    format->paper = cf::retain(p);
    return pm::handOut(std::move(format), pageFormat);
}

OSStatus PMGetPageFormatPaper(PMPageFormat pageFormat, PMPaper* paper) {
    if (!paper) return kPMInvalidParameter;
    // The paper is borrowed from the format and comes without an added reference.
    return withPageFormat(pageFormat, [&](pm::PageFormat& f) {
        *paper = reinterpret_cast<PMPaper>(const_cast<void*>(f.paper->asCF()));
        return kPMNoError;
    });
}

OSStatus PMGetUnadjustedPageRect(PMPageFormat pageFormat, PMRect* rect) {
    if (!rect) return kPMInvalidParameter;
    return withPageFormat(pageFormat, [&](pm::PageFormat& f) { return *rect = pageRect(*f.paper.get()), kPMNoError; });
}

OSStatus PMGetUnadjustedPaperRect(PMPageFormat pageFormat, PMRect* rect) {
    if (!rect) return kPMInvalidParameter;
    return withPageFormat(pageFormat, [&](pm::PageFormat& f) { return *rect = paperRect(*f.paper.get()), kPMNoError; });
}

OSStatus PMGetAdjustedPageRect(PMPageFormat pageFormat, PMRect* rect) {
    if (!rect) return kPMInvalidParameter;
    return withPageFormat(pageFormat,
                          [&](pm::PageFormat& f) { return *rect = adjusted(pageRect(*f.paper.get()), f), kPMNoError; });
}

OSStatus PMGetAdjustedPaperRect(PMPageFormat pageFormat, PMRect* rect) {
    if (!rect) return kPMInvalidParameter;
    return withPageFormat(pageFormat,
                          [&](pm::PageFormat& f) { return *rect = adjusted(paperRect(*f.paper.get()), f), kPMNoError; });
}

OSStatus PMGetOrientation(PMPageFormat pageFormat, PMOrientation* orientation) {
    if (!orientation) return kPMInvalidParameter;
    return withPageFormat(pageFormat, [&](pm::PageFormat& f) { return *orientation = f.orientation, kPMNoError; });
}

OSStatus PMSetOrientation(PMPageFormat pageFormat, PMOrientation orientation, Boolean lock) {
    // The four orientations are the consecutive values 1 to 4, so two comparisons cover them. This
    // test comes before the format is looked at, so a bad value is reported first.
    if (orientation < kPMPortrait || orientation > kPMReverseLandscape) return kPMValueOutOfRange;
    return withPageFormat(pageFormat, [&](pm::PageFormat& f) {
        f.orientation = orientation;
        f.orientationLocked = lock;
        return kPMNoError;
    });
}

OSStatus PMGetScale(PMPageFormat pageFormat, double* scale) {
    if (!scale) return kPMInvalidParameter;
    return withPageFormat(pageFormat, [&](pm::PageFormat& f) { return *scale = f.scale, kPMNoError; });
}

OSStatus PMSetScale(PMPageFormat pageFormat, double scale) {
    // Refuses zero, negative numbers and NaN, which keeps the division in adjusted meaningful. The
    // value is a percentage: 100 is full size, not 1.
    if (!(scale > 0)) return kPMValueOutOfRange;
    return withPageFormat(pageFormat, [&](pm::PageFormat& f) { return f.scale = scale, kPMNoError; });
}
