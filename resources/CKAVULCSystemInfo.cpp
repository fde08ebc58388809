// CKAVULCSystemInfo.cpp - choosing the application language.
#include "resources/CKAVULCSystemInfo.hpp"

CF_DEFINE_TYPE_ID(CKAVULCSystemInfo)

CKAVULCSystemInfo::CKAVULCSystemInfo() : cf::Object(typeID()) {}

// systemLanguageCode - the preference list is asked only when the main
// bundle gives no list at all; an empty list of the bundle is a failure.
OSStatus CKAVULCSystemInfo::systemLanguageCode(cf::Ref<CFStringRef>& code) {
    return statusBoundary([&] {
        cf::Ref<CFArrayRef> languages;
        if (CFBundleRef mainBundle = CFBundleGetMainBundle()) {
            auto localizations = cf::adopt(CFBundleCopyBundleLocalizations(mainBundle));
            if (localizations) languages = cf::adopt(CFBundleCopyPreferredLocalizationsFromArray(localizations.get()));
        }
        if (!languages) {
            auto key = cf::string(kAppleLanguagesKey);
            auto preferred = cf::adopt(CFPreferencesCopyAppValue(key.get(), kCFPreferencesCurrentApplication));
            languages = cf::retain(cf::as<CFArrayRef>(preferred.get()));
            if (!languages) raiseStatus(kParamErr);
        }
        auto first = cf::at<CFStringRef>(languages.get(), 0);
        if (!first) raiseStatus(kParamErr);
        auto canonical = cf::adopt(CFLocaleCreateCanonicalLocaleIdentifierFromString(nullptr, first));
        if (!canonical) raiseStatus(kParamErr);
        code = std::move(canonical);
    });
}
