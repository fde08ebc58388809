// CKAVULCDriverPreference.cpp - the driver preference values, from the file
// or from the PPD's attributes.
#include "resources/CKAVULCDriverPreference.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

#include <Support/PathComponent.hpp>
#include <Support/Settings.hpp>

#include <string>

namespace driver_preference {

// Answers driver preference values from one of two sources, chosen when loadDriverPreference runs,
// which therefore has to come before the getters. Given a PPD attribute source, it keeps that and
// reads no file; otherwise it builds the file path from the identifier and loads the file. Getters
// that support both sources test mPPDFileTypeP to pick one, while the ink selector, the auto feed
// condition and the printer URI are looked up in the stored preferences either way.
OSStatus preferenceFileName(CFStringRef identifier, const char* suffix, std::string& name) {
    // The identifier becomes part of a file name, so one that fails the path component check is
    // refused before the name is written.
    if (!path_component::isSafe(cf::view(identifier))) return kParamErr;
    name = kDriverPreferenceFilePrefix;
    name += cf::utf8(identifier);
    name += suffix;
    return kNoErr;
}

OSStatus preferenceFilePath(CFStringRef identifier, const char* suffix, cf::Ref<CFStringRef>& path) {
    std::string name;
    if (preferenceFileName(identifier, suffix, name) != kNoErr) return kParamErr;
    // The root folder setting is applied to folder and name together. The out parameter is
    // assigned only once the whole path exists.
    auto rooted = cf::string(settings::rootedPath(kDriverPreferenceFolder + name));
    if (!rooted) return kParamErr;
    path = std::move(rooted);
    return kNoErr;
}

}  // namespace driver_preference

namespace {

using namespace driver_preference;

// The integer value of a PPD value string: its leading decimal integer, 0
// when it has none.
cf::Ref<CFNumberRef> integerNumberOf(CFStringRef valueString) {
    return cf::number(static_cast<std::int32_t>(CFStringGetIntValue(valueString)));
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCDriverPreference)

CKAVULCDriverPreference::CKAVULCDriverPreference() : CKAVULCPreference(typeID()) { initializeClass(); }

CKAVULCDriverPreference::~CKAVULCDriverPreference() { cleanUpClass(); }

void CKAVULCDriverPreference::initializeClass() noexcept {
    mPPDFileTypeP = nullptr;
}

void CKAVULCDriverPreference::cleanUpClass() noexcept {
    mPPDFileTypeP = nullptr;
}

OSStatus CKAVULCDriverPreference::loadDriverPreference(CFStringRef printerPrefID, AttributeSource ppdFileType) {
    return statusBoundary([&] {
        // An attribute source takes precedence: the printer identifier is then not even checked.
        if (ppdFileType) {
            mPPDFileTypeP = ppdFileType;
            return;
        }
        cf::Ref<CFStringRef> path;
        raiseIfError(preferenceFilePath(printerPrefID, kDriverPreferenceFileSuffix, path));
        raiseIfError(loadPreference(path.get()));
    });
}

OSStatus CKAVULCDriverPreference::autoCutter(cf::Ref<CFNumberRef>& autoCutter) const {
    // A constant 0, whichever source was loaded.
    autoCutter = cf::number(std::int32_t{0});
    return kNoErr;
}

// Uses mPPDFileTypeP without a test, so callers must have checked it. A missing keyword is an
// error, but a value that does not start with a number counts as 0.
OSStatus CKAVULCDriverPreference::attributeIntegerValue(const char* keyword, cf::Ref<CFNumberRef>& value) const {
    auto valueString = mPPDFileTypeP->valueStringForKeyword(table_value::text(keyword));
    if (!valueString) return kParamErr;
    value = integerNumberOf(valueString.get());
    return kNoErr;
}

// currentInkSet - an ink set of 0 means the first one.
OSStatus CKAVULCDriverPreference::currentInkSet(cf::Ref<CFNumberRef>& inkSet) const {
    return statusBoundary([&] {
        cf::Ref<CFNumberRef> value;
        if (mPPDFileTypeP) {
            raiseIfError(attributeIntegerValue(kQARNInkSetNumCur, value));
        } else {
            CFTypeRef stored = driverPreferenceSettingForKey(table_value::text(kInkSetNumCur));
            // A stored number is shared as it is; a value of another kind is accepted if an
            // integer can be read from it, and a new number is made.
            if (auto number = cf::as<CFNumberRef>(stored)) {
                value = cf::retain(number);
            } else if (auto integer = table_value::integerValue(stored)) {
                value = cf::number(*integer);
            } else {
                raiseStatus(kParamErr);
            }
        }
        // Applies to both sources: 0 becomes 1, while 3 stays 3. A number that cannot be read as
        // an integer also becomes 1.
        if (table_value::integerValue(value.get()).value_or(0) == 0) value = cf::number(std::int32_t{1});
        inkSet = std::move(value);
    });
}

// currentInkSelector - always from the file; 0 names no selector.
OSStatus CKAVULCDriverPreference::currentInkSelector(cf::Ref<CFStringRef>& inkSelector) const {
    // The selector is handed out as decimal text, so a stored 2 becomes "2". A missing value and 0
    // both give an error and leave the out parameter alone.
    const auto value = table_value::integerValue(driverPreferenceSettingForKey(table_value::text(kInkSelectorNumCur)));
    if (!value || *value == 0) return kParamErr;
    auto text = cf::string(std::to_string(*value));
    if (!text) return kParamErr;
    inkSelector = std::move(text);
    return kNoErr;
}

OSStatus CKAVULCDriverPreference::storedValue(const char* key, cf::Ref<CFTypeRef>& value) const {
    // Retained, so the caller's reference does not depend on the stored preferences. On failure
    // the out parameter is set to none, not left as it was.
    value = cf::retain(driverPreferenceSettingForKey(table_value::text(key)));
    return value ? kNoErr : kParamErr;
}

// The two sources differ in the kind they return: a PPD attribute is converted to a number, while
// a stored value is handed out unconverted. Callers must therefore check the type.
OSStatus CKAVULCDriverPreference::unitState(const char* key, const char* keyword, cf::Ref<CFTypeRef>& state) const {
    if (!mPPDFileTypeP) return storedValue(key, state);
    // A local of the narrower type receives the number first, so the caller's state is replaced
    // only on success.
    cf::Ref<CFNumberRef> number;
    const OSStatus status = attributeIntegerValue(keyword, number);
    if (status == kNoErr) state = std::move(number);
    return status;
}

OSStatus CKAVULCDriverPreference::doubleSideUnitState(cf::Ref<CFTypeRef>& state) const {
    return unitState(kDoubleSideUnitState, kQARNDoubleSideUnitState, state);
}

OSStatus CKAVULCDriverPreference::HDDOptionUnitState(cf::Ref<CFTypeRef>& state) const {
    return unitState(kHDDOptionUnitState, kQARNHDDOptionUnitState, state);
}

OSStatus CKAVULCDriverPreference::autoFeedCondition(cf::Ref<CFTypeRef>& condition) const {
    // Has no PPD keyword to consult, so unlike the unit states it does not go through unitState.
    return storedValue(kAutoFeedCondition, condition);
}

OSStatus CKAVULCDriverPreference::printerURI(cf::Ref<CFTypeRef>& uri) const { return storedValue(kPrinterURI, uri); }
