// CKAVULCDataManagerPaperValues.cpp - the values the engine derives from
// the paper (rotation, aspect ratio, roll-width match, custom-size match
// flags), the expansion percentage after a paper change, and the repair of
// an incoming output-paper choice.
#include "engine/CKAVULCDataManager.hpp"

#include "engine/CKAVULCDataRange.hpp"
#include "engine/CKAVULCDataValueManager.hpp"
#include "paper/CKAVULCOriginalPaperSource.hpp"
#include "paper/CKAVULCPaperNumbers.hpp"
#include "paper/CKAVULCPaperSizeDataManager.hpp"
#include "paper/CKAVULCPaperSourceManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "ppd/CKAVULCPPDChoice.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cmath>
#include <cstdio>
#include <string>

using table_value::text;

namespace {

constexpr char kOn[] = "1";
constexpr char kOff[] = "0";
constexpr char kRotation90[] = "90";
constexpr char kRotation270[] = "270";
// Checked against mClientInfo in updateZoomPercentageWithBeforePaper: for this client a paper
// change leaves the stored percentage and mIsUpdatedZoomPercentage as they were.
constexpr std::int32_t kConverterClient = 3;
// The dialog version whose roll width is always the option's.
constexpr std::int32_t kRollWidthFromOptionPDEVersion = 2;
// Roll paper in the paper source manager's types.
constexpr std::int32_t kRollPaperType = 2;
// A side this close to the roll width matches it, in points.
constexpr double kRollWidthMatchTolerance = 14.17;
// Roll-width match results.
constexpr char kMatchNarrower[] = "0";
constexpr char kMatchWithin[] = "1";
constexpr char kMatchWider[] = "2";
// The output paper that "QARNCurrentPaperInfo" names as the expanded one.
constexpr long kExpandedPaperInfo = 2;
// The custom-size ranges of the plug-in, numbered from 1 without gaps.
constexpr char kQARNCustomPaperConstraintSizeRange[] = "QARNCustomPaperConstraintSizeRange";
constexpr char kQARNBoxCustomPaperConstraintSizeRange[] = "QARNBoxCustomPaperConstraintSizeRange";
// Upper bound for the numbering. The loop in updateMatchSizeCustomPaper ends sooner, at the first
// number for which the plug-in has no entry.
constexpr int kHighestSizeRange = 255;
// The margin of the size ranges, in points.
constexpr double kSizeRangeTolerance = 0.2;
// The percentage without percentage expansion.
constexpr double kNoExpansionPercentage = 100.0;
// Expansion by width or by height.
constexpr char kExpandByWidth[] = "0";
constexpr char kExpandByHeight[] = "1";
// The custom output papers' names: key "_" numbers.
constexpr char16_t kOutputPaperSeparator = u'_';

bool isValue(const cf::Ref<CFStringRef>& value, const char* choice) { return cf::equal(value.get(), text(choice)); }

// At 90 and 270 degrees the sheet's width and length change places for whoever looks along the
// feed; at 0 and 180 they do not, so those angles count as not turned.
bool isTurned(const cf::Ref<CFStringRef>& angle) { return isValue(angle, kRotation90) || isValue(angle, kRotation270); }

// "%f" with "." whatever the locale.
cf::Ref<CFStringRef> formatPercentage(double value) {
    // "%f" writes six decimals, so 70.5 becomes "70.500000". snprintf cuts a longer text off at
    // the buffer's size instead of writing past it.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    std::string out(buffer);
    // "%f" writes no thousands separators, so a comma here can only be the locale's decimal sign.
    for (char& c : out)
        if (c == ',') c = '.';
    return cf::string(out);
}

double rectWidth(const PMRect& r) { return r.right - r.left; }
double rectHeight(const PMRect& r) { return r.bottom - r.top; }

}  // namespace

// ---- printer preview values ----------------------------------------------------

OSStatus CKAVULCDataManager::updateDataValueForPrinterPreview() {
    return statusBoundary([&] {
        // The roll switch decision is brought up to date first, and just when the data manager has
        // one: the tie answers an error for a missing member, which would end the whole update
        // here.
        if (printRollSwitchDecisioner()) raiseIfError(mServices.printerDecisions->updatePrintSettingData(*this));
        // The order matters: this step stores the angle under kQARN_RAng, and the aspect ratio and
        // the roll-width match both read it. Run later, it would leave them working with the
        // previous angle. The first error skips the steps that follow.
        raiseIfError(updateRotationAngle());
        raiseIfError(updateOutputPaperAspectRatio());
        raiseIfError(updateMatchWidth());
    });
}

OSStatus CKAVULCDataManager::updateRotationAngle() {
    return setDataValueToDataManager(rotationAngle().get(), text(option_keywords::kQARN_RAng));
}

OSStatus CKAVULCDataManager::updateOutputPaperAspectRatio() {
    CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
    // Without a paper model the output paper counts as not long, so an unturned page then gets "1"
    // below.
    const bool isLong = paper && paper->isVerticallyLongOutputPaper();
    const bool turned = isTurned(dataValueForKeyword(text(option_keywords::kQARN_RAng)));
    // Equality works as "long and turned, or neither". A long sheet at 90 degrees gives "1", the
    // same sheet at 0 gives "0", and a wide sheet at 0 gives "1": the flag is on when the page
    // ends up lying wide.
    return setDataValueToDataManager(text(turned == isLong ? kOn : kOff), text(option_keywords::kQARN_AspR));
}

// updateMatchWidth - how the paper's side across the roll compares with the
// roll; "0" for a source that is not roll paper.
OSStatus CKAVULCDataManager::updateMatchWidth() {
    return statusBoundary([&] {
        auto value = [&](const char* keyword) { return dataValueForKeyword(text(keyword)); };
        double rollWidth = 0;
        // The roll width has two origins: the option's current choice, or the device reading. The
        // option is used for the one dialog version and also whenever there is no roll switch
        // decision.
        if (pdeVersion() == kRollWidthFromOptionPDEVersion || !printRollSwitchDecisioner()) {
            CKAVULCPPDOptionManager* options = ppdOptionManager();
            CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(text(option_keywords::kQARN_RoWd)) : nullptr;
            CKAVULCPPDChoice* choice = option ? option->ppdChoiceForChoice(value(option_keywords::kQARN_RoWd).get()) : nullptr;
            // The width is the number at the start of the choice's code, not its keyword text. An
            // unknown option or choice leaves 0, against which a side of 14.17 points or more
            // counts as wider.
            rollWidth = choice ? paper_numbers::leadingDecimalNumber(choice->code()) : 0;
        } else {
            raiseIfError(deviceReadings().printRollPaperWidth(*this, rollWidth));
        }

        cf::Ref<CFStringRef> source;
        CKAVULCOriginalPaperSource* original = originalPaperSource();
        CKAVULCDataValueManager* store = dataValueManager();
        // The original paper source table judges all stored values together, so it is asked before
        // the plain paper source keyword. If it answers null, the keyword is not tried as a second
        // chance and the result stays "0".
        if (original && store) {
            source = original->originalPaperSource(store->allDatas());
        } else {
            source = value(option_keywords::kQARN_PSrc);
        }
        // Starting value, kept when the source, a manager or the paper model is missing and when
        // the source is not roll paper.
        const char* result = kMatchNarrower;
        CKAVULCPaperSourceManager* sources = paperSourceManager();
        CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
        if (source && sources && paper &&
            sources->paperType(source.get(), value(option_keywords::kQARN_FdSo).get()) == kRollPaperType) {
            // An expanded job is measured by its output paper, since that is the sheet the roll
            // has to take. Either sign is enough: page expansion not set to "0", or the current
            // paper info naming the expanded paper.
            const bool expanded = !isValue(value(option_keywords::kQARN_ExpaPage), kOff) ||
                                  CFStringGetIntValue(value(option_keywords::kQARNCurrentPaperInfo).get()) ==
                                      kExpandedPaperInfo;
            // The output paper is retained here, while the other call already returns a retained
            // object, so the reference owns its sheet in both cases.
            cf::Ref<CKAVULCPaperSizeStandardization*> sheet =
                expanded ? cf::retain(paper->outputPaperSize()) : paper->virtualPaperRectFromBorderlessRetainPaper();
            const bool turned = isTurned(value(option_keywords::kQARN_RAng));
            // The side across the roll is the width, or the length once the page is turned. For a
            // 595 by 842 point sheet on an 842 point roll, 90 degrees gives side 842 and
            // difference 0, hence "1"; 0 degrees gives 595 and -247, hence "0". No sheet counts as
            // side 0.
            const double side = sheet ? (turned ? sheet->length() : sheet->width()) : 0;
            const double d = side - rollWidth;
            // The tolerance is tested first and strictly: a difference of 10 points in either
            // direction is "1", while exactly 14.17 is already "2" and -14.17 is "0".
            result = std::fabs(d) < kRollWidthMatchTolerance ? kMatchWithin : d > 0 ? kMatchWider : kMatchNarrower;
        }
        // Stored for sources other than roll paper too, so that a result from an earlier roll does
        // not linger after the source changes.
        raiseIfError(setDataValueToDataManager(text(result), text(option_keywords::kQARN_MtWd)));
    });
}

// ---- custom paper in the plug-in's size ranges ----------------------------------------

namespace {

// "1" when the current custom paper lies outside the range by more than the
// margin; "0" for a named size.
const char* sizeRangeFlag(const CKAVULCDataManager& dataManager, CFStringRef rangeKey) {
    if (!isValue(dataManager.dataValueForKeyword(text(option_keywords::kQARN_Size)), "-1")) return kOff;
    CKAVULCPaperSizeDataManager* paper = dataManager.paperSizeDataManager();
    // Missing pieces become zeros rather than errors. Without a paper model both limits and the
    // paper are 0, which lies inside the margin and gives "0". With a model but no current paper,
    // a 0 by 0 sheet is measured against the real limits.
    CKAVULCPaperSizeStandardization* current = paper ? paper->paperSize() : nullptr;
    const double w = current ? current->width() : 0, l = current ? current->length() : 0;
    const PMRect minimum = paper ? paper->customPaperConstraintSizeMinimumRectForKeyword(rangeKey) : PMRect{};
    const PMRect maximum = paper ? paper->customPaperConstraintSizeMaximumRectForKeyword(rangeKey) : PMRect{};
    // Width is compared with width and length with height; the turned sheet is not tried. The
    // margin widens the range on both ends: with a minimum width of 283 points, 282.9 still fits
    // because 282.8 is not above it, while 282.7 lies outside.
    const bool outside = rectWidth(minimum) - kSizeRangeTolerance > w ||
                         l > rectHeight(maximum) + kSizeRangeTolerance ||
                         w > rectWidth(maximum) + kSizeRangeTolerance ||
                         rectHeight(minimum) - kSizeRangeTolerance > l;
    return outside ? kOn : kOff;
}

bool pluginHas(const CKAVULCDataManager& dataManager, CFStringRef key) {
    CKAVULCMachinePluginType* plugin = dataManager.machinePluginType();
    // The presence of the entry is what counts here; its text is not read, so the limits come from
    // the paper model's calls.
    return plugin && plugin->valueStringForKeyword(key);
}

}  // namespace

OSStatus CKAVULCDataManager::updateMatchSizeCustomPaper() {
    return statusBoundary([&] {
        // One flag is stored per range. For n = 2 the plug-in key is
        // "QARNCustomPaperConstraintSizeRange2", and the flag's keyword is the text of kQARN_MtS
        // followed by the same "2".
        for (int n = 1; n <= kHighestSizeRange; ++n) {
            auto number = UNSString::stringWithSInt32(n);
            auto key = cf::string(std::u16string(cf::view(text(kQARNCustomPaperConstraintSizeRange))) +
                                  std::u16string(cf::view(number.get())));
            // The first absent number ends the whole update with success. Ranges 1, 2 and 4 would
            // therefore yield flags 1 and 2, and flags above the last range are left as they were.
            if (!pluginHas(*this, key.get())) return;
            auto flag = cf::string(std::u16string(cf::view(text(option_keywords::kQARN_MtS))) +
                                   std::u16string(cf::view(number.get())));
            raiseIfError(setDataValueToDataManager(text(sizeRangeFlag(*this, key.get())), flag.get()));
        }
    });
}

OSStatus CKAVULCDataManager::updateMatchSizeBoxCustomPaper() {
    const CFStringRef key = text(kQARNBoxCustomPaperConstraintSizeRange);
    // The box range carries no number, so there is one flag at most. A plug-in without the range
    // is no error, and the stored flag stays untouched.
    if (!pluginHas(*this, key)) return kNoErr;
    return setDataValueToDataManager(text(sizeRangeFlag(*this, key)), text(option_keywords::kQARN_BxMt));
}

// ---- the expansion percentage after a paper change ---------------------------------

OSStatus CKAVULCDataManager::updateZoomPercentageWithBeforePaper(const PMRect& beforePaper, const PMRect& afterPaper) {
    return statusBoundary([&] {
        CKAVULCDataValueManager* store = dataValueManager();
        if (!store || mClientInfo == kConverterClient) return;
        // Reads the value store itself, not the data manager's dataValueForKeyword, which also
        // answers computed keywords. The strings are retained because the store is written to
        // further down.
        auto stored = [&](const char* keyword) { return cf::retain(store->dataValueForKeyword(text(keyword))); };
        auto expandPage = stored(option_keywords::kQARN_ExpaPage);
        auto purpose = stored(option_keywords::kQARN_ExpaPurp);
        auto sizeType = stored(option_keywords::kQARN_ESizeTyp);
        auto percentage = stored(option_keywords::kQARN_ESizePer);
        // All four values are needed; if one is missing, neither the percentage nor
        // mIsUpdatedZoomPercentage changes.
        if (!expandPage || !purpose || !sizeType || !percentage) return;

        double result = kNoExpansionPercentage;
        CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
        // A percentage is carried over when the page is expanded and the purpose is expansion by
        // percentage. In the other cases 100 is stored, replacing what was there.
        if (isValue(expandPage, kOn) && isValue(purpose, kOn)) {
            double minimum = 0, maximum = 0;
            if (paper) raiseIfError(paper->sizePercentDoubleValueRangeMinValue(&minimum, &maximum));
            double p = paper_numbers::leadingDecimalNumber(percentage.get());
            double before = 0, after = 0;
            // Width and height are the two known size types. With another type both extents stay
            // 0, so the percentage is not rescaled but still goes through the range check.
            if (isValue(sizeType, kExpandByWidth)) {
                before = rectWidth(beforePaper), after = rectWidth(afterPaper);
            } else if (isValue(sizeType, kExpandByHeight)) {
                before = rectHeight(beforePaper), after = rectHeight(afterPaper);
            }
            // A paper without extent, or a quotient out of range, keeps p.
            if (after != 0) {
                // Keeps the enlarged side the same length on the new paper. At 100 percent by
                // width, going from 595 to 842 points gives 100 * 595 / 842 = 70.67, and 70.67
                // percent of 842 is 595 again.
                const double scaled = p * before / after;
                if (std::isfinite(scaled)) p = scaled;
            }
            // Applies to an unscaled percentage as well, so a stored value outside the paper
            // model's range is pulled to the nearer limit.
            result = p < minimum ? minimum : p > maximum ? maximum : p;
        }
        // Stored before the paper model is asked to recompute the output paper and page rectangle
        // for the ratio, so that the new percentage is already in place then.
        raiseIfError(setDataValueToDataManager(formatPercentage(result).get(), text(option_keywords::kQARN_ESizePer)));
        if (paper && isValue(stored(option_keywords::kQARN_ExpaPurp), kOn))
            raiseIfError(paper->updateOutputPaperAndPageRectForExpandRatio());
        // Reached when storing and recomputing both succeeded; an error raised above leaves the
        // flag as it was.
        mIsUpdatedZoomPercentage = true;
    });
}

// ---- an incoming output-paper choice ----------------------------------------------------

namespace {

bool holdsSeparator(CFStringRef choice) {
    return cf::view(choice).find(kOutputPaperSeparator) != std::u16string_view::npos;
}

// A custom output-paper choice that the range does not offer yet.
bool isNewOutputPaper(const CKAVULCDataManager& dataManager, CFStringRef choice, CFStringRef keyword,
                      CKAVULCDataRange*& range) {
    // Cleared first, so the caller never sees an old pointer. It stays null for choices that fail
    // the test on the next line, before a range is looked up.
    range = nullptr;
    if (!choice || !cf::equal(keyword, text(option_keywords::kQARN_OPapInfo)) || !holdsSeparator(choice)) return false;
    range = dataManager.nsDataRangeForKeyword(keyword);
    // A missing range counts as not offering the choice, so a true answer can come with a null
    // range, and both callers have to check it.
    return !(range && range->isAvailableDataValue(choice));
}

}  // namespace

// replacedOutputPaperInfoDataValue - a name the range does not know takes
// the offered choice with the same numbers, else the current paper's name.
OSStatus CKAVULCDataManager::replacedOutputPaperInfoDataValue(cf::Ref<CFStringRef>& choice, CFStringRef keyword) {
    CKAVULCDataRange* range = nullptr;
    if (!isNewOutputPaper(*this, choice.get(), keyword, range)) return kNoErr;
    return statusBoundary([&] {
        // Both views borrow the characters of the string choice holds. That is why choice is
        // replaced just before returning or after the loop, once the views are no longer needed.
        const std::u16string_view incoming = cf::view(choice.get());
        // Keeps the separator: "A_595_842" gives "_595_842", which "B_595_842" ends with but
        // "B_1595_842" does not. The separator is known to be there, because isNewOutputPaper has
        // checked for it.
        const std::u16string_view tail = incoming.substr(incoming.find(kOutputPaperSeparator));
        CFArrayRef all = range ? range->allDataRange() : nullptr;
        // Walks from the end and stops at the first entry without a separator, so custom papers
        // are found only in an unbroken run at the end of the range. Of several matches the last
        // one wins.
        for (CFIndex i = cf::count(all) - 1; i >= 0; --i) {
            auto offered = cf::at<CFStringRef>(all, i);
            if (!offered || !holdsSeparator(offered)) break;
            if (cf::view(offered).ends_with(tail)) {
                choice = cf::retain(offered);
                return;
            }
        }
        CKAVULCPaperSizeDataManager* paper = paperSizeDataManager();
        // No offered paper has these numbers, so the paper model names the one for the current
        // page size. If it has no name either, the incoming choice stays.
        auto named = paper ? paper->outputPaperInfo(dataValueForKeyword(text(option_keywords::kPageSize)).get(), nullptr)
                           : nullptr;
        if (named) choice = named;
        // Set on this fallback whether or not a name was found, but not when an offered choice
        // matched above.
        mIsUpdateOutputPaperSizeOnSetPaperSize = true;
    });
}

OSStatus CKAVULCDataManager::appendOutputPaperInfoDataRange(const cf::Ref<CFStringRef>& choice, CFStringRef keyword) {
    CKAVULCDataRange* range = nullptr;
    // Unlike the replacement above, this needs a range to write to and does nothing without one.
    // Once the range reports the choice as available, a repeated call adds no duplicate.
    if (!isNewOutputPaper(*this, choice.get(), keyword, range) || !range) return kNoErr;
    const OSStatus status = range->addToAllDataRange(choice.get());
    // The choice goes into the full list first; if that fails, the second list is not touched and
    // the first error is returned.
    return status != kNoErr ? status : range->addDataRange(choice.get());
}
