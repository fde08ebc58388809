// CKAVULCConvertLanguage.hpp - the language conversion table of the
// library's own bundle: language codes of the user's preferences to the
// codes the driver's data uses.
#pragma once

#include "resources/CKAVULCPreference.hpp"

constexpr char kConvertLanguageResourceName[] = "ConvertLanguage";
constexpr char kConvertLanguageResourceType[] = "plist";
constexpr char kConvertLanguageTableKey[] = "C";

class CKAVULCConvertLanguage : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCConvertLanguage();

    // The table's file in the library's bundle; none when it has none.
    static cf::Ref<CFStringRef> convertLanguagePath();
    // -50 when the library's bundle has no table.
    OSStatus loadConvertLanguage();
    CFDictionaryRef convertLanguageData() const noexcept { return preferenceDictionary(); }

    // The table's code for the code, else the code itself (not transferred
    // either way; none only for none).
    CFStringRef convertLanguageFrom(CFStringRef code) const noexcept;
    // The same with keys compared without regard to case; of several such
    // keys the last in the table's order wins.
    CFStringRef convertLanguageWithCaseInsensitiveFrom(CFStringRef code) const noexcept;
    // Each code converted, in the same order; a plain copy on a failure.
    cf::Ref<CFMutableArrayRef> convertLanguagesArrayFrom(CFArrayRef codes) const;

private:
    CFDictionaryRef conversionTable() const noexcept;
};
