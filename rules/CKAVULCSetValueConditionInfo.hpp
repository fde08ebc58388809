// CKAVULCSetValueConditionInfo.hpp - what the link and extend condition
// records share: the values to set and the link-to items (an item with an
// empty choice names a preset to apply).
#pragma once

#include "rules/CKAVULCValueConditionInfo.hpp"

#include <cstdint>

class CKAVULCSetValueConditionInfo : public CKAVULCValueConditionInfo {
public:
    ~CKAVULCSetValueConditionInfo() override;

    CFStringRef humanReadableText() const { return choice(); }
    CFDictionaryRef setValueDictionary() const { return mSetValueDictionaryP.get(); }
    // A new dictionary on each call: link-to keyword to link-to choice.
    cf::Ref<CFMutableDictionaryRef> linkValueDictionary() const;
    CFStringRef linkToKeywordAtIndex(std::int32_t index) const;
    CFStringRef linkToChoiceAtIndex(std::int32_t index) const;
    bool isLinkToPresetAtIndex(std::int32_t index) const;
    CFArrayRef linkToKeywords() const { return mLinkToKeywordsP.get(); }
    CFArrayRef linkToChoices() const { return mLinkToChoicesP.get(); }

protected:
    explicit CKAVULCSetValueConditionInfo(CFTypeID kindTypeID);
    void setLinks(CFDictionaryRef setValueDictionary, CFArrayRef linkToKeywords, CFArrayRef linkToChoices);
    CFIndex linkToKeywordCount() const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFDictionaryRef> mSetValueDictionaryP;
    cf::Ref<CFArrayRef> mLinkToKeywordsP;
    cf::Ref<CFArrayRef> mLinkToChoicesP;
};
