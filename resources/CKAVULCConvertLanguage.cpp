// CKAVULCConvertLanguage.cpp - loading and applying the language conversion
// table.
#include "resources/CKAVULCConvertLanguage.hpp"

#include "resources/CKAVULCDataManagerWrapperBundle.hpp"

// Finds the conversion table in the library's bundle, loads it as a preference and looks codes up
// in the dictionary under its table key. loadConvertLanguage comes first; the look-ups then read
// the loaded root through conversionTable. A code without an entry comes back unchanged.
CF_DEFINE_TYPE_ID(CKAVULCConvertLanguage)

CKAVULCConvertLanguage::CKAVULCConvertLanguage() : CKAVULCPreference(typeID()) {}

cf::Ref<CFStringRef> CKAVULCConvertLanguage::convertLanguagePath() {
    auto bundle = cf::make<CKAVULCDataManagerWrapperBundle>();
    return bundle->pathForResource(cf::string(kConvertLanguageResourceName).get(),
                                   cf::string(kConvertLanguageResourceType).get());
}

OSStatus CKAVULCConvertLanguage::loadConvertLanguage() {
    return statusBoundary([&] {
        auto path = convertLanguagePath();
        if (!path) raiseStatus(kParamErr);
        raiseIfError(loadPreference(path.get()));
    });
}

CFDictionaryRef CKAVULCConvertLanguage::conversionTable() const noexcept {
    // Made once and kept for the life of the process, so a look-up creates no key string.
    static const CFStringRef tableKey = __CFStringMakeConstantString(kConvertLanguageTableKey);
    return cf::get<CFDictionaryRef>(convertLanguageData(), tableKey);
}

CFStringRef CKAVULCConvertLanguage::convertLanguageFrom(CFStringRef code) const noexcept {
    if (!code) return nullptr;
    CFStringRef converted = cf::get<CFStringRef>(conversionTable(), code);
    return converted ? converted : code;
}

CFStringRef CKAVULCConvertLanguage::convertLanguageWithCaseInsensitiveFrom(CFStringRef code) const noexcept {
    if (!code) return nullptr;
    CFStringRef answer = code;
    for (auto [key, value] : cf::entries(conversionTable())) {
        auto k = cf::as<CFStringRef>(key);
        auto v = cf::as<CFStringRef>(value);
        // Compared with the code asked for, not with the answer so far, so conversions do not
        // chain: with EN to fr and FR to de, "en" gives "fr". Entries whose key or value is not a
        // string are skipped.
        if (k && v && CFStringCompare(k, code, kCFCompareCaseInsensitive) == kCFCompareEqualTo) answer = v;
    }
    return answer;
}

cf::Ref<CFMutableArrayRef> CKAVULCConvertLanguage::convertLanguagesArrayFrom(CFArrayRef codes) const {
    auto converted = cf::mutableArray();
    for (CFTypeRef code : cf::items(codes)) {
        auto s = cf::as<CFStringRef>(code);
        // One item that is not a string discards the codes converted so far: "ja" followed by a
        // number returns both as they came.
        if (!s) return cf::adopt(CFArrayCreateMutableCopy(nullptr, 0, codes));
        CFArrayAppendValue(converted.get(), convertLanguageFrom(s));
    }
    return converted;
}
