// CKAVULCGetOutputPaperSizeInfo.cpp - handler of message 3808. The output
// paper is the paper model's, kept up to date by the setting engine; this
// handler only reads it and works out the zoom of the page image on it.
#include "handlers/CKAVULCGetOutputPaperSizeInfo.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "ppd/CKAVULCPPDChoice.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCDecimalNumber.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cmath>

namespace {

using table_value::text;

// Zoom values are percentages, so this means unscaled.
constexpr double kNormalZoom = 100.0;
// Factor that turns a size ratio into a percentage; equal to the normal zoom in value but not in
// role.
constexpr double kPercent = 100.0;
constexpr char16_t kExpandPage[] = u"1";
// The two purposes with a route of their own. Any other value, a missing one included, takes the
// output paper route in onOperation.
constexpr char16_t kPurposeRollWidth[] = u"0";
constexpr char16_t kPurposeRatio[] = u"1";
constexpr char16_t kWithMargins[] = u"0";

// Returns an owned value: a caller that uses the bare pointer beyond one expression has to keep
// the Ref.
cf::Ref<CFStringRef> valueOf(const CKAVULCDataManager& dataManager, const char* keyword) {
    return dataManager.dataValueForKeyword(text(keyword));
}

CKAVULCPaperSizeDataManager* paperOf(const CKAVULCDataManager& dataManager) {
    return dataManager.paperSizeDataManager();
}

// A missing paper reads as the all-zero pair.
PMRect pageRectOf(const CKAVULCPaperSizeStandardization* paper) {
    return paper ? paper->standardizedPageRect() : PMRect{};
}
PMRect paperRectOf(const CKAVULCPaperSizeStandardization* paper) {
    return paper ? paper->standardizedPaperRect() : PMRect{};
}

// Without a paper model or an output paper both rectangles become zero and no error is raised; it
// is the zoom calculation that may then fail.
void writeOutputPaper(const CKAVULCDataManager& dataManager, PMRect& paperRect, PMRect& pageRect) {
    CKAVULCPaperSizeDataManager* paper = paperOf(dataManager);
    const CKAVULCPaperSizeStandardization* output = paper ? paper->outputPaperSize() : nullptr;
    paperRect = paperRectOf(output);
    pageRect = pageRectOf(output);
}

// A page without width or height makes the ratios infinite or not a
// number, which no client can use as a zoom.
void writeZoom(double value, double& zoom) {
    // The check comes before the write, so a rejected value leaves the caller's zoom as it was.
    if (!std::isfinite(value)) raiseStatus(kParamErr);
    zoom = value;
}

}  // namespace

OSStatus CKAVULCGetOutputPaperSizeInfo::onOperation() {
    return runOperation([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        auto& fields = message<CKAVULCGetOutputPaperSizeInfoMessage>();
        // Anything but the text "1" counts as normal mode, including a setting that has no value.
        if (!cf::equal(valueOf(dataManager, option_keywords::kQARN_ExpaPage).get(), kExpandPage)) {
            fields.isNormalMode = 1;
            fields.zoom = kNormalZoom;
            writeOutputPaper(dataManager, fields.paperRect, fields.pageRect);
            // Cleared because onReleaseDataOperation releases this field whatever the mode was;
            // the routes without a name do the same below.
            fields.outputPaperName = nullptr;
            setOutputFlag();
            return;
        }
        const auto purpose = valueOf(dataManager, option_keywords::kQARN_ExpaPurp);
        if (cf::equal(purpose.get(), kPurposeRollWidth)) {
            raiseIfError(expandingPageRollPaperSize(fields.paperRect, fields.pageRect, fields.zoom));
            fields.outputPaperName = nullptr;
        } else if (cf::equal(purpose.get(), kPurposeRatio)) {
            raiseIfError(expandingPageRatioExpandedPaperSize(fields.paperRect, fields.pageRect, fields.zoom));
            fields.outputPaperName = nullptr;
        } else {
            cf::Ref<CFStringRef> name;
            raiseIfError(expandingPageOutputPaperSize(fields.paperRect, fields.pageRect, name, fields.zoom));
            storeOutput(fields.outputPaperName, name.get());
        }
        fields.isNormalMode = 0;
        setOutputFlag();
    });
}

// Scales the page so that it fills the roll's width less the margins. The zoom is worked out
// before the rectangles are written, so a rejected zoom leaves both untouched.
OSStatus CKAVULCGetOutputPaperSizeInfo::expandingPageRollPaperSize(PMRect& paperRect, PMRect& pageRect, double& zoom) {
    return statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        CKAVULCPaperSizeDataManager* paper = paperOf(dataManager);
        // Without a paper model roll, margins and page are all zero; the ratio is then 0/0, which
        // writeZoom refuses.
        const double roll = paper ? paper->rollPaperWidth() : 0.0;
        const PMRect page = pageRectOf(paper ? paper->paperSize() : nullptr);
        // Right and bottom serve as width and height, which relies on a page rectangle that starts
        // at 0,0.
        const double width = page.right;
        const double height = page.bottom;
        const PMRect margins = paper ? paper->outputPaperMarginSize() : PMRect{};
        // The flag tells which page side lies across the roll, and the margins of that same
        // direction are taken off. With a roll of 610, side margins of 5 and 5 and a page width of
        // 300, the zoom is 600 / 300 * 100 = 200.
        if (paper && paper->isRollFitAcross()) {
            writeZoom(((roll - (margins.right + margins.left)) / width) * kPercent, zoom);
        } else {
            writeZoom(((roll - (margins.top + margins.bottom)) / height) * kPercent, zoom);
        }
        writeOutputPaper(dataManager, paperRect, pageRect);
    });
}

OSStatus CKAVULCGetOutputPaperSizeInfo::expandingPageRatioExpandedPaperSize(PMRect& paperRect, PMRect& pageRect,
                                                                          double& zoom) {
    return statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        writeOutputPaper(dataManager, paperRect, pageRect);
        // Here the zoom is the user's own setting, read from the front of its text, and not
        // derived from any paper size.
        zoom = decimal_number::leadingNumber(valueOf(dataManager, option_keywords::kQARN_ESizePer).get());
    });
}

OSStatus CKAVULCGetOutputPaperSizeInfo::expandingPageOutputPaperSize(PMRect& paperRect, PMRect& pageRect,
                                                                   cf::Ref<CFStringRef>& name, double& zoom) {
    return statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        const CKAVULCPPDOptionManager* options = dataManager.ppdOptionManager();
        const CKAVULCPPDOption* option =
            options ? options->ppdOptionForKeyword(text(option_keywords::kQARN_OPapInfo)) : nullptr;
        const auto current = valueOf(dataManager, option_keywords::kQARN_OPapInfo);
        // A missing option, value or choice leaves the name null; that is not an error, and the
        // sizes and zoom are still worked out.
        CKAVULCPPDChoice* choice = option && current ? option->ppdChoiceForChoice(current.get()) : nullptr;
        name = cf::retain(choice ? choice->humanReadableText() : nullptr);

        // Must come before the ratios: pageRect is an output of this method but also the output
        // page they are calculated from.
        writeOutputPaper(dataManager, paperRect, pageRect);
        CKAVULCPaperSizeDataManager* paper = paperOf(dataManager);
        // paperSize is the page being scaled, while outputPaperSize, read by writeOutputPaper, is
        // the sheet it is scaled to.
        const PMRect currentPage = pageRectOf(paper ? paper->paperSize() : nullptr);
        const double widthRatio = (pageRect.right - pageRect.left) / (currentPage.right - currentPage.left);
        const double heightRatio = (pageRect.bottom - pageRect.top) / (currentPage.bottom - currentPage.top);
        const auto borderless = valueOf(dataManager, option_keywords::kQARN_Bdls);
        // With margins the page fits inside the output page (the smaller
        // ratio); borderless it covers it (the larger). A tie or a NaN
        // ratio takes the height's.
        const bool withMargins = !borderless || cf::equal(borderless.get(), kWithMargins);
        // For an output page of 200 by 300 and a current page of 100 by 100 the ratios are 2 and
        // 3: with margins the zoom is 200, borderless it is 300.
        const bool takeWidth = withMargins ? heightRatio > widthRatio : widthRatio > heightRatio;
        writeZoom((takeWidth ? widthRatio : heightRatio) * kPercent, zoom);
    });
}

// Only the output paper route stores a name; after the other routes the field is null.
OSStatus CKAVULCGetOutputPaperSizeInfo::onReleaseDataOperation() {
    return releaseOutputs(message<CKAVULCGetOutputPaperSizeInfoMessage>().outputPaperName);
}

std::uint32_t CKAVULCGetOutputPaperSizeInfo::dataStructureSize() const { return messageStructureSize(kMessage); }
