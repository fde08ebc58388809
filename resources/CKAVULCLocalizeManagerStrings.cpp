// CKAVULCLocalizeManagerStrings.cpp - localize-key references and the four
// placeholders of a user-visible string.
#include "resources/CKAVULCLocalizeManager.hpp"

#include "rules/CKAVULCPPDLocalizedStringAttribute.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"

#include <string>

using namespace localize_manager;

namespace {

bool startsWith(CFStringRef string, const char* prefix) {
    const std::u16string wanted = cf::u16(cf::string(prefix).get());
    return cf::view(string).starts_with(wanted);
}

// Counts one level of name placeholders for as long as it lives.
class NestingLevel {
public:
    explicit NestingLevel(int& nesting) : mNesting(nesting) {
        if (mNesting >= kMaxPlaceholderNesting) raiseStatus(kParamErr);
        ++mNesting;
    }
    ~NestingLevel() { --mNesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;

private:
    int& mNesting;
};

}  // namespace

// updateLocalizeString - a localize key becomes its string (an unknown key
// stays); then each placeholder is filled at its first occurrence.
cf::Ref<CFStringRef> CKAVULCLocalizeManager::updateLocalizeString(CFStringRef string) {
    if (!mDataManagerP || !string) return nullptr;
    cf::Ref<CFStringRef> result = cf::retain(string);
    if (startsWith(string, kLocalizeKeyPrefix)) {
        if (auto localized = localizableStringFromAttributeDataType(string)) result = std::move(localized);
    }
    if (!mDataManagerP->localizeHoldsPlaceholderMark(result.get())) return result;
    cf::Ref<CFStringRef> replaced;
    if (statusBoundary([&] { replaced = replacePlaceholders(result.get()); }) != kNoErr) return nullptr;
    return replaced;
}

cf::Ref<CFStringRef> CKAVULCLocalizeManager::replacePlaceholders(CFStringRef string) {
    std::u16string text = cf::u16(string);
    for (const char* placeholder : {kDeviceIDPlaceholder, kUtilityInfoPlaceholder, kDoubleSideMediaPlaceholder,
                                    kDoubleSidePagePlaceholder}) {
        const std::u16string mark = cf::u16(cf::string(placeholder).get());
        const auto at = text.find(mark);
        if (at == std::u16string::npos) continue;
        const auto value = placeholderValue(placeholder);
        if (!value) raiseStatus(kParamErr);
        text.replace(at, mark.size(), cf::view(value.get()));
    }
    auto made = cf::string(text);
    if (!made) raiseStatus(kParamErr);
    return made;
}

// placeholderValue - the value of one placeholder; none or a raised status
// on a failure. The name lists caption choices that may hold placeholders
// again, so they count against the nesting bound.
cf::Ref<CFStringRef> CKAVULCLocalizeManager::placeholderValue(const char* placeholder) {
    const std::string which = placeholder;
    cf::Ref<CFStringRef> value;
    if (which == kDeviceIDPlaceholder) {
        raiseIfError(mDataManagerP->localizeDeviceID(value));
    } else if (which == kUtilityInfoPlaceholder) {
        value = mDataManagerP->localizeUtilityInfo();
    } else {
        NestingLevel level(mPlaceholderNesting);
        raiseIfError(which == kDoubleSideMediaPlaceholder ? doubleSidePrintableMediaNames(&value)
                                                          : doubleSidePrintablePageNames(&value));
    }
    return value;
}

// localizableStringFromAttributeDataType - the PPD's string of the key,
// else the plug-in's.
cf::Ref<CFStringRef> CKAVULCLocalizeManager::localizableStringFromAttributeDataType(CFStringRef localizeKey) const {
    if (!mDataManagerP || !localizeKey) return nullptr;
    for (const auto origin : {CKAVULCLocalizeOrigin::ppd, CKAVULCLocalizeOrigin::machinePlugin}) {
        const auto* manager = mDataManagerP->localizeRuleManagers(origin).localizedString;
        if (!manager) continue;
        if (const auto* attribute = manager->ppdLocalizedStringAttributeFromLocalizeKey(localizeKey))
            return cf::retain(attribute->localizedString());
    }
    return nullptr;
}
