// CKAVULCGetScalingFactor.cpp - handler of message 3803: by how much the
// page image must grow so that it covers the paper plus the overhang that
// borderless printing with automatic expansion draws beyond its edges, or
// the output paper when the page is expanded onto another paper.
#include "handlers/CKAVULCGetScalingFactor.hpp"

#include "engine/CKAVULCDataManager.hpp"
#include "engine/CKAVULCDataRange.hpp"
#include "handlers/CKAVULCDeviceUnits.hpp"
#include "handlers/CKAVULCPaperSizeRequests.hpp"
#include "paper/CKAVULCDriverPaperName.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSizeParameter.hpp"
#include "paper/CKAVULCPaperSizeTable.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "ppd/CKAVULCPPDPageSize.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <algorithm>
#include <cmath>

namespace {

using table_value::text;

// The factor that leaves the page image as it is: used when there is no overhang, or when an
// expanded page is not printed borderless.
constexpr double kNoScaling = 1.0;
constexpr char16_t kOn[] = u"1";
// Purpose "0" counts the output as a custom size and "2" takes the size from the output paper
// setting; with another purpose the current size stays.
constexpr char16_t kPurposeRollWidth[] = u"0";
constexpr char16_t kPurposeOutputPaper[] = u"2";
constexpr char16_t kSizeIDSeparator = u'_';
constexpr char kCustomSizeID[] = "-1";
constexpr char kNoPaperSourceID[] = "0";
// A border type of the paper source, compared with borderType; the borderless setting is compared
// with kOn instead.
constexpr std::int32_t kBorderless = 2;
// The one expansion type for which an overhang is looked up.
constexpr std::int32_t kAutoExpansion = 2;

cf::Ref<CFStringRef> valueOf(const CKAVULCDataManager& dataManager, const char* keyword) {
    return dataManager.dataValueForKeyword(text(keyword));
}

bool isEmptyRect(const PMRect& rect) {
    constexpr double t = CKAVULCGetScalingFactor::kEmptyRectTolerance;
    // Only upper bounds are tested, so negative edges count as empty too. A single edge at or
    // above the tolerance makes the rectangle count, because an overhang on one side alone must
    // still scale the page.
    return rect.top < t && rect.left < t && rect.bottom < t && rect.right < t;
}

// The larger of two ratios; a ratio that is not a number is ignored.
double largerRatio(double first, double second) {
    // Tested before std::max, whose answer would depend on the argument order if one were not a
    // number. Two such ratios give one again, which requireFinite refuses.
    if (std::isnan(first)) return second;
    if (std::isnan(second)) return first;
    return std::max(first, second);
}

// The overhangs that add to the horizontal and to the vertical extent; a
// quarter turn swaps them.
struct Overhangs {
    double x1, x2, y1, y2;
};
Overhangs overhangsOf(const PMRect& area, bool isRotated) {
    // An area of top 10, left 20, bottom 30, right 40 adds 10 and 30 to the width and 20 and 40 to
    // the height when turned.
    if (isRotated) return {area.top, area.bottom, area.left, area.right};
    return {area.left, area.right, area.top, area.bottom};
}

// A page or image without width or height divides into a factor that is
// infinite or not a number, which no client can scale by.
double requireFinite(double factor) {
    if (!std::isfinite(factor)) raiseStatus(kParamErr);
    return factor;
}

// One inch, 72 points, at a resolution of 600 gives 72 * 600 / 72 = 600 dots.
double toDots(double points, double resolution) { return points * resolution / device_units::kPointsPerInch; }

}  // namespace

// Picks the mode by the page expansion setting: "1" measures the expanded image against the output
// paper, anything else the page against its own paper. Each mode writes the factor itself and
// returns a status. Without a data manager no setting can be read, so getScalingFactor runs and
// fails at requiredDataManager.
OSStatus CKAVULCGetScalingFactor::onOperation() {
    return runOperation([&] {
        // Both inputs are checked before either mode writes its 1.0.
        const auto& fields = message<CKAVULCGetScalingFactorMessage>();
        (void)inputString(fields.pageSizeName);
        (void)inputString(fields.expansion);
        const CKAVULCDataManager* dataManager = this->dataManager();
        const auto expandPage = dataManager ? valueOf(*dataManager, option_keywords::kQARN_ExpaPage) : nullptr;
        raiseIfError(cf::equal(expandPage.get(), kOn) ? scalingFactorForExpandMode() : getScalingFactor());
    });
}

// The factor is the larger of two ratios, paper plus overhang to page, across and down. Taking the
// larger one covers both directions with a single factor, at the price of drawing further than
// needed in the other.
OSStatus CKAVULCGetScalingFactor::getScalingFactor() {
    return statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        auto& fields = message<CKAVULCGetScalingFactorMessage>();
        CFStringRef pageSizeName = inputString(fields.pageSizeName);
        const PMRect area = drawSourceAreaFromPageSize(pageSizeName, inputString(fields.expansion));
        // A failed lookup also ends here, because drawSourceAreaFromPageSize answers zeros for it.
        if (isEmptyRect(area)) {
            fields.scalingFactor = kNoScaling;
            return;
        }
        // The overhangs are added to the paper without conversion, so page and paper have to be
        // converted at the base resolution of the size tables first.
        const double base = paper_size_requests::tableBaseResolution(paper_size_requests::baseResolution(dataManager));
        const PMRect page = pageRectFromPageSize(pageSizeName, base);
        const PMRect paper = paperRectFromPageSize(pageSizeName, base);
        const Overhangs o = overhangsOf(area, dataManager.isRotationAngle());
        // With a page 4800 wide, paper 5100 wide and overhangs of 30 on both sides, this is (5100
        // + 30 + 30) / 4800 = 1.075.
        const double sx = (((paper.right - paper.left) + o.x1) + o.x2) / (page.right - page.left);
        const double sy = (((paper.bottom - paper.top) + o.y1) + o.y2) / (page.bottom - page.top);
        fields.scalingFactor = requireFinite(largerRatio(sx, sy));
    });
}

OSStatus CKAVULCGetScalingFactor::scalingFactorForExpandMode() {
    auto& fields = message<CKAVULCGetScalingFactorMessage>();
    // Written before anything can fail, so an early return and an error alike leave 1.0 in the
    // message.
    fields.scalingFactor = kNoScaling;
    return statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        const PMRect area = drawSourceAreaFromPageSize(inputString(fields.pageSizeName), inputString(fields.expansion));
        const CKAVULCPaperSourceManager* sources = dataManager.paperSourceManager();
        const auto paperSource = valueOf(dataManager, option_keywords::kQARN_PSrc);
        // Either the borderless setting or the border type of the paper source is enough; with
        // neither, the 1.0 written above stands.
        const bool isBorderless = cf::equal(valueOf(dataManager, option_keywords::kQARN_Bdls).get(), kOn) ||
                                  (sources && sources->borderType(paperSource.get()) == kBorderless);
        if (!isBorderless) return;
        const CKAVULCPaperSizeDataManager* paperModel = dataManager.paperSizeDataManager();
        const CKAVULCPaperSizeStandardization* output = paperModel ? paperModel->outputPaperSize() : nullptr;
        const double r = paper_size_requests::baseResolution(dataManager);
        // Without an output paper this rectangle and the image are both zero, and the check on the
        // image below refuses the request before anything is divided.
        const PMRect outputPaper = output ? output->standardizedPaperRect() : PMRect{};
        // The image already includes the enlargement onto the output paper, so the factor covers
        // only the growth still needed from that image to the paper edge and the overhang.
        const PMRect image = device_units::pointsToDevice(expandeImageRect(), r, r);
        if (isEmptyRect(image)) raiseStatus(kParamErr);
        // Unlike in getScalingFactor, an empty area does not end the calculation: even without
        // overhang the image must grow from the page to the whole output paper.
        const Overhangs o = overhangsOf(area, dataManager.isRotationAngle());
        const double sx =
            (((toDots(outputPaper.right, r) - toDots(outputPaper.left, r)) + o.x1) + o.x2) / (image.right - image.left);
        const double sy =
            (((toDots(outputPaper.bottom, r) - toDots(outputPaper.top, r)) + o.y1) + o.y2) / (image.bottom - image.top);
        fields.scalingFactor = requireFinite(largerRatio(sx, sy));
    });
}

// Gathers paper size, paper source, borderless value and expansion amount, and leaves the table
// lookup to drawSourceAreaForPaperSize. The status of the block is dropped, so an error on the way
// gives the zero area, which means no overhang to both modes.
PMRect CKAVULCGetScalingFactor::drawSourceAreaFromPageSize(CFStringRef pageSizeName, CFStringRef expansion) const {
    PMRect area{};
    statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        cf::Ref<CFStringRef> paperSize;
        cf::Ref<CFStringRef> paperSource;
        // A page size name supplies both size and source. Without one the current settings do, and
        // while the page is expanded the size follows the expansion purpose, because the overhang
        // belongs to the paper that is printed on.
        if (pageSizeName) {
            raiseIfError(paperInfoFromPageSize(pageSizeName, paperSource, paperSize));
        } else {
            paperSource = valueOf(dataManager, option_keywords::kQARN_PSrc);
            if (cf::equal(valueOf(dataManager, option_keywords::kQARN_ExpaPage).get(), kOn)) {
                raiseIfError(
                    paperSizeFromExpandMode(valueOf(dataManager, option_keywords::kQARN_ExpaPurp).get(), paperSize));
            } else {
                paperSize = valueOf(dataManager, option_keywords::kQARN_Size);
            }
        }
        // The client's amount takes precedence over the kQARN_exmg setting, and that over
        // kQARN_OMAL. If none exists, null goes on to the lookup.
        cf::Ref<CFStringRef> amount = cf::retain(expansion);
        if (!amount) amount = valueOf(dataManager, option_keywords::kQARN_exmg);
        if (!amount) amount = valueOf(dataManager, option_keywords::kQARN_OMAL);
        const auto borderless = valueOf(dataManager, option_keywords::kQARN_Bdls);
        area = drawSourceAreaForPaperSize(paperSize.get(), paperSource.get(), borderless.get(), amount.get());
    });
    return area;
}

namespace {

// The pair of a page size name, or of the current paper; none when either
// is missing.
const CKAVULCPaperSizeStandardization* paperPairOf(const CKAVULCDataManager* dataManager, CFStringRef pageSizeName) {
    const CKAVULCPaperSizeDataManager* paper = dataManager ? dataManager->paperSizeDataManager() : nullptr;
    if (!paper) return nullptr;
    if (!pageSizeName) return paper->paperSize();
    const CKAVULCPPDPageSize* pageSize = paper->ppdPageSizeForPageSize(pageSizeName);
    return pageSize ? pageSize->paperSize() : nullptr;
}

}  // namespace

PMRect CKAVULCGetScalingFactor::pageRectFromPageSize(CFStringRef pageSizeName, double resolution) const {
    const CKAVULCPaperSizeStandardization* pair = paperPairOf(dataManager(), pageSizeName);
    // A missing pair gives a zero rectangle. In getScalingFactor a zero page then makes the ratios
    // infinite or not a number, so the request fails instead of returning a wrong factor.
    return pair ? device_units::pointsToDevice(pair->standardizedPageRect(), resolution, resolution) : PMRect{};
}

PMRect CKAVULCGetScalingFactor::paperRectFromPageSize(CFStringRef pageSizeName, double resolution) const {
    const CKAVULCPaperSizeStandardization* pair = paperPairOf(dataManager(), pageSizeName);
    return pair ? device_units::pointsToDevice(pair->standardizedPaperRect(), resolution, resolution) : PMRect{};
}

// The extent of the page image on the output paper, in points. Purposes other than "2" fill the
// page rectangle of the output paper; "2" keeps the proportions of the current page, so the image
// may reach beyond that rectangle in one direction. A missing output or current paper gives zeros,
// which scalingFactorForExpandMode refuses.
PMRect CKAVULCGetScalingFactor::expandeImageRect() const {
    const CKAVULCDataManager* dataManager = this->dataManager();
    const CKAVULCPaperSizeDataManager* paper = dataManager ? dataManager->paperSizeDataManager() : nullptr;
    const CKAVULCPaperSizeStandardization* output = paper ? paper->outputPaperSize() : nullptr;
    if (!output) return PMRect{};
    const PMRect outputPage = output->standardizedPageRect();
    if (!cf::equal(valueOf(*dataManager, option_keywords::kQARN_ExpaPurp).get(), kPurposeOutputPaper)) {
        return outputPage;
    }
    const CKAVULCPaperSizeStandardization* current = paper->paperSize();
    if (!current) return PMRect{};
    const PMRect currentPage = current->standardizedPageRect();
    const double currentWidth = currentPage.right - currentPage.left;
    const double currentHeight = currentPage.bottom - currentPage.top;
    // The current page scaled, keeping its proportions, until it covers the
    // output page.
    const double s = largerRatio((outputPage.right - outputPage.left) / currentWidth,
                                 (outputPage.bottom - outputPage.top) / currentHeight);
    // A current page of 500 by 700 and an output page of 1000 by 1050 give ratios of 2 and 1.5, so
    // the image is 1000 wide and 1400 high. It starts at 0 because the caller divides only by its
    // extents.
    return PMRect{0.0, 0.0, currentHeight * s, currentWidth * s};
}

// The size id lies between the first and the last "_", the paper source id
// after the last, as everywhere driver paper names are split.
OSStatus CKAVULCGetScalingFactor::paperInfoFromPageSize(CFStringRef pageSizeName, cf::Ref<CFStringRef>& paperSource,
                                                        cf::Ref<CFStringRef>& paperSize) const {
    statusBoundary([&] {
        // Custom size and source "0" are set first, so they remain the answer for a name that
        // cannot be split.
        paperSize = cf::retain(text(kCustomSizeID));
        paperSource = cf::retain(text(kNoPaperSourceID));
        const CKAVULCDataManager* dataManager = this->dataManager();
        const CKAVULCPaperSizeDataManager* paper = dataManager ? dataManager->paperSizeDataManager() : nullptr;
        // With a paper model the system's page size name is first translated to the driver's name;
        // without one it is split as given.
        const cf::Ref<CFStringRef> name =
            paper ? paper->qarnPaperNameFromOSPapername(pageSizeName) : cf::retain(pageSizeName);
        cf::Ref<CFStringRef> sizeCode;
        cf::Ref<CFStringRef> sourceCode;
        if (!driver_paper_name::split(name.get(), sizeCode, sourceCode)) return;
        // Both ids are taken or neither, so a size from the name is not paired with the default
        // source. "abc_12_7" gives size "12" and source "7".
        if (cf::view(sizeCode.get()).empty() || cf::view(sourceCode.get()).empty()) return;
        paperSize = std::move(sizeCode);
        paperSource = std::move(sourceCode);
    });
    // An error before the split leaves the defaults in place, so the caller goes on with them and
    // sees success.
    return kNoErr;
}

OSStatus CKAVULCGetScalingFactor::paperSizeFromExpandMode(CFStringRef expandPurpose,
                                                          cf::Ref<CFStringRef>& paperSize) const {
    statusBoundary([&] {
        const CKAVULCDataManager& dataManager = requiredDataManager();
        if (cf::equal(expandPurpose, kPurposeRollWidth)) {
            paperSize = cf::retain(text(kCustomSizeID));
        } else if (cf::equal(expandPurpose, kPurposeOutputPaper)) {
            // A custom output paper is named "<key>_<numbers>", a size id has no "_".
            auto outputPaper = valueOf(dataManager, option_keywords::kQARN_OPapInfo);
            const bool isSizeID = cf::view(outputPaper.get()).find(kSizeIDSeparator) == std::u16string_view::npos;
            // An output paper of "3" is kept as the size id, while "key_100_200" becomes the
            // custom size "-1".
            paperSize = isSizeID ? std::move(outputPaper) : cf::retain(text(kCustomSizeID));
        } else {
            paperSize = valueOf(dataManager, option_keywords::kQARN_Size);
        }
    });
    // The status of the block is not passed on; after an error paperSize keeps what the caller put
    // there.
    return kNoErr;
}

// An overhang needs a size listed in the table, a paper source with automatic expansion and a
// record with areas for the borderless type. If one of these is missing, the area stays zero.
PMRect CKAVULCGetScalingFactor::drawSourceAreaForPaperSize(CFStringRef paperSize, CFStringRef paperSource,
                                                           CFStringRef borderlessPrinting,
                                                           CFStringRef expansion) const {
    PMRect area{};
    statusBoundary([&] {
        const CKAVULCPaperSizeTable* table = requiredDataManager().paperSizeTable();
        const auto record = table && paperSize ? table->paperSizeTableSettingForKey(paperSize) : nullptr;
        if (!record) return;
        // Both this type and the borderless type below are asked for the source that really
        // prints, after the borderless substitution, so the two belong to the same source.
        if (expansionType(paperSource, borderlessPrinting) != kAutoExpansion) return;
        CKAVULCPaperSizeParameter::DrawSourceArea areas;
        const std::int32_t type = borderlessPaperSourceType(paperSource, borderlessPrinting);
        if (record->borderlessAutoExpandDrawSourceArea(type, areas) != kNoErr || !areas) return;
        // Read into a local first, so a lookup that fails cannot leave part of a rectangle in the
        // answer.
        PMRect found{};
        if (areas->drawSourceAreaForExpansion(expansion, found) == kNoErr) area = found;
    });
    return area;
}

CFStringRef CKAVULCGetScalingFactor::printingPaperSource(CFStringRef paperSource,
                                                         CFStringRef borderlessPrinting) const {
    // The result is borrowed, either the argument or its substitute. Only with borderless printing
    // on is a data manager required, and the two-argument overloads below catch that raise.
    if (!cf::equal(borderlessPrinting, kOn)) return paperSource;
    const CKAVULCDataManager& dataManager = requiredDataManager();
    const CKAVULCPaperSourceManager* sources = dataManager.paperSourceManager();
    CFStringRef substitute = sources ? sources->borderlessPrintingPaperSource(
                                           paperSource, dataManager.nsDataRangeForKeyword(text(option_keywords::kQARN_PSrc)))
                                     : nullptr;
    return substitute ? substitute : paperSource;
}

std::int32_t CKAVULCGetScalingFactor::borderlessPaperSourceType(CFStringRef paperSource,
                                                                CFStringRef borderlessPrinting) const {
    std::int32_t type = 0;
    // The substitution comes first, then the overload for a single source. A raise leaves 0, so
    // callers need no error handling.
    statusBoundary([&] { type = borderlessPaperSourceType(printingPaperSource(paperSource, borderlessPrinting)); });
    return type;
}

std::int32_t CKAVULCGetScalingFactor::expansionType(CFStringRef paperSource, CFStringRef borderlessPrinting) const {
    std::int32_t type = 0;
    statusBoundary([&] { type = expansionType(printingPaperSource(paperSource, borderlessPrinting)); });
    return type;
}

std::int32_t CKAVULCGetScalingFactor::borderlessPaperSourceType(CFStringRef paperSource) const {
    const CKAVULCDataManager* dataManager = this->dataManager();
    const CKAVULCPaperSourceManager* sources = dataManager ? dataManager->paperSourceManager() : nullptr;
    return sources ? sources->borderlessPaperSourceType(paperSource) : 0;
}

std::int32_t CKAVULCGetScalingFactor::expansionType(CFStringRef paperSource) const {
    const CKAVULCDataManager* dataManager = this->dataManager();
    const CKAVULCPaperSourceManager* sources = dataManager ? dataManager->paperSourceManager() : nullptr;
    // Without a paper source manager the type is 0, which is not kAutoExpansion, so no overhang is
    // added.
    return sources ? sources->expansionType(paperSource) : 0;
}

std::uint32_t CKAVULCGetScalingFactor::dataStructureSize() const { return messageStructureSize(kMessage); }
