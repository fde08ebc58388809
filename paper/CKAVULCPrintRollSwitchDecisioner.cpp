// CKAVULCPrintRollSwitchDecisioner.cpp - the roll switch decision and its
// rules: judgement, feed source, media, width, exact width, optimal margin
// and remaining length.
#include "paper/CKAVULCPrintRollSwitchDecisioner.hpp"

#include "paper/CKAVULCPaperNumbers.hpp"
#include "ppd/CKAVULCPPDChoice.hpp"
#include "ppd/CKAVULCPPDOption.hpp"
#include "ppd/CKAVULCPPDOptionManager.hpp"
#include "resources/CKAVULCPaperSizeStandardization.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <cmath>
#include <limits>

using table_value::text;

namespace {

// The paper type, as the data manager answers it, that lets a switch be decided at all. Any other
// type leaves the switch automatic before the roll data or the feed source is looked at.
constexpr std::int32_t kRollPaperType = 2;
// Feed sources of the feed source rule.
constexpr std::int32_t kFeedSourceRoll2 = 3;
// The one feed source that leads to the media rule. Values other than 3 and 11, and a missing feed
// source, which counts as 0, end at roll 1.
constexpr std::int32_t kFeedSourceAutomatic = 11;
// Judgement values.
constexpr std::int32_t kRollFunctionRoll2 = 1;
// Skips the width comparison and goes straight to the remaining length.
constexpr std::int32_t kWidthJudgementRemainOnly = 0;
// Judgements other than 0 and 2 take the optimal margin rule, among them the 1 assumed when the
// printer gives no judgement.
constexpr std::int32_t kWidthJudgementExact = 2;
// The remaining length then changes nothing, and the switch keeps the value it had on entry.
constexpr std::int32_t kRemainJudgementOff = 0;
// Only this value demands that the chosen roll be long enough; other nonzero values accept a short
// one.
constexpr std::int32_t kRemainJudgementStrict = 1;
constexpr std::int32_t kMediaJudgementOff = 0;
constexpr std::int32_t kMediaAutomaticOn = 1;
constexpr char kOff[] = "0";

std::int32_t leadingInt32(CFStringRef value) {
    return static_cast<std::int32_t>(CKAVULCLeadingInteger(cf::view(value), CKAVULCLeadingBlanks::whiteSpace,
                                                           std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

// An integer from a number or a string; 0 for no value or another kind.
std::int32_t integerOf(CFTypeRef value) {
    if (auto s = cf::as<CFStringRef>(value)) return leadingInt32(s);
    if (auto n = cf::as<CFNumberRef>(value)) {
        const double d = table_value::doubleValue(n).value_or(0.0);
        // NaN would fail both range tests below and reach the cast, so it has to leave here.
        // Infinities read 0 too and are not clamped.
        if (!std::isfinite(d)) return 0;
        // The clamps come before the cast because converting a double outside the int32 range is
        // undefined. 3000000000 reads as 2147483647, while 2.9 passes both tests and is cut to 2.
        if (d <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
        if (d >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
        return static_cast<std::int32_t>(d);
    }
    return 0;
}

// A finite double from a number or a string; 0 for anything else.
double doubleOf(CFTypeRef value) {
    double d = 0.0;
    if (auto s = cf::as<CFStringRef>(value)) {
        d = paper_numbers::leadingDecimalNumber(s);
    } else if (cf::is<CFNumberRef>(value)) {
        d = table_value::doubleValue(value).value_or(0.0);
    }
    return std::isfinite(d) ? d : 0.0;
}

// Booleans are tested first, since CFBoolean is a type of its own and integerOf would read it as
// 0. Numbers and strings count as true when their integer part is not zero.
bool booleanOf(CFTypeRef value) {
    if (auto b = cf::as<CFBooleanRef>(value)) return CFBooleanGetValue(b);
    return integerOf(value) != 0;
}

// One point is five roll units: a width of 8640 units gives 8640 * 72 / 360 = 1728 points, which
// is 24 inches.
double toPoints(double rollUnits) {
    return rollUnits * CKAVULCPrintRollSwitchDecisioner::kPointsPerInch /
           CKAVULCPrintRollSwitchDecisioner::kRollUnitsPerInch;
}

// A missing paper measures 0 by 0, so the width rule finds that it fits on both rolls.
double paperWidth(const CKAVULCPaperSizeStandardization* paper) { return paper ? paper->width() : 0.0; }
double paperLength(const CKAVULCPaperSizeStandardization* paper) { return paper ? paper->length() : 0.0; }

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPrintRollSwitchDecisioner)

CKAVULCPrintRollSwitchDecisioner::CKAVULCPrintRollSwitchDecisioner() : cf::Object(typeID()) { initializeClass(); }

CKAVULCPrintRollSwitchDecisioner::~CKAVULCPrintRollSwitchDecisioner() { cleanUpClass(); }

void CKAVULCPrintRollSwitchDecisioner::initializeClass() noexcept {
    mDataManagerP = nullptr;
    mPrinterStatusRollPaperInfoP = nullptr;
    mPrintRollSwitch = kRollSwitchAutomatic;
    mIsPrintRollPaperWidthSensorOn = false;
    mIsSupportStatusInfo = false;
}

void CKAVULCPrintRollSwitchDecisioner::cleanUpClass() noexcept {
    mPrinterStatusRollPaperInfoP = nullptr;
    mDataManagerP = nullptr;
}

// Makes no decision itself. It has to run before setPrinterStatusDataInfo, whose decision reads
// the settings through this pointer, and the manager must stay alive for as long as decisions are
// made.
OSStatus CKAVULCPrintRollSwitchDecisioner::setupPrintRollSwitchDecisioner(
    CKAVULCPaperDecisionDataManager* dataManager) {
    mDataManagerP = dataManager;
    return kNoErr;
}

OSStatus CKAVULCPrintRollSwitchDecisioner::setPrinterStatusDataInfo(CFDictionaryRef rollData) {
    // The copy keeps later changes of the caller's dictionary out of the decision. Anything but a
    // dictionary drops the data held before.
    mPrinterStatusRollPaperInfoP =
        cf::is<CFDictionaryRef>(rollData) ? cf::adopt(CFDictionaryCreateCopy(nullptr, rollData)) : nullptr;
    mIsPrintRollPaperWidthSensorOn = booleanOf(cf::get<CFTypeRef>(mPrinterStatusRollPaperInfoP.get(),
                                                                  roll_data_key::kPaperWidthSensor));
    // The presence of the key counts, not its value: a width judgement of 0 still marks a printer
    // that sends judgements.
    if (cf::get<CFTypeRef>(mPrinterStatusRollPaperInfoP.get(), roll_data_key::kPPJudgmentInfoWidth)) {
        mIsSupportStatusInfo = true;
    }
    // Without a data manager this returns kParamErr, but the roll data and both flags are already
    // stored, so a later updatePrintSettingData can use them.
    return updatePrintSettingData();
}

std::int32_t CKAVULCPrintRollSwitchDecisioner::rollDataInteger(const char* key) const {
    return integerOf(cf::get<CFTypeRef>(mPrinterStatusRollPaperInfoP.get(), key));
}

double CKAVULCPrintRollSwitchDecisioner::rollDataLength(const char* key) const {
    return toPoints(doubleOf(cf::get<CFTypeRef>(mPrinterStatusRollPaperInfoP.get(), key)));
}

// updatePrintSettingData - sheet paths are automatic; the printer's own
// judgement comes before the feed source.
OSStatus CKAVULCPrintRollSwitchDecisioner::updatePrintSettingData() {
    if (!mDataManagerP) return kParamErr;
    auto source = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_PSrc));
    auto feed = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_FdSo));
    if (!source || mDataManagerP->paperType(source.get(), feed.get()) != kRollPaperType) {
        mPrintRollSwitch = kRollSwitchAutomatic;
        return kNoErr;
    }
    // A roll function of 1 means roll 2 and hides the reported switch. Otherwise the reported
    // switch counts, but only as 1 or 2; with 0 or another value the feed source decides.
    if (mIsSupportStatusInfo) {
        const std::int32_t v = rollDataInteger(roll_data_key::kPPJudgmentInfoRollfunction) == kRollFunctionRoll2
                                   ? kRollSwitchRoll2
                                   : rollDataInteger(roll_data_key::kPPJudgmentInfoRollSwitch);
        if (v == kRollSwitchRoll1 || v == kRollSwitchRoll2) {
            mPrintRollSwitch = v;
            return kNoErr;
        }
    }
    const std::int32_t feedSource = feed ? leadingInt32(feed.get()) : 0;
    if (feedSource == kFeedSourceRoll2) {
        mPrintRollSwitch = kRollSwitchRoll2;
        return kNoErr;
    }
    if (feedSource == kFeedSourceAutomatic) return updatePrintRollSwitchWithMedia();
    mPrintRollSwitch = kRollSwitchRoll1;
    return kNoErr;
}

// updatePrintRollSwitchWithMedia - the roll holding the current media; the
// width rule when both or neither hold it alike, or the media is automatic.
OSStatus CKAVULCPrintRollSwitchDecisioner::updatePrintRollSwitchWithMedia() {
    if (!mDataManagerP) return kParamErr;
    auto integerValue = [&](const char* keyword) {
        auto value = mDataManagerP->dataValueForKeyword(text(keyword));
        return value ? leadingInt32(value.get()) : 0;
    };
    const std::int32_t m = integerValue(option_keywords::kQARN_Medi);
    const std::int32_t r1 = rollDataInteger(roll_data_key::kRoll1MediaID);
    const std::int32_t r2 = rollDataInteger(roll_data_key::kRoll2MediaID);
    // Without judgements from the printer the media is compared, as if the judgement were on.
    const std::int32_t judgement =
        mIsSupportStatusInfo ? rollDataInteger(roll_data_key::kPPJudgmentInfoMedia) : 1;
    const std::int32_t automatic = integerValue(option_keywords::kQARN_IsMedAut);
    // The rules below leave the switch alone when they can't decide. Starting from automatic lets
    // the end of this method recognize that case; otherwise an earlier decision would pass for a
    // new one.
    mPrintRollSwitch = kRollSwitchAutomatic;
    if (judgement != kMediaJudgementOff && automatic != kMediaAutomaticOn) {
        if (m == r1 && m != r2) {
            mPrintRollSwitch = kRollSwitchRoll1;
            return kNoErr;
        }
        if (m == r2 && m != r1) {
            mPrintRollSwitch = kRollSwitchRoll2;
            return kNoErr;
        }
        // Here the media is on both rolls or on neither, so differing from roll 1 means neither.
        // With media 5 and rolls 7 and 9 the active roll is taken; with rolls 7 and 7, or 5 and 5,
        // the width rule goes on.
        if (m != r1 && r1 != r2) {
            mPrintRollSwitch = rollDataInteger(roll_data_key::kActiveRoll);
            return kNoErr;
        }
    }
    const OSStatus status = updatePrintRollSwitchWithRollWidth();
    if (status != kNoErr) return status;
    // Neither width nor remaining length chose a roll, so the active roll the printer reports is
    // used. If that is absent it reads 0 and the switch stays automatic.
    if (mPrintRollSwitch == kRollSwitchAutomatic) mPrintRollSwitch = rollDataInteger(roll_data_key::kActiveRoll);
    return kNoErr;
}

// updatePrintRollSwitchWithRollWidth - the rolls that take the paper's
// width; of two, the exact width or the smaller margin decides.
OSStatus CKAVULCPrintRollSwitchDecisioner::updatePrintRollSwitchWithRollWidth() {
    if (!mDataManagerP) return kParamErr;
    double r1 = 0.0;
    double r2 = 0.0;
    // With the sensor on, each roll has its own width. Otherwise both get the one width chosen in
    // the settings, taken as read without conversion from roll units. Equal widths can't tell the
    // rolls apart, so only the remaining length can then decide.
    if (mIsPrintRollPaperWidthSensorOn) {
        r1 = rollDataLength(roll_data_key::kRoll1Width);
        r2 = rollDataLength(roll_data_key::kRoll2Width);
    } else {
        CKAVULCPPDOptionManager* options = mDataManagerP->ppdOptionManager();
        CKAVULCPPDOption* option = options ? options->ppdOptionForKeyword(text(option_keywords::kQARN_RoWd)) : nullptr;
        auto current = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_RoWd));
        CKAVULCPPDChoice* choice = option ? option->ppdChoiceForChoice(current.get()) : nullptr;
        r1 = r2 = choice ? paper_numbers::leadingDecimalNumber(choice->code()) : 0.0;
    }
    const std::int32_t judgement =
        mIsSupportStatusInfo ? rollDataInteger(roll_data_key::kPPJudgmentInfoWidth) : 1;

    auto expandPage = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_ExpaPage));
    cf::Ref<CKAVULCPaperSizeStandardization*> paper = cf::equal(expandPage.get(), text(kOff))
                                                          ? mDataManagerP->virtualPaperRectFromBorderlessRetainPaper()
                                                          : mDataManagerP->outputPaperSize();
    const double w = paperWidth(paper.get());
    const double l = paperLength(paper.get());
    auto autoRotate = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_ARot));
    auto highSpeed = mDataManagerP->dataValueForKeyword(text(option_keywords::kQARN_HiPS));
    // Turning needs auto rotation not set to "0", high speed absent or "0", and a paper that isn't
    // wider than long. A turned paper lies with its long side across the roll.
    const bool canRotate = !cf::equal(autoRotate.get(), text(kOff)) &&
                           (!highSpeed || cf::equal(highSpeed.get(), text(kOff))) && !(w > l);

    if (judgement == kWidthJudgementRemainOnly) return updatePrintRollSwitchWithPaperRemain(paper.get(), canRotate);
    // With the slack of 2.835 points, a roll of 1725.2 points still takes a paper 1728 points
    // wide, as 1725.2 + 2.835 = 1728.035.
    const bool fits1 = r1 + kRollWidthSlack >= w;
    const bool fits2 = r2 + kRollWidthSlack >= w;
    if (fits1 && !fits2) mPrintRollSwitch = kRollSwitchRoll1;
    if (fits2 && !fits1) mPrintRollSwitch = kRollSwitchRoll2;
    // One fitting roll has been chosen above. When neither fits, the switch keeps its value, which
    // for the media rule means falling back to the active roll.
    if (!fits1 || !fits2) return kNoErr;
    if (judgement == kWidthJudgementExact) return updatePrintRollSwitchWithJustRoll1(r1, r2, paper.get(), canRotate);
    return updatePrintRollSwitchWithOptimalMargin(r1, r2, paper.get(), canRotate);
}

// updatePrintRollSwitchWithJustRoll1 - a roll as wide as a side of the
// paper; the long side first when the paper may turn.
OSStatus CKAVULCPrintRollSwitchDecisioner::updatePrintRollSwitchWithJustRoll1(
    double roll1Width, double roll2Width, const CKAVULCPaperSizeStandardization* paperSize, bool canRotate) {
    // The slack works both ways here: a roll may be up to 2.835 points narrower or wider than the
    // side.
    auto matches = [](double roll, double side) { return std::fabs(roll - side) <= kRollWidthSlack; };
    auto decide = [&](double side, bool rotated, bool& decided) -> OSStatus {
        const bool m1 = matches(roll1Width, side);
        const bool m2 = matches(roll2Width, side);
        // Set before the remaining length is consulted: once both rolls match the long side, the
        // short side isn't tried, even if the remaining length leaves the switch alone.
        decided = m1 || m2;
        if (m1 && m2) return updatePrintRollSwitchWithPaperRemain(paperSize, rotated);
        if (m1) mPrintRollSwitch = kRollSwitchRoll1;
        if (m2) mPrintRollSwitch = kRollSwitchRoll2;
        return kNoErr;
    };
    bool decided = false;
    if (canRotate) {
        const OSStatus status = decide(paperLength(paperSize), true, decided);
        if (status != kNoErr || decided) return status;
    }
    // If no roll matches this side either, the switch stays as it was and the status is still
    // kNoErr.
    return decide(paperWidth(paperSize), false, decided);
}

// updatePrintRollSwitchWithOptimalMargin - the roll that leaves the smaller
// strip beside the paper.
OSStatus CKAVULCPrintRollSwitchDecisioner::updatePrintRollSwitchWithOptimalMargin(
    double roll1Width, double roll2Width, const CKAVULCPaperSizeStandardization* paperSize, bool canRotate) {
    const double w = paperWidth(paperSize);
    const double l = paperLength(paperSize);
    // Each roll is judged in its own orientation. For a paper of 595 by 842 that may turn, a roll
    // of 842 takes it turned and wastes 2.835 * 595, about 1687; a roll of 600 takes it upright
    // and wastes 7.835 * 842, about 6597. The first roll wins.
    const bool rotated1 = canRotate && roll1Width + kRollWidthSlack >= l;
    const bool rotated2 = canRotate && roll2Width + kRollWidthSlack >= l;
    const double area1 = calcMarginAreaRollWidth(roll1Width, w, l, rotated1);
    const double area2 = calcMarginAreaRollWidth(roll2Width, w, l, rotated2);
    if (area2 > area1) {
        mPrintRollSwitch = kRollSwitchRoll1;
    } else if (area1 > area2) {
        mPrintRollSwitch = kRollSwitchRoll2;
    } else if (rotated1 == rotated2) {
        return updatePrintRollSwitchWithPaperRemain(paperSize, rotated1);
    } else {
        // With equal waste but different orientations, the roll that takes the paper turned is
        // chosen.
        mPrintRollSwitch = rotated1 ? kRollSwitchRoll1 : kRollSwitchRoll2;
    }
    return kNoErr;
}

// The leftover strip times the side that runs along the roll. Adding the slack keeps the strip
// from going negative for a roll that passed the fit test while slightly too narrow.
double CKAVULCPrintRollSwitchDecisioner::calcMarginAreaRollWidth(double rollWidth, double paperWidth,
                                                                 double paperLength, bool isRotate) {
    return isRotate ? (rollWidth + kRollWidthSlack - paperLength) * paperWidth
                    : (rollWidth + kRollWidthSlack - paperWidth) * paperLength;
}

// updatePrintRollSwitchWithPaperRemain - the roll with less paper left, when
// it is long enough or the judgement is lenient.
OSStatus CKAVULCPrintRollSwitchDecisioner::updatePrintRollSwitchWithPaperRemain(
    const CKAVULCPaperSizeStandardization* paperSize, bool isNeedsRotate) {
    // A turned paper uses up only its width along the roll.
    const double needed = isNeedsRotate ? paperWidth(paperSize) : paperLength(paperSize);
    const std::int32_t judgement = rollDataInteger(roll_data_key::kPPJudgmentInfoRemain);
    if (!mIsSupportStatusInfo || judgement == kRemainJudgementOff) return kNoErr;
    const double m1 = rollDataLength(roll_data_key::kRoll1PaperRemain);
    const double m2 = rollDataLength(roll_data_key::kRoll2PaperRemain);
    // The shorter remainder is used up first, and equal remainders go to roll 2. With 400 and 900
    // points left and 842 needed, the strict judgement passes over roll 1 and takes roll 2; a
    // lenient one takes roll 1. If both are too short under the strict judgement, the switch is
    // left unchanged.
    const bool preferRoll1 = m2 > m1;
    const double preferred = preferRoll1 ? m1 : m2;
    const double other = preferRoll1 ? m2 : m1;
    const std::int32_t preferredSwitch = preferRoll1 ? kRollSwitchRoll1 : kRollSwitchRoll2;
    const std::int32_t otherSwitch = preferRoll1 ? kRollSwitchRoll2 : kRollSwitchRoll1;
    if (preferred >= needed || judgement != kRemainJudgementStrict) {
        mPrintRollSwitch = preferredSwitch;
    } else if (other >= needed) {
        mPrintRollSwitch = otherSwitch;
    }
    return kNoErr;
}

double CKAVULCPrintRollSwitchDecisioner::printRollPaperWidth() const {
    if (!mPrinterStatusRollPaperInfoP) return 0.0;
    const double w1 = rollDataLength(roll_data_key::kRoll1Width);
    const double w2 = rollDataLength(roll_data_key::kRoll2Width);
    switch (mPrintRollSwitch) {
        // The narrower roll, since either may be used. A width missing from the roll data reads 0
        // and makes the answer 0.
        case kRollSwitchAutomatic: return std::fmin(w1, w2);
        case kRollSwitchRoll1: return w1;
        case kRollSwitchRoll2: return w2;
        default: return 0.0;
    }
}

// The active roll is stored without a range check, so a value outside 0 to 2 reads "0" here while
// printRollSwitch still gives the number itself.
cf::Ref<CFStringRef> CKAVULCPrintRollSwitchDecisioner::printRollSwitchValueString() const {
    static constexpr char kRoll1[] = "1";
    static constexpr char kRoll2[] = "2";
    const char* value = mPrintRollSwitch == kRollSwitchRoll1   ? kRoll1
                        : mPrintRollSwitch == kRollSwitchRoll2 ? kRoll2
                                                               : kOff;
    return cf::retain(text(value));
}
