// CKAVULCPrinterStatusDataManager.cpp - the printer status store: its
// set-up, the roll readings, the status questions and the data it hands to
// the paper and media decisions.
#include "resources/CKAVULCPrinterStatusDataManager.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "resources/UNSString.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

using printer_status_value::integerReading;
using table_value::text;

namespace {

namespace key = printer_status_key;

// The size of a user-defined paper in dots; 0 for a unit it does not know.
double sizeInDots(CFStringRef unit, std::uint32_t value) {
    // The factors take the value as tenths of a millimetre: 6096 * 0.01 is 60.96 cm, divided by
    // 2.54 is 24 inches, times 360 is 8640 dots.
    if (cf::equal(unit, key::kMillimeters))
        return value * 0.01 / 2.54 * CKAVULCPrinterStatusDataManager::kDotsPerInch;
    // Here the value counts thousandths of an inch, so 24000 gives the same 8640 dots.
    if (cf::equal(unit, key::kInches)) return value * 0.001 * CKAVULCPrinterStatusDataManager::kDotsPerInch;
    return 0.0;
}

// A reported user-defined size: 0 when missing, -50 raised when it is no
// finite number, else its integer value in its low 32 bits.
std::uint32_t userDefinedSize(CFDictionaryRef entry, const char* sizeKey) {
    CFTypeRef value = cf::get<CFTypeRef>(entry, sizeKey);
    if (!value) return 0;
    double number = 0;
    // The raise ends the conversion of all entries; the statusBoundary in
    // setupPaperInfomationDatas turns it into the returned status.
    if (!printer_status_value::finiteNumber(value, number)) raiseStatus(kParamErr);
    return static_cast<std::uint32_t>(printer_status_value::integerBits(value));
}

// The C++ type of the argument picks the overload and with it the type given to cf::number.
// Callers therefore cast deliberately, and changing a variable's type changes what is stored.
void setNumber(CFMutableDictionaryRef dictionary, const char* name, std::int32_t value) {
    CFDictionarySetValue(dictionary, text(name), cf::number(value).get());
}
void setNumber(CFMutableDictionaryRef dictionary, const char* name, std::int64_t value) {
    CFDictionarySetValue(dictionary, text(name), cf::number(value).get());
}
void setNumber(CFMutableDictionaryRef dictionary, const char* name, double value) {
    CFDictionarySetValue(dictionary, text(name), cf::number(value).get());
}
CFBooleanRef boolean(bool value) { return value ? kCFBooleanTrue : kCFBooleanFalse; }

// A reported flag: a boolean's value, else a non-zero integer reading.
bool flagValue(CFTypeRef value) {
    // A CFBoolean is not a CFNumber, so it is tested before the integer reading is tried.
    if (auto flag = cf::as<CFBooleanRef>(value)) return CFBooleanGetValue(flag);
    return printer_status_value::integerBits(value) != 0;
}

// A PPD code read as a single-precision number.
double singlePrecision(CFStringRef code) {
    const double value = table_value::doubleValue(code).value_or(0.0);
    // Converting a double outside the range of float is undefined, so such a code is answered with
    // an infinity of the same sign instead: 1e39 gives infinity, -1e39 minus infinity.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return std::copysign(std::numeric_limits<double>::infinity(), value);
    // The trip through float rounds to single precision, so widths compared later carry that
    // rounding although they are held as doubles.
    return static_cast<double>(static_cast<float>(value));
}

// The per-roll names of the preview-decision data, roll 1 then roll 2.
struct RollKeys {
    const char* mediaID;
    const char* width;
    const char* remain;
    const char* tqxMediaID;
    const char* paperState;
    const char* mediaType;
    const char* paperPathM1;
    const char* paperPathM2;
    const char* userMediaNumber;
};
// The rows are filled by position, so their order must follow the fields of RollKeys; two swapped
// names would still compile. Row 0 is roll 1, and readers index with roll - 1.
constexpr RollKeys kRollKeys[] = {
    {key::kRoll1MediaID, key::kRoll1Width, key::kRoll1PaperRemain, key::kRoll1TQXMediaID, key::kRoll1PaperState,
     key::kRoll1MediaType, key::kRoll1PaperPathM1, key::kRoll1PaperPathM2, key::kRoll1UserMediaNumber},
    {key::kRoll2MediaID, key::kRoll2Width, key::kRoll2PaperRemain, key::kRoll2TQXMediaID, key::kRoll2PaperState,
     key::kRoll2MediaType, key::kRoll2PaperPathM1, key::kRoll2PaperPathM2, key::kRoll2UserMediaNumber},
};

// The judgement values copied as signed 32-bit numbers.
constexpr const char* kJudgementKeys[] = {key::kPPJudgmentInfoRollfunction, key::kPPJudgmentInfoRollSwitch,
                                          key::kPPJudgmentInfoMedia,       key::kPPJudgmentInfoWidth,
                                          key::kPPJudgmentInfoRemain,      key::kActiveRoll};

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPrinterStatusDataManager)

CKAVULCPrinterStatusDataManager::CKAVULCPrinterStatusDataManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPrinterStatusDataManager::~CKAVULCPrinterStatusDataManager() { cleanUpClass(); }

// The raw manager pointer has no initial value of its own. Setting it to null lets the questions
// asked before any set-up take their branch for no manager.
void CKAVULCPrinterStatusDataManager::initializeClass() noexcept {
    mDataManagerP = nullptr;
    mPaperInfomationDatasP = nullptr;
    mOtherInfoDatasP = nullptr;
}

void CKAVULCPrinterStatusDataManager::cleanUpClass() noexcept {
    // Clearing the two references releases the store's hold on its data. The manager pointer is
    // just forgotten, as it is not owned.
    mPaperInfomationDatasP = nullptr;
    mOtherInfoDatasP = nullptr;
    mDataManagerP = nullptr;
}

// ---- set-up -----------------------------------------------------------------

OSStatus CKAVULCPrinterStatusDataManager::setupPrinterStatusReplyDatas(
    const CKAVULCPrinterStatusStoreDataManager* dataManager, CFDictionaryRef printerStatusDatas) {
    return statusBoundary([&] {
        auto status = cf::as<CFDictionaryRef>(printerStatusDatas);
        CFArrayRef entries = cf::get<CFArrayRef>(status, key::kPrinterStatusPaperInfomationDatas);
        CFDictionaryRef other = cf::get<CFDictionaryRef>(status, key::kPrinterStatusInfoDatas);
        // The manager has to be stored before the entries are converted, because
        // setupPaperInfomationDatas passes mDataManagerP on to the converter.
        mDataManagerP = dataManager;
        // A copy, so that a client changing its own dictionary later does
        // not change the store.
        mOtherInfoDatasP = other ? cf::adopt(CFDictionaryCreateCopy(nullptr, other)) : nullptr;
        // The inner call has a boundary of its own and returns a status, so it is raised again
        // here to reach the caller through the outer one.
        raiseIfError(setupPaperInfomationDatas(entries));
    });
}

OSStatus CKAVULCPrinterStatusDataManager::setupPaperInfomationDatas(CFArrayRef paperInfomationDatas) {
    return statusBoundary([&] {
        auto converter = cf::make<CKAVULCDriverDataFromPrinterStatusConverter>();
        converter->setupDriverDataFromPrinterStatusConverter(mDataManagerP);
        auto stored = cf::mutableArray();
        if (!stored) raiseStatus(kParamErr);
        for (CFTypeRef reported : cf::items(paperInfomationDatas)) {
            cf::Ref<CFDictionaryRef> driverData;
            raiseIfError(converter->getDriverDataFromPrinterStatusData(reported, driverData));
            auto entry = cf::as<CFDictionaryRef>(reported);
            auto unit = cf::get<CFStringRef>(entry, key::kUserDefinitionUnit);
            // With no size or an unknown unit the result is 0, and that 0 is still stored. A width
            // of 0 dots thus means an entry without a usable size, as distinct from kNoWidthDot,
            // the fallback when there is no reading.
            const double width = sizeInDots(unit, userDefinedSize(entry, key::kUserDefinitionWidth));
            const double height = sizeInDots(unit, userDefinedSize(entry, key::kUserDefinitionHeight));
            // The additions go into a mutable copy, so the dictionary the client reported stays as
            // it was.
            auto copy = cf::adopt(CFDictionaryCreateMutableCopy(nullptr, 0, entry));
            if (!copy) raiseStatus(kParamErr);
            setNumber(copy.get(), key::kUserDefinitionWidthDot, width);
            setNumber(copy.get(), key::kUserDefinitionHeightDot, height);
            // The driver values are written last and so replace reported or computed values of the
            // same name.
            for (auto [name, value] : cf::entries(driverData.get())) CFDictionarySetValue(copy.get(), name, value);
            CFArrayAppendValue(stored.get(), copy.get());
        }
        // The member is assigned after the loop, so a raise at any entry throws away the partly
        // filled array and leaves the earlier entries in place.
        mPaperInfomationDatasP = std::move(stored);
    });
}

// ---- roll readings ------------------------------------------------------------

CFDictionaryRef CKAVULCPrinterStatusDataManager::getRollPaperInfomationDataWithRollID(std::int32_t roll) const {
    if (roll != 1 && roll != 2) return nullptr;
    // The second path number counts from 0: roll 1 is looked up as m2 = 0 and roll 2 as m2 = 1.
    const std::int32_t wantedM2 = roll - 1;
    for (CFTypeRef item : cf::items(mPaperInfomationDatasP.get())) {
        auto entry = cf::as<CFDictionaryRef>(item);
        // A missing m1 reads as 0, which differs from kRollPaperPathM1, so an entry without a path
        // is passed over.
        if (integerReading<std::int32_t>(cf::get<CFTypeRef>(entry, key::kPaperPathM1), 0) != kRollPaperPathM1)
            continue;
        // A missing m2 also reads as 0, so a roll entry without it counts as roll 1. The pointer
        // returned belongs to the stored array and is not retained for the caller, who must not
        // keep it past the next set-up.
        if (integerReading<std::int32_t>(cf::get<CFTypeRef>(entry, key::kPaperPathM2), 0) == wantedM2) return entry;
    }
    return nullptr;
}

CFTypeRef CKAVULCPrinterStatusDataManager::rollValue(std::int32_t roll, const char* name) const {
    // The entries are searched anew on each call, so the readings follow a new set-up at once and
    // nothing is cached per roll.
    return cf::get<CFTypeRef>(getRollPaperInfomationDataWithRollID(roll), name);
}

std::uint32_t CKAVULCPrinterStatusDataManager::getStatusReplyRollPaperWidthDotWithRollID(std::int32_t roll) const {
    // The fallback has all bits set because 0 is a real reading here. The paper state and path
    // readings below fall back to 0 instead.
    return integerReading<std::uint32_t>(rollValue(roll, key::kUserDefinitionWidthDot), kNoWidthDot);
}
std::uint16_t CKAVULCPrinterStatusDataManager::getStatusReplyMediaTypeIDWithRollID(std::int32_t roll) const {
    return integerReading<std::uint16_t>(rollValue(roll, key::kMedia), kNoMediaTypeID);
}
std::uint16_t CKAVULCPrinterStatusDataManager::getStatusReplyUserMediaNumberWithRollID(std::int32_t roll) const {
    return integerReading<std::uint16_t>(rollValue(roll, key::kUserMediaNumber), kNoUserMediaNumber);
}
std::uint32_t CKAVULCPrinterStatusDataManager::getStatusReplyMediaTQXIDWithRollID(std::int32_t roll) const {
    return integerReading<std::uint32_t>(rollValue(roll, key::kTQXMediaID), kNoMediaTQXID);
}
std::int32_t CKAVULCPrinterStatusDataManager::getStatusReplyPaperStateWithRollID(std::int32_t roll) const {
    return integerReading<std::int32_t>(rollValue(roll, key::kPaperState), 0);
}
std::int32_t CKAVULCPrinterStatusDataManager::getStatusReplyPaperPathM1WithRollID(std::int32_t roll) const {
    return integerReading<std::int32_t>(rollValue(roll, key::kPaperPathM1), 0);
}
std::int32_t CKAVULCPrinterStatusDataManager::getStatusReplyPaperPathM2WithRollID(std::int32_t roll) const {
    return integerReading<std::int32_t>(rollValue(roll, key::kPaperPathM2), 0);
}

std::int32_t CKAVULCPrinterStatusDataManager::getStatusReplyMediaTypeReplyWithRollID(std::int32_t roll) const {
    // The order sets the precedence: a TQX ID wins over a user media number, and that over the
    // plain media type ID. For the first two both 0 and all bits set mean none, but a media type
    // ID of 0 counts as present. With TQX 0, user number 65535 and media type ID 254 the reply is
    // kMediaTypePreset.
    const std::uint32_t tqx = getStatusReplyMediaTQXIDWithRollID(roll);
    if (tqx != 0 && tqx != kNoMediaTQXID) return kMediaTypeTQX;
    const std::uint16_t userMedia = getStatusReplyUserMediaNumberWithRollID(roll);
    if (userMedia != 0 && userMedia != kNoUserMediaNumber) return kMediaTypeUserMedia;
    if (getStatusReplyMediaTypeIDWithRollID(roll) != kNoMediaTypeID) return kMediaTypePreset;
    return kMediaTypeNone;
}

std::int32_t CKAVULCPrinterStatusDataManager::getStatusReplyJudgmentInfoRollfunction() const {
    return integerReading<std::int32_t>(cf::get<CFTypeRef>(mOtherInfoDatasP.get(), key::kPPJudgmentInfoRollfunction),
                                        0);
}

std::int32_t CKAVULCPrinterStatusDataManager::currentInteger(const char* keyword) const {
    // Without a manager the value reads like a missing one.
    if (!mDataManagerP) return 0;
    auto value = mDataManagerP->dataValueForKeyword(text(keyword));
    return integerReading<std::int32_t>(value.get(), 0);
}

std::int32_t CKAVULCPrinterStatusDataManager::getCurrentRoll() const {
    // This maps 0 to roll 1 for its callers. getPaperSettingInfoWithDriverPaperPath reads the
    // keyword directly instead, so there a 0 selects no roll.
    const std::int32_t roll = currentInteger(option_keywords::kQARN_PrntRoSw);
    return roll == 0 ? 1 : roll;
}

// ---- media of the rolls ---------------------------------------------------------

bool CKAVULCPrinterStatusDataManager::isUnsettingMediaTypeOfPrinter(std::int32_t roll) const {
    // The ID 254 counts only when the reply is preset. A roll reporting 254 together with a TQX ID
    // of 5 has its media named by the TQX ID and is not unset.
    return getStatusReplyMediaTypeReplyWithRollID(roll) == kMediaTypePreset &&
           getStatusReplyMediaTypeIDWithRollID(roll) == kUnsettingMediaTypeID;
}

bool CKAVULCPrinterStatusDataManager::isUserMediaTypeOfPrinter(std::int32_t roll) const {
    return getStatusReplyMediaTypeReplyWithRollID(roll) == kMediaTypeUserMedia;
}

bool CKAVULCPrinterStatusDataManager::isDriverPresetMediaTypeOfPrinter(std::int32_t roll) const {
    const std::int32_t reply = getStatusReplyMediaTypeReplyWithRollID(roll);
    // These are the two replies that getMediaIDFromPrinterPaperPath can translate from an ID of
    // the matching sort, which is why its callers here ask this question first.
    return reply == kMediaTypePreset || reply == kMediaTypeTQX;
}

OSStatus CKAVULCPrinterStatusDataManager::getMediaIDFromPrinterPaperPath(std::int32_t roll,
                                                                         std::uint32_t& mediaID) const {
    // This value stands when there is no manager to ask.
    std::uint32_t media = kNoMediaID;
    if (mDataManagerP) {
        if (getStatusReplyMediaTypeReplyWithRollID(roll) == kMediaTypeTQX) {
            mDataManagerP->getMediaIDFromMediaTQXID(getStatusReplyMediaTQXIDWithRollID(roll), media);
        } else {
            // All replies other than TQX come here, user media and none included; a roll without
            // an entry passes kNoMediaTypeID. The look-up's status is dropped because the
            // manager's contract is to write the out in any case.
            mDataManagerP->getMediaIDFromMIMediaID(getStatusReplyMediaTypeIDWithRollID(roll), media);
        }
    }
    mediaID = media;
    return kNoErr;
}

OSStatus CKAVULCPrinterStatusDataManager::getApplicableRoll(std::int32_t roll, std::int64_t& media) const {
    return statusBoundary([&] {
        std::uint32_t applicable = kNoMediaID;
        // User media and empty rolls skip the look-up and keep kNoMediaID.
        if (isDriverPresetMediaTypeOfPrinter(roll)) {
            getMediaIDFromPrinterPaperPath(roll, applicable);
            auto choice = UNSString::stringWithUInt32(applicable);
            // A media the printer reports is applicable only if the driver currently offers it as
            // a media choice; otherwise it is treated as none.
            if (!mDataManagerP || !mDataManagerP->isAvailableDataValue(text(option_keywords::kQARN_Medi), choice.get()))
                applicable = kNoMediaID;
        }
        // Widening from unsigned keeps "none" at 4294967295 and does not turn it into -1.
        // getDicisionPrinterPreviewData compares against that value.
        media = static_cast<std::int64_t>(applicable);
    });
}

bool CKAVULCPrinterStatusDataManager::isEqualRollPaperMediaOfPrinter() const {
    if (!mDataManagerP) return false;
    auto feedSource = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_FdSo));
    const auto media = static_cast<std::uint32_t>(currentInteger(option_keywords::kQARN_Medi));
    // The comparison does not look at the kind of media, so each use below is preceded by the
    // driver-preset test. Without it the ID of a user media roll could be compared as well.
    auto rollMediaEquals = [&](std::int32_t roll) {
        std::uint32_t rollMedia = kNoMediaID;
        getMediaIDFromPrinterPaperPath(roll, rollMedia);
        return rollMedia == media;
    };
    if (cf::equal(feedSource.get(), key::kAutoRollFeedSource)) {
        // Automatic roll choice needs driver media on both rolls, but only one has to match. With
        // media 5 selected, rolls holding 5 and 7 give true; if roll 2 holds user media the answer
        // is false whatever roll 1 holds.
        if (!isDriverPresetMediaTypeOfPrinter(1) || !isDriverPresetMediaTypeOfPrinter(2)) return false;
        return rollMediaEquals(1) || rollMediaEquals(2);
    }
    // Another feed source stands for a roll only on roll paper, where "2"
    // is roll 1 and "3" roll 2.
    auto paperSource = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_PSrc));
    if (mDataManagerP->paperSourcePaperType(paperSource.get(), feedSource.get()) != kRollPaperType) return false;
    // Roll 0 marks a feed source that names neither roll, and the last line refuses it before any
    // reading is made.
    std::int32_t roll = 0;
    if (cf::equal(feedSource.get(), key::kRoll1FeedSource)) roll = 1;
    if (cf::equal(feedSource.get(), key::kRoll2FeedSource)) roll = 2;
    return roll != 0 && isDriverPresetMediaTypeOfPrinter(roll) && rollMediaEquals(roll);
}

// ---- roll widths ------------------------------------------------------------------

OSStatus CKAVULCPrinterStatusDataManager::getDriverRollPaperWidth(CFStringRef choice, double& width) const {
    return statusBoundary([&] {
        auto code = mDataManagerP ? mDataManagerP->ppdChoiceCode(text(option_keywords::kQARN_RoWd), choice) : nullptr;
        // Raising before the assignment keeps the caller's width unchanged on failure.
        if (!code) raiseStatus(kParamErr);
        width = singlePrecision(code.get());
    });
}

bool CKAVULCPrinterStatusDataManager::isOveredRollPaperWidthMinimumLimit(std::int32_t roll) const {
    if (!mDataManagerP) return false;
    auto paperSource = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_PSrc));
    // Only the paper source decides here; the feed source is not consulted, unlike in
    // isEqualRollPaperMediaOfPrinter.
    if (mDataManagerP->paperSourcePaperType(paperSource.get()) != kRollPaperType) return false;
    const std::uint32_t width = getStatusReplyRollPaperWidthDotWithRollID(roll);
    // A width of 0 means that no usable size was reported, so it is not judged as too narrow.
    if (width == 0) return false;
    // 0 stands for no width taken yet, so the first choice's width is accepted without a
    // comparison.
    double narrowest = 0;
    auto choices = mDataManagerP->allDataRangeForKeyword(text(option_keywords::kQARN_RoWd));
    for (CFTypeRef choice : cf::items(choices.get())) {
        double choiceWidth = 0;
        if (getDriverRollPaperWidth(cf::as<CFStringRef>(choice), choiceWidth) != kNoErr) choiceWidth = 0;
        narrowest = narrowest == 0 ? choiceWidth : std::min(choiceWidth, narrowest);
    }
    // True means the roll is too narrow. With a narrowest choice of 3600 dots the bound is 3586: a
    // roll of 3585 is below the limit, one of 3586 is not. Without any choices the left side is
    // -14 and the answer is false, as it is for kNoWidthDot, which exceeds any ordinary paper
    // width.
    return narrowest - kRollWidthMargin > static_cast<double>(width);
}

OSStatus CKAVULCPrinterStatusDataManager::getRoll(std::int32_t roll, double& paperWidth) const {
    // A roll without an entry reads as paper state 0, so it gets width 0 here and not the
    // 4294967295 that the width reading would return.
    if (isOveredRollPaperWidthMinimumLimit(roll) || getStatusReplyPaperStateWithRollID(roll) == 0) {
        paperWidth = 0.0;
    } else {
        paperWidth = static_cast<double>(getStatusReplyRollPaperWidthDotWithRollID(roll));
    }
    return kNoErr;
}

// ---- the entry of a paper path ------------------------------------------------------

OSStatus CKAVULCPrinterStatusDataManager::getPaperSettingInfoWithDriverPaperPath(
    CFStringRef paperSource, CFStringRef feedSource, cf::Ref<CFDictionaryRef>& paperSettingInfo) const {
    // Without a manager the type is 0, so the search goes by paper source alone.
    const std::int32_t paperType = mDataManagerP ? mDataManagerP->paperSourcePaperType(paperSource, feedSource) : 0;
    const bool autoRoll = cf::equal(feedSource, key::kAutoRollFeedSource);
    // The selected roll matters only for automatic choice on roll paper, so the keyword is not
    // read in the other cases.
    const std::int32_t currentRoll = paperType == kRollPaperType && autoRoll
                                         ? currentInteger(option_keywords::kQARN_PrntRoSw)
                                         : 0;
    CFDictionaryRef found = nullptr;
    for (CFTypeRef item : cf::items(mPaperInfomationDatasP.get())) {
        auto entry = cf::as<CFDictionaryRef>(item);
        auto entryFeedSource = cf::get<CFStringRef>(entry, option_keywords::kQARN_FdSo);
        bool matches = false;
        if (paperType == kRollPaperType && autoRoll) {
            std::int32_t roll = 0;
            if (cf::equal(entryFeedSource, key::kRoll1FeedSource)) roll = 1;
            if (cf::equal(entryFeedSource, key::kRoll2FeedSource)) roll = 2;
            // Automatic choice names no roll itself, so the entry's feed source is turned into a
            // roll number and compared with the selected one: "3" matches when roll 2 is selected.
            // An entry of neither roll stays 0 and is refused even if the selected roll is 0.
            matches = roll != 0 && roll == currentRoll;
        } else if (paperType == kRollPaperType) {
            // The entry's feed source is tested for presence first, so an entry without one cannot
            // match a feed source that is missing too.
            matches = entryFeedSource && cf::equal(entryFeedSource, feedSource);
        } else {
            // Off roll paper the feed source plays no part; an entry lists several paper sources
            // and matches when the wanted one is among them.
            matches = paperSource && cf::containsString(cf::get<CFArrayRef>(entry, key::kPaperSources), paperSource);
        }
        if (matches) {
            found = entry;
            break;
        }
    }
    // The entry is retained for the caller, so it outlives a later set-up. When nothing matched
    // the out is cleared, and the status is still kNoErr.
    paperSettingInfo = cf::retain(found);
    return kNoErr;
}

// ---- the data handed out --------------------------------------------------------------

OSStatus CKAVULCPrinterStatusDataManager::getDicisionPrinterPreviewData(cf::Ref<CFDictionaryRef>& previewData) const {
    return statusBoundary([&] {
        std::int64_t media[2] = {0, 0};
        double widths[2] = {0, 0};
        for (std::int32_t roll = 1; roll <= 2; ++roll) raiseIfError(getApplicableRoll(roll, media[roll - 1]));
        for (std::int32_t roll = 1; roll <= 2; ++roll) raiseIfError(getRoll(roll, widths[roll - 1]));
        auto data = cf::mutableDictionary();
        if (!data) raiseStatus(kParamErr);
        CFDictionaryRef other = mOtherInfoDatasP.get();
        for (std::int32_t roll = 1; roll <= 2; ++roll) {
            const RollKeys& names = kRollKeys[roll - 1];
            // "None" changes form here: 4294967295 from getApplicableRoll is stored as -1, in a
            // 64-bit number.
            const std::int64_t rollMedia = media[roll - 1] == kNoMediaID ? -1 : media[roll - 1];
            setNumber(data.get(), names.mediaID, rollMedia);
            // A roll without a usable width gets neither a width nor a remain key, so readers have
            // to expect both to be absent. The remain is also left out when it is 0.
            if (widths[roll - 1] > 0) {
                setNumber(data.get(), names.width, widths[roll - 1]);
                double remain = 0;
                printer_status_value::finiteNumber(cf::get<CFTypeRef>(other, names.remain), remain);
                if (remain != 0) setNumber(data.get(), names.remain, remain);
            }
        }
        for (const char* name : kJudgementKeys) {
            // A judgement value is copied only if it was reported, so an absent key stays
            // distinguishable from a reported 0. A value that gives no integer is stored as 0.
            if (CFTypeRef value = cf::get<CFTypeRef>(other, name))
                setNumber(data.get(), name, integerReading<std::int32_t>(value, 0));
        }
        // The sensor may be reported as a boolean or a number; it is passed on as a boolean either
        // way.
        if (CFTypeRef sensor = cf::get<CFTypeRef>(other, key::kPaperWidthSensor))
            CFDictionarySetValue(data.get(), text(key::kPaperWidthSensor), boolean(flagValue(sensor)));
        for (std::int32_t roll = 1; roll <= 2; ++roll) {
            const RollKeys& names = kRollKeys[roll - 1];
            // Unlike the widths, these six keys are written for both rolls even without an entry.
            // Such a roll gets TQX ID -1, because the cast turns 0xFFFFFFFF into it, paper state
            // 0, media type -1 and paths 0 and 0.
            setNumber(data.get(), names.tqxMediaID, static_cast<std::int32_t>(getStatusReplyMediaTQXIDWithRollID(roll)));
            setNumber(data.get(), names.paperState, getStatusReplyPaperStateWithRollID(roll));
            setNumber(data.get(), names.mediaType, getStatusReplyMediaTypeReplyWithRollID(roll));
            setNumber(data.get(), names.paperPathM1, getStatusReplyPaperPathM1WithRollID(roll));
            setNumber(data.get(), names.paperPathM2, getStatusReplyPaperPathM2WithRollID(roll));
            // The user media number has 16 bits, so its "none" widens to 65535 and not to -1.
            setNumber(data.get(), names.userMediaNumber,
                      static_cast<std::int32_t>(getStatusReplyUserMediaNumberWithRollID(roll)));
        }
        // The out is set as the last step, so a raise on the way leaves the caller's reference
        // alone.
        previewData = std::move(data);
    });
}

OSStatus CKAVULCPrinterStatusDataManager::getOptimizePaperInfoSettings(cf::Ref<CFDictionaryRef>& paperSettings) const {
    return statusBoundary([&] {
        auto data = cf::mutableDictionary();
        if (!data) raiseStatus(kParamErr);
        CFArrayRef entries = mPaperInfomationDatasP.get();
        // Before a first successful set-up there are no entries, and an empty array is put in
        // their place so that the key is present in either case.
        auto empty = entries ? nullptr : cf::mutableArray();
        // The stored array itself is handed out, not a copy. A later set-up replaces the member
        // with a new array and does not change this one, so the receiver keeps a consistent set of
        // entries.
        CFDictionarySetValue(data.get(), text(key::kPaperSettingDatas), entries ? entries : empty.cf());
        paperSettings = std::move(data);
    });
}

OSStatus CKAVULCPrinterStatusDataManager::getPrinterStatusDataInfoForMassage(std::uint64_t question,
                                                                            CFDictionaryRef infoParam,
                                                                            cf::Ref<CFDictionaryRef>& infoData) const {
    return statusBoundary([&] {
        auto parameter = cf::as<CFDictionaryRef>(infoParam);
        // A missing roll number reads as 0, which matches no entry. The yes-or-no questions about
        // a roll then answer false, and the applicable media is none.
        const auto roll = integerReading<std::int32_t>(cf::get<CFTypeRef>(parameter, key::kParameterKey), 0);
        // The answer starts empty and stays so for an unknown question, which the check after the
        // switch turns into kParamErr.
        cf::Ref<CFTypeRef> answer;
        switch (question) {
            case kQuestionUnsettingMedia:
                // The boolean constants are retained because the reference releases what it holds
                // when it goes away.
                answer = cf::retain<CFTypeRef>(boolean(isUnsettingMediaTypeOfPrinter(roll)));
                break;
            case kQuestionUserMedia:
                answer = cf::retain<CFTypeRef>(boolean(isUserMediaTypeOfPrinter(roll)));
                break;
            case kQuestionDriverPresetMedia:
                answer = cf::retain<CFTypeRef>(boolean(isDriverPresetMediaTypeOfPrinter(roll)));
                break;
            case kQuestionRollWidthBelowLimit:
                answer = cf::retain<CFTypeRef>(boolean(isOveredRollPaperWidthMinimumLimit(roll)));
                break;
            case kQuestionApplicableMedia: {
                // This start value is the answer if getApplicableRoll fails, since its status is
                // not looked at.
                std::int64_t media = kNoMediaID;
                getApplicableRoll(roll, media);
                // The answer is narrowed to 32 bits, so "none" changes from 4294967295 to -1, the
                // same value the preview data uses.
                answer = cf::number(static_cast<std::int32_t>(static_cast<std::uint32_t>(media)));
                break;
            }
            case kQuestionEqualRollMedia:
                // This question concerns the current settings and both rolls, so the roll
                // parameter has no effect on it.
                answer = cf::retain<CFTypeRef>(boolean(isEqualRollPaperMediaOfPrinter()));
                break;
            case kQuestionPaperSettingInfo: {
                cf::Ref<CFDictionaryRef> entry;
                getPaperSettingInfoWithDriverPaperPath(cf::get<CFStringRef>(parameter, option_keywords::kQARN_PSrc),
                                                       cf::get<CFStringRef>(parameter, option_keywords::kQARN_FdSo),
                                                       entry);
                // If no entry matched, the answer stays empty and the question fails with
                // kParamErr, although the search itself returned kNoErr.
                answer = std::move(entry);
                break;
            }
            case kQuestionPreviewData: {
                cf::Ref<CFDictionaryRef> data;
                // On failure the data stays empty, so the caller gets kParamErr whatever status
                // the preview step returned.
                getDicisionPrinterPreviewData(data);
                answer = std::move(data);
                break;
            }
            default:
                break;
        }
        if (!answer) raiseStatus(kParamErr);
        auto result = cf::mutableDictionary();
        if (!result) raiseStatus(kParamErr);
        // Booleans, numbers and dictionaries all go under the one key, so the receiver has to know
        // from its question which type to expect.
        CFDictionarySetValue(result.get(), text(key::kReturnValuleKey), answer.cf());
        infoData = std::move(result);
    });
}
