// CKAVULCLinkValueConditionInfo.hpp - a rule line of linked values with
// previous condition: conditions and the options to set.
#pragma once

#include "rules/CKAVULCSetValueConditionInfo.hpp"

class CKAVULCLinkValueConditionInfo : public CKAVULCSetValueConditionInfo {
public:
    static CFTypeID typeID();

    static cf::Ref<CKAVULCLinkValueConditionInfo*> initWithConditionChoices(
        CFArrayRef conditionChoices, CFArrayRef conditionOptions, CFDictionaryRef setValueDictionary,
        CFArrayRef linkToKeywords, CFArrayRef linkToChoices);

    CKAVULCLinkValueConditionInfo();

    std::uint32_t linkToItemCount() const { return static_cast<std::uint32_t>(linkToKeywordCount()); }
};
