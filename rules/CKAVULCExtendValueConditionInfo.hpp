// CKAVULCExtendValueConditionInfo.hpp - a rule line of an extend item:
// conditions, a display text, the options to set and further links.
#pragma once

#include "rules/CKAVULCSetValueConditionInfo.hpp"

class CKAVULCExtendValueConditionInfo : public CKAVULCSetValueConditionInfo {
public:
    static CFTypeID typeID();

    static cf::Ref<CKAVULCExtendValueConditionInfo*> initWithConditionChoices(
        CFArrayRef conditionChoices, CFArrayRef conditionOptions, CFStringRef humanReadableText,
        CFDictionaryRef setValueDictionary, CFArrayRef linkToKeywords, CFArrayRef linkToChoices);

    CKAVULCExtendValueConditionInfo();

    std::int32_t linkToItemCount() const { return static_cast<std::int32_t>(linkToKeywordCount()); }
};
