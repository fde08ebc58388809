// CKAVULCLinkValueConditionInfo.cpp - link condition record (no result text).
#include "rules/CKAVULCLinkValueConditionInfo.hpp"

// Builds the record of one rule line in a single call, with the base class storing the conditions
// and links.
CF_DEFINE_TYPE_ID(CKAVULCLinkValueConditionInfo)

CKAVULCLinkValueConditionInfo::CKAVULCLinkValueConditionInfo() : CKAVULCSetValueConditionInfo(typeID()) {}

cf::Ref<CKAVULCLinkValueConditionInfo*> CKAVULCLinkValueConditionInfo::initWithConditionChoices(
    CFArrayRef conditionChoices, CFArrayRef conditionOptions, CFDictionaryRef setValueDictionary,
    CFArrayRef linkToKeywords, CFArrayRef linkToChoices) {
    auto record = cf::make<CKAVULCLinkValueConditionInfo>();
    // The null stands where an extend record passes its display text, since this kind of line has
    // none.
    record->setConditions(conditionChoices, conditionOptions, nullptr);
    record->setLinks(setValueDictionary, linkToKeywords, linkToChoices);
    return record;
}
