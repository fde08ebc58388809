// CKAVULCExtendValueConditionInfo.cpp - extend condition record; its result
// is the display text.
#include "rules/CKAVULCExtendValueConditionInfo.hpp"

CFTypeID CKAVULCExtendValueConditionInfo::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCExtendValueConditionInfo");
    return id;
}

CKAVULCExtendValueConditionInfo::CKAVULCExtendValueConditionInfo() : CKAVULCSetValueConditionInfo(typeID()) {}

cf::Ref<CKAVULCExtendValueConditionInfo*> CKAVULCExtendValueConditionInfo::initWithConditionChoices(
    CFArrayRef conditionChoices, CFArrayRef conditionOptions, CFStringRef humanReadableText,
    CFDictionaryRef setValueDictionary, CFArrayRef linkToKeywords, CFArrayRef linkToChoices) {
    auto record = cf::make<CKAVULCExtendValueConditionInfo>();
    record->setConditions(conditionChoices, conditionOptions, humanReadableText);
    record->setLinks(setValueDictionary, linkToKeywords, linkToChoices);
    return record;
}
