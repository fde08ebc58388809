// CKAVULCDataManagerPaperGeometry.cpp - the two computed answers that
// weigh the paper's size: whether the page is turned to fit a roll, and
// the label cutter's interval.
#include "engine/CKAVULCDataManager.hpp"
#include "paper/CKAVULCPaperNumbers.hpp"

#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cmath>

using table_value::text;

namespace {

constexpr char kOff[] = "0";
constexpr char kOn[] = "1";
// The angles of a turned page, and of one that is not turned.
constexpr char kNoRotation[] = "0";
constexpr char kRotation90[] = "90";
constexpr char kRotation270[] = "270";
// A roll takes a page this much longer than its width (1 mm in points).
constexpr double kRollWidthTolerance = 2.835;
// The print dialog extension whose roll width is always the option's.
constexpr std::int32_t kRollWidthFromOptionPDEVersion = 2;
// The dialog versions that turn the page themselves.
constexpr std::int32_t kRotatingPDEVersions[] = {2, 12};
// The interval that cuts after every label.
constexpr std::uint64_t kEveryLabel = 1;
// 2^64: a quotient from here on has no whole part in 64 bits.
constexpr double kUInt64Limit = 18446744073709551616.0;

bool isValue(const cf::Ref<CFStringRef>& value, const char* choice) { return cf::equal(value.get(), text(choice)); }

}  // namespace

// rotationAngle - "90" or "270" when the page is turned so that its length
// lies across the roll; "0" otherwise.
cf::Ref<CFStringRef> CKAVULCDataManager::rotationAngle() const {
    const char* angle = kNoRotation;
    statusBoundary([&] {
        auto value = [&](const char* keyword) { return dataValueForKeyword(text(keyword)); };
        auto highSpeed = value(option_keywords::kQARN_HiPS);
        if (highSpeed && !isValue(highSpeed, kOff)) return;
        auto orientation = value(option_keywords::kQARN_OSOr);
        const char* turned = isValue(orientation, kOff) ? kRotation90 : kRotation270;
        const bool expandsPage = isValue(value(option_keywords::kQARN_ExpaPage), kOn);

        if (expandsPage && isValue(value(option_keywords::kQARN_ExpaPurp), kOff)) {
            bool isLong = false;
            raiseIfError(paperReadings().isVerticallyLongPaper(*this, isLong));
            const bool fitsShortSide = isValue(value(option_keywords::kQARN_RFitSide), kOff);
            if (fitsShortSide != isLong) angle = turned;
            return;
        }
        if (!isValue(value(option_keywords::kQARN_ARot), kOn)) return;

        double rollWidth = 0;
        if (pdeVersion() == kRollWidthFromOptionPDEVersion ||
            deviceReadings().printRollPaperWidth(*this, rollWidth) != kNoErr) {
            CKAVULCPPDOptionManager* options = ppdOptionManager();
            CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(text(option_keywords::kQARN_RoWd)) : nullptr;
            auto current = value(option_keywords::kQARN_RoWd);
            CKAVULCPPDChoice* choice = option ? option->ppdChoiceForChoice(current.get()) : nullptr;
            rollWidth = choice ? paper_numbers::leadingDecimalNumber(choice->code()) : 0;
        }

        bool isLong = false;
        cf::Ref<CKAVULCPaperSizeStandardization*> paper;
        if (expandsPage) {
            raiseIfError(paperReadings().outputPaperSize(*this, paper));
            raiseIfError(paperReadings().isVerticallyLongOutputPaper(*this, isLong));
        } else {
            raiseIfError(paperReadings().virtualPaperRectFromBorderlessRetainPaper(*this, paper));
            raiseIfError(paperReadings().isVerticallyLongPaper(*this, isLong));
            // Here the page is turned only for a known orientation.
            if (!orientation) turned = kNoRotation;
        }
        if (!paper || !isLong) return;
        if (rollWidth + kRollWidthTolerance < paper->length()) return;
        angle = turned;
    });
    return cf::retain(text(angle));
}

bool CKAVULCDataManager::isRotationAngle() const {
    bool rotatingDialog = false;
    for (std::int32_t version : kRotatingPDEVersions) rotatingDialog = rotatingDialog || pdeVersion() == version;
    if (!rotatingDialog) return false;
    auto angle = rotationAngle();
    return isValue(angle, kRotation90) || isValue(angle, kRotation270);
}

// cutInterval - after how many labels of the current paper the cutter
// cuts: the whole number of papers that the cutter's second length holds,
// plus one, when it is longer than the paper; "1" for anything it cannot
// tell, a quotient without a 64-bit whole part included.
cf::Ref<CFStringRef> CKAVULCDataManager::cutInterval() const {
    std::uint64_t interval = kEveryLabel;
    statusBoundary([&] {
        cf::Ref<CKAVULCPaperSizeStandardization*> paper;
        raiseIfError(paperReadings().paperSize(*this, paper));
        const double paperLength = paper ? paper->length() : 0;
        if (!(paperLength > 0)) return;

        auto keyword = text(attribute_names::kQARNCustomPaperLWCutterRange);
        CKAVULCPPDFileType* ppd = ppdFileType();
        CKAVULCMachinePluginType* plugin = machinePluginType();
        auto range = ppd ? ppd->valueStringForKeyword(keyword) : nullptr;
        if (!range && plugin) range = plugin->valueStringForKeyword(keyword);
        if (!range) return;
        auto pieces = cf::adopt(CFStringCreateArrayBySeparatingStrings(nullptr, range.get(), text(" ")));
        auto cutterLength = table_value::doubleValue(cf::at<CFStringRef>(pieces.get(), 1));
        if (!cutterLength || !(*cutterLength > paperLength)) return;

        const double quotient = *cutterLength / paperLength;
        if (!std::isfinite(quotient) || quotient >= kUInt64Limit) return;
        interval = static_cast<std::uint64_t>(std::floor(quotient)) + 1;
    });
    return UNSString::stringWithUInt64(interval);
}
