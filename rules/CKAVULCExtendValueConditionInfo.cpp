// CKAVULCExtendValueConditionInfo.cpp - extend condition record; its result
// is the display text.
#include "rules/CKAVULCExtendValueConditionInfo.hpp"

// Builds the record of one rule line in a single call, leaving the storage of conditions, text and
// links to the base class.
CF_DEFINE_TYPE_ID(CKAVULCExtendValueConditionInfo)

CKAVULCExtendValueConditionInfo::CKAVULCExtendValueConditionInfo() : CKAVULCSetValueConditionInfo(typeID()) {}

// The text goes in with the conditions, before the links; setConditions and setLinks report no
// status here.
cf::Ref<CKAVULCExtendValueConditionInfo*> CKAVULCExtendValueConditionInfo::initWithConditionChoices(
    CFArrayRef conditionChoices, CFArrayRef conditionOptions, CFStringRef humanReadableText,
    CFDictionaryRef setValueDictionary, CFArrayRef linkToKeywords, CFArrayRef linkToChoices) {
    auto record = cf::make<CKAVULCExtendValueConditionInfo>();
    record->setConditions(conditionChoices, conditionOptions, humanReadableText);
    record->setLinks(setValueDictionary, linkToKeywords, linkToChoices);
    return record;
}
