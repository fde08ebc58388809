// CKAVULCDataManagerComputedValues.cpp - the keywords the data manager
// computes when its value store holds none: the ink set number, the
// double-sided unit, the utility, the current paper's kind and
// classification, the roll switch and the printer-reported roll function.
#include "engine/CKAVULCDataManager.hpp"

#include "ppd/CKAVULCPPDFileType.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCDriverPreference.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

using table_value::text;

namespace {

constexpr char kFalse[] = "0";
constexpr char kTrue[] = "1";
// The ink set that stands for "no ink set", and the one read in its place.
constexpr char kNoInkSet[] = "0";
constexpr char kFirstInkSet[] = "1";
// The driver's own utility, which is not reported as the printer's.
constexpr char kDriverUtilityName[] = "Zanvo Kestro Lite";
// Current paper kinds and their values.
constexpr char kStandardPaperInfo[] = "0";
constexpr char kCustomPaperInfo[] = "1";
constexpr char kOtherPaperInfo[] = "2";

cf::Ref<CFStringRef> constant(const char* value) { return cf::retain(text(value)); }

// A reported number (or a string holding one) as a decimal string; none
// for anything else.
cf::Ref<CFStringRef> numberString(CFTypeRef number) {
    auto value = table_value::integerValue(number);
    return value ? UNSString::stringWithSInt64(*value) : nullptr;
}

}  // namespace

// inkSetNumber - the first source that gives an ink set; "0" reads as "1".
// A marked "QARN_PrnInSet" of the PPD is read live from the PPD's own
// options and, once found, kept as the context's ink set; an unmarked one
// is asked again next time, since the host may mark its record later.
cf::Ref<CFStringRef> CKAVULCDataManager::inkSetNumber() const {
    cf::Ref<CFStringRef> inkSet;
    if (!cf::view(mInkSetP.get()).empty()) inkSet = mInkSetP;
    CKAVULCPPDFileType* ppd = ppdFileType();
    if (!inkSet && ppd) {
        CKAVULCPPDOptionManager* options = ppd->ppdOptionManager();
        CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(text(option_keywords::kQARN_PrnInSet)) : nullptr;
        if (CFStringRef marked = option ? option->markedChoice() : nullptr) {
            mInkSetP = cf::retain(marked);
            inkSet = mInkSetP;
        }
    }
    if (!inkSet) {
        cf::Ref<CFNumberRef> current;
        if (const CKAVULCDriverPreference* preference = driverPreference();
            preference && preference->currentInkSet(current) == kNoErr) {
            inkSet = numberString(current.get());
        }
    }
    if (!inkSet && ppd && ppd->defaultInkSet(&inkSet) != kNoErr) inkSet = nullptr;
    if (!inkSet || cf::equal(inkSet.get(), text(kNoInkSet))) inkSet = constant(kFirstInkSet);
    return inkSet;
}

// doubleSideUnitState - built in, else no two-sided option, else what the
// driver preference reports ("1" when it reports nothing).
cf::Ref<CFStringRef> CKAVULCDataManager::doubleSideUnitState() const {
    cf::Ref<CFStringRef> state = constant(kTrue);
    statusBoundary([&] {
        CKAVULCPPDFileType* ppd = ppdFileType();
        auto builtIn = ppd ? ppd->valueStringForKeyword(text(attribute_names::kQARNBuiltInDoubleSideUnit)) : nullptr;
        if (cf::equal(builtIn.get(), text(kTrue))) return;
        CKAVULCPPDOptionManager* options = ppdOptionManager();
        if (!options || !options->ppdOptionForKeyword(text(option_keywords::kQARN_DSPr))) {
            state = constant(kFalse);
            return;
        }
        cf::Ref<CFTypeRef> reported;
        const CKAVULCDriverPreference* preference = driverPreference();
        if (!preference || preference->doubleSideUnitState(reported) != kNoErr) return;
        if (auto value = numberString(reported.get())) state = std::move(value);
    });
    return state;
}

// utilityInfo - the PPD's utility, unless it is the driver's own.
cf::Ref<CFStringRef> CKAVULCDataManager::utilityInfo() const {
    cf::Ref<CFStringRef> name;
    statusBoundary([&] {
        CKAVULCPPDFileType* ppd = ppdFileType();
        if (!ppd || ppd->utilityName(&name) != kNoErr) name = nullptr;
    });
    if (cf::view(name.get()).empty() || cf::equal(name.get(), text(kDriverUtilityName))) return constant(kFalse);
    return name;
}

// currentPaperInfoDataValue - the paper model's kind of the current paper
// (a zero rectangle when there is none) for the current size code.
cf::Ref<CFStringRef> CKAVULCDataManager::currentPaperInfoDataValue() const {
    std::int32_t kind = -1;
    statusBoundary([&] {
        cf::Ref<CKAVULCPaperSizeStandardization*> paper;
        raiseIfError(paperReadings().paperSize(*this, paper));
        const PMRect rect = paper ? paper->standardizedPaperRect() : PMRect{};
        auto sizeCode = dataValueForKeyword(text(option_keywords::kQARN_Size));
        raiseIfError(paperReadings().paperKind(*this, rect, sizeCode.get(), kind));
    });
    if (kind == 0) return constant(kStandardPaperInfo);
    if (kind == 1) return constant(kCustomPaperInfo);
    return constant(kOtherPaperInfo);
}

// paperSizeType - the classification bits of the current paper, decimal.
cf::Ref<CFStringRef> CKAVULCDataManager::paperSizeType() const {
    std::uint64_t type = 0;
    if (statusBoundary([&] { return paperReadings().availablePaperSizeType(*this, type); }) != kNoErr) return nullptr;
    return UNSString::stringWithSInt64(static_cast<std::int64_t>(type));
}

cf::Ref<CFStringRef> CKAVULCDataManager::currentPrintRollSwitchValue() const {
    cf::Ref<CFStringRef> value;
    if (statusBoundary([&] { return deviceReadings().printRollSwitchValueString(*this, value); }) != kNoErr || !value)
        return constant(kFalse);
    return value;
}

cf::Ref<CFStringRef> CKAVULCDataManager::printerStatusJudgmentInfoRollfunction() const {
    std::int32_t rollFunction = 0;
    if (statusBoundary([&] { return deviceReadings().statusReplyJudgmentInfoRollfunction(*this, rollFunction); }) !=
        kNoErr)
        return constant(kFalse);
    return UNSString::stringWithSInt32(rollFunction);
}
