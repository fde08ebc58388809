// CKAVULRKFPreferenceManager.cpp - a disc publisher's utility preferences.
#include "resources/CKAVULRKFPreferenceManager.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"
#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCLeadingInteger.hpp"
#include "rules/CKAVULCOptionKeywords.hpp"

#include <array>
#include <limits>
#include <string>
#include <string_view>

// Carries a disc publisher's preferences from the data manager's attribute strings into the
// defaults and captions of its publishing options. A data manager has to be set first, since all
// values are read from it and the new defaults are written back to it. setupKolbrinCommonInfo then
// sets the defaults and raises the flag without which proofSupplyStackerName looks up no disc type
// name. Both the defaults and the captions depend on hasPublishMode, as one model is treated
// differently.
CF_DEFINE_TYPE_ID(CKAVULRKFPreferenceManager)

using namespace option_keywords;
using table_value::text;

namespace {

// The utility's preferences in the order they are reported.
constexpr std::array<const char*, 5> kPreferenceNames = {
    attribute_names::kulPubMode, attribute_names::kulDPType, attribute_names::kulStacker1Setting,
    attribute_names::kulStacker2Setting, attribute_names::kulStacker3Setting};

// The publishing options and the preference each default comes from.
struct DefaultSource {
    // Keyword compared with the merged options during setup.
    const char* option;
    // Attribute name under which the value is looked up in the preference dictionary.
    const char* preference;
};
// Stacker 1's preference appears twice, so a value of 12 becomes the default of both kQARN_DiT1
// and kQARN_DiTy. kQARN_SuS4 has no row because its choice is worked out from two preferences.
constexpr std::array<DefaultSource, 5> kDefaultSources = {{
    {kQARN_PubM, attribute_names::kulPubMode},
    {kQARN_DiT1, attribute_names::kulStacker1Setting},
    {kQARN_DiT2, attribute_names::kulStacker2Setting},
    {kQARN_OuS3, attribute_names::kulStacker3Setting},
    {kQARN_DiTy, attribute_names::kulStacker1Setting},
}};

// The one model of the family that has no publish mode.
constexpr std::u16string_view kModelWithoutPublishMode = u"VM-42QTPRN";
// What the supply stacker's caption holds in place of the disc type name.
constexpr char kDiscTypeNamePlaceholder[] = "%@";
// Stacker settings that name a disc type the auto item may feed from.
constexpr std::int32_t kFirstAutoStacker = 11;
// Both ends belong to the range, so 11 and 19 themselves qualify.
constexpr std::int32_t kLastAutoStacker = 19;
constexpr char kChoiceOn[] = "1";
constexpr char kChoiceOff[] = "0";

std::int64_t leadingInteger(CFStringRef value, std::int64_t minimum, std::int64_t maximum) {
    // A null string reads as 0, so callers can pass on a missing value without a check of their
    // own.
    return value ? CKAVULCLeadingInteger(cf::view(value), CKAVULCLeadingBlanks::whiteSpace, minimum, maximum) : 0;
}

std::int32_t leadingInt32(CFStringRef value) {
    // The bounds are those of the target type, so that the cast has nothing to cut off.
    return static_cast<std::int32_t>(leadingInteger(value, std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

// A preference's number, 0 when the dictionary lacks it.
std::int32_t preferenceValue(CFDictionaryRef preferences, const char* name) {
    return table_value::numberInt32Value(cf::get<CFNumberRef>(preferences, text(name))).value_or(0);
}

cf::Ref<CFStringRef> decimalText(std::int64_t value) { return cf::string(std::to_string(value)); }

}  // namespace

CKAVULRKFPreferenceManager::CKAVULRKFPreferenceManager() : cf::Object(typeID()) { initializeClass(); }

CKAVULRKFPreferenceManager::~CKAVULRKFPreferenceManager() { cleanUpClass(); }

void CKAVULRKFPreferenceManager::initializeClass() noexcept {
    mPublishModeDidLoadCorrectly = false;
    mDataManagerP = nullptr;
}

void CKAVULRKFPreferenceManager::cleanUpClass() noexcept {
    mPublishModeDidLoadCorrectly = false;
    mDataManagerP = nullptr;
}

OSStatus CKAVULRKFPreferenceManager::setupDataWithDataManager(CKAVULRKFPreferenceDataSource* dataManager) {
    // The pointer is stored without taking ownership, so the data manager must stay alive while
    // this object uses it. Null is accepted here; setup and hasPublishMode then answer kParamErr.
    mDataManagerP = dataManager;
    return kNoErr;
}

// Each option is handled by its own keyword, so the walk's order plays no
// part; defaults set before a failure stay set.
OSStatus CKAVULRKFPreferenceManager::setupKolbrinCommonInfo(const void* system) {
    if (!mDataManagerP) return kParamErr;
    // Read once before the walk, so all options are set from the same preferences.
    const cf::Ref<CFDictionaryRef> preferences = preferencesInDisctinoaryFormat(system);
    const cf::Ref<CFArrayRef> keywords = mDataManagerP->rkfMergedOptionKeywords();
    for (CFTypeRef item : cf::items(keywords.get())) {
        auto keyword = cf::as<CFStringRef>(item);
        if (!keyword) continue;
        cf::Ref<CFStringRef> choice;
        if (cf::equal(keyword, kQARN_SuS4)) {
            bool hasMode = false;
            if (OSStatus status = hasPublishMode(hasMode); status != kNoErr) return status;
            // A model without a publish mode keeps this true and gets "1". The mode is checked
            // here first because isAutoItemOfSupplyStackerEnabled would answer false for such a
            // model. A missing stacker preference reads as 0, which lies outside the range and
            // gives "0".
            bool isAuto = true;
            if (hasMode) {
                if (OSStatus status = isAutoItemOfSupplyStackerEnabled(
                        preferenceValue(preferences.get(), attribute_names::kulStacker1Setting),
                        preferenceValue(preferences.get(), attribute_names::kulStacker2Setting), isAuto);
                    status != kNoErr)
                    return status;
            }
            choice = cf::string(isAuto ? kChoiceOn : kChoiceOff);
        } else {
            for (const DefaultSource& source : kDefaultSources) {
                if (!cf::equal(keyword, source.option)) continue;
                CFNumberRef value = cf::get<CFNumberRef>(preferences.get(), text(source.preference));
                // A missing preference leaves the choice null, so the option keeps the default it
                // already has instead of being set to 0.
                if (!value) break;
                // This option takes only 0 or 1; a preference of 2 leaves its default as it is.
                if (cf::equal(keyword, kQARN_OuS3) && !isBooleanNumber(value)) break;
                // The choice is rebuilt from the number, so an attribute string " 12" ends up as
                // the choice "12".
                choice = decimalText(table_value::numberInt32Value(value).value_or(0));
                break;
            }
        }
        if (!choice) continue;
        if (OSStatus status = mDataManagerP->rkfUpdateDefaultChoice(keyword, choice.get()); status != kNoErr)
            return status;
    }
    // Reached only when no step failed; an early return leaves the flag as it was.
    mPublishModeDidLoadCorrectly = true;
    return kNoErr;
}

cf::Ref<CFDictionaryRef> CKAVULRKFPreferenceManager::preferencesInDisctinoaryFormat(const void*) const {
    cf::Ref<CFMutableDictionaryRef> preferences = cf::mutableDictionary();
    // The result is an empty dictionary rather than null, so lookups in it simply find nothing.
    if (!mDataManagerP) return preferences;
    for (const char* name : kPreferenceNames) {
        const cf::Ref<CFStringRef> value = mDataManagerP->valueStringForKeyword(text(name));
        // An absent attribute gets no entry, while one without digits is stored as 0. Setup relies
        // on the difference: the first keeps the option's default, the second sets it to "0".
        if (!value) continue;
        CFDictionarySetValue(preferences.get(), text(name), cf::number(leadingInt32(value.get())).get());
    }
    return preferences;
}

OSStatus CKAVULRKFPreferenceManager::proofControlCaptionStringForKolbrin(CFStringRef keyword, CFStringRef choice,
                                                                        CFStringRef caption,
                                                                        cf::Ref<CFStringRef>& outCaption) const {
    // Only captions of kQARN_SuSt can hold a disc type name to fill in. Those of other options,
    // and of a model without a publish mode, are handed back unchanged, with a reference of their
    // own.
    if (cf::equal(keyword, kQARN_SuSt)) {
        bool hasMode = false;
        if (OSStatus status = hasPublishMode(hasMode); status != kNoErr) return status;
        if (hasMode) return proofSupplyStackerName(choice, caption, outCaption);
    }
    outCaption = cf::retain(caption);
    return kNoErr;
}

// Names the option whose current value tells the disc type of a stacker, or null when none
// applies. Mode 0 knows only stacker 1, mode 1 only stacker 3, and mode 2 all three. The data
// manager is used unchecked here, so the caller must have tested it, as proofSupplyStackerName
// does.
const char* CKAVULRKFPreferenceManager::discTypeSourceKeyword(std::int64_t publishMode, std::int64_t stacker) const {
    switch (publishMode) {
    case 0: return stacker == 1 ? kQARN_DiT1 : nullptr;
    case 1: return stacker == 3 ? kQARN_DiT1 : nullptr;
    case 2:
        if (stacker == 1) return kQARN_DiT1;
        if (stacker == 2) return kQARN_DiT2;
        if (stacker == 3) {
            // Stacker 3 takes either type only while both stackers hold the same one.
            const cf::Ref<CFStringRef> first = mDataManagerP->rkfCurrentValue(text(kQARN_DiT1));
            const cf::Ref<CFStringRef> second = mDataManagerP->rkfCurrentValue(text(kQARN_DiT2));
            // With 12 in both, the first option answers for the two; with 12 and 13, or with
            // either value missing, there is no single type to name.
            return first && second && cf::equal(first.get(), second.get()) ? kQARN_DiT1 : nullptr;
        }
        return nullptr;
    default: return nullptr;
    }
}

OSStatus CKAVULRKFPreferenceManager::proofSupplyStackerName(CFStringRef choice, CFStringRef caption,
                                                           cf::Ref<CFStringRef>& outCaption) const {
    if (!mDataManagerP || !mDataManagerP->rkfMergedOptionKeywords()) return kParamErr;
    cf::Ref<CFStringRef> name;
    // Before a successful setup the name stays null, and the caption is still processed below.
    if (mPublishModeDidLoadCorrectly) {
        const cf::Ref<CFStringRef> publishMode = mDataManagerP->rkfCurrentValue(text(kQARN_PubM));
        // A missing current value reads as mode 0, so stacker 1 can still get a name.
        const std::int64_t mode = leadingInt32(publishMode.get());
        if (const char* source = discTypeSourceKeyword(mode, leadingInt32(choice))) {
            const cf::Ref<CFStringRef> discType = mDataManagerP->rkfCurrentValue(text(source));
            // The value comes from the stacker's own option, but its label is looked up among the
            // choices of kQARN_DiTy. A missing label is no failure; the name just stays null.
            if (discType) name = mDataManagerP->rkfChoiceLabel(text(kQARN_DiTy), discType.get());
        }
    }
    // A null caption is no error: the output is cleared and kNoErr returned.
    if (!caption) {
        outCaption = nullptr;
        return kNoErr;
    }
    // Works on a copy, so the caller's caption is not changed; a capacity of 0 sets no length
    // limit.
    cf::Ref<CFMutableStringRef> filled = cf::adopt(CFStringCreateMutableCopy(nullptr, 0, caption));
    if (!filled) return kParamErr;
    const cf::Ref<CFStringRef> placeholder = cf::string(kDiscTypeNamePlaceholder);
    const cf::Ref<CFStringRef> empty = cf::string("");
    // The range spans the whole caption, so each placeholder in it is replaced: "Stacker (%@)"
    // with the label "DVD" becomes "Stacker (DVD)".
    CFStringFindAndReplace(filled.get(), placeholder.get(), name ? name.get() : empty.get(),
                           CFRangeMake(0, CFStringGetLength(filled.get())), 0);
    outCaption = std::move(filled);
    return kNoErr;
}

OSStatus CKAVULRKFPreferenceManager::hasPublishMode(bool& hasMode) const {
    hasMode = false;
    if (!mDataManagerP) return kParamErr;
    cf::Ref<CFStringRef> modelName;
    if (OSStatus status = mDataManagerP->rkfModelName(modelName); status != kNoErr) return status;
    // The name is searched for the model text, so a longer name that contains it matches too. When
    // the data manager succeeds but gives no name, the model counts as having a publish mode.
    hasMode = !modelName || cf::view(modelName.get()).find(kModelWithoutPublishMode) == std::u16string_view::npos;
    return kNoErr;
}

// Tells whether a value reads as 0 or 1. A string counts by its leading integer, so "1x" passes,
// and so does text without digits, which reads as 0. The comparison is made in 64 bits, since
// narrowing 4294967297 to 32 bits first would turn it into 1.
bool CKAVULRKFPreferenceManager::isBooleanNumber(CFTypeRef value) {
    std::int64_t integer = 0;
    if (auto string = cf::as<CFStringRef>(value)) {
        integer = leadingInteger(string, std::numeric_limits<std::int64_t>::min(),
                                 std::numeric_limits<std::int64_t>::max());
    } else if (auto number = table_value::integerValue(value)) {
        integer = *number;
    } else {
        return false;
    }
    return integer == 0 || integer == 1;
}

OSStatus CKAVULRKFPreferenceManager::isAutoItemOfSupplyStackerEnabled(std::int32_t stacker1, std::int32_t stacker2,
                                                                      bool& isEnabled) const {
    isEnabled = false;
    bool hasMode = false;
    if (OSStatus status = hasPublishMode(hasMode); status != kNoErr) return status;
    // Both stackers must hold the same setting within the range: 12 and 12 enable the item, while
    // 12 and 13 or 10 and 10 do not. Without a publish mode it is off whatever the settings.
    isEnabled = hasMode && stacker1 == stacker2 && stacker1 >= kFirstAutoStacker && stacker1 <= kLastAutoStacker;
    return kNoErr;
}
