// CKAVULCLinkValueConditionInfo.cpp - link condition record (no result text).
#include "rules/CKAVULCLinkValueConditionInfo.hpp"

CFTypeID CKAVULCLinkValueConditionInfo::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCLinkValueConditionInfo");
    return id;
}

CKAVULCLinkValueConditionInfo::CKAVULCLinkValueConditionInfo() : CKAVULCSetValueConditionInfo(typeID()) {}

cf::Ref<CKAVULCLinkValueConditionInfo*> CKAVULCLinkValueConditionInfo::initWithConditionChoices(
    CFArrayRef conditionChoices, CFArrayRef conditionOptions, CFDictionaryRef setValueDictionary,
    CFArrayRef linkToKeywords, CFArrayRef linkToChoices) {
    auto record = cf::make<CKAVULCLinkValueConditionInfo>();
    record->setConditions(conditionChoices, conditionOptions, nullptr);
    record->setLinks(setValueDictionary, linkToKeywords, linkToChoices);
    return record;
}
