// CKAVULCSetValueConditionInfo.cpp - set values and link-to items of the
// link and extend condition records.
#include "rules/CKAVULCSetValueConditionInfo.hpp"


// Holds the values to set and two parallel link-to lists, where one index names a keyword in the
// first and its choice in the second. A derived class supplies all three through setLinks, and
// they are null until then. The accessors read single items or pair the lists into a dictionary.
CKAVULCSetValueConditionInfo::CKAVULCSetValueConditionInfo(CFTypeID kindTypeID)
    : CKAVULCValueConditionInfo(kindTypeID) {
    initializeClass();
}

CKAVULCSetValueConditionInfo::~CKAVULCSetValueConditionInfo() { cleanUpClass(); }

void CKAVULCSetValueConditionInfo::initializeClass() noexcept {
    mSetValueDictionaryP = nullptr;
    mLinkToKeywordsP = nullptr;
    mLinkToChoicesP = nullptr;
}

void CKAVULCSetValueConditionInfo::cleanUpClass() noexcept { initializeClass(); }

void CKAVULCSetValueConditionInfo::setLinks(CFDictionaryRef setValueDictionary, CFArrayRef linkToKeywords,
                                            CFArrayRef linkToChoices) {
    mSetValueDictionaryP = cf::retain(setValueDictionary);
    mLinkToKeywordsP = cf::retain(linkToKeywords);
    mLinkToChoicesP = cf::retain(linkToChoices);
}

CFIndex CKAVULCSetValueConditionInfo::linkToKeywordCount() const { return cf::count(mLinkToKeywordsP.get()); }

cf::Ref<CFMutableDictionaryRef> CKAVULCSetValueConditionInfo::linkValueDictionary() const {
    auto dictionary = cf::mutableDictionary();
    const CFIndex n = linkToKeywordCount();
    for (CFIndex i = 0; i < n; ++i) {
        CFTypeRef keyword = cf::at<CFTypeRef>(mLinkToKeywordsP.get(), i);
        CFTypeRef choice = cf::at<CFTypeRef>(mLinkToChoicesP.get(), i);
        // An item lacking its keyword or choice is skipped. When a keyword repeats, the later
        // choice wins: A=1 followed by A=2 leaves A=2. An empty choice is not null, so preset
        // items enter the dictionary too, with an empty string as their value.
        if (keyword && choice) CFDictionarySetValue(dictionary.get(), keyword, choice);
    }
    return dictionary;
}

CFStringRef CKAVULCSetValueConditionInfo::linkToKeywordAtIndex(std::int32_t index) const {
    return cf::at<CFStringRef>(mLinkToKeywordsP.get(), index);
}

CFStringRef CKAVULCSetValueConditionInfo::linkToChoiceAtIndex(std::int32_t index) const {
    return cf::at<CFStringRef>(mLinkToChoicesP.get(), index);
}

bool CKAVULCSetValueConditionInfo::isLinkToPresetAtIndex(std::int32_t index) const {
    CFStringRef choice = linkToChoiceAtIndex(index);
    // A null choice gives false; only a choice that is present and has length 0 marks a preset.
    return choice && CFStringGetLength(choice) == 0;
}
