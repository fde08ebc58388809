// CKAVULCValueConditionInfo.cpp - condition record with one result string.
#include "rules/CKAVULCValueConditionInfo.hpp"

// Holds the condition lists and the result string of one record as counted references. The factory
// default-constructs the object, which starts with all three references null, and then
// setConditions fills them in one go, so callers receive a record that is already complete.
CF_DEFINE_TYPE_ID(CKAVULCValueConditionInfo)

CKAVULCValueConditionInfo::CKAVULCValueConditionInfo() : CKAVULCValueConditionInfo(typeID()) {}

// Lets a derived kind register under its own type ID; the public constructor passes this class's
// ID.
CKAVULCValueConditionInfo::CKAVULCValueConditionInfo(CFTypeID kindTypeID) : cf::Object(kindTypeID) {
    initializeClass();
}

CKAVULCValueConditionInfo::~CKAVULCValueConditionInfo() { cleanUpClass(); }

void CKAVULCValueConditionInfo::initializeClass() noexcept {
    mConditionOptionsP = nullptr;
    mConditionChoicesP = nullptr;
    mChoiceP = nullptr;
}

void CKAVULCValueConditionInfo::cleanUpClass() noexcept { initializeClass(); }

// Both lists have the same type, so swapping them would still compile; the choices come first.
cf::Ref<CKAVULCValueConditionInfo*> CKAVULCValueConditionInfo::initWithConditionChoices(CFArrayRef conditionChoices,
                                                                                      CFArrayRef conditionOptions,
                                                                                      CFStringRef choice) {
    auto record = cf::make<CKAVULCValueConditionInfo>();
    record->setConditions(conditionChoices, conditionOptions, choice);
    return record;
}

// The lists are kept as given: the building kind hands over lists that
// nothing else changes.
void CKAVULCValueConditionInfo::setConditions(CFArrayRef conditionChoices, CFArrayRef conditionOptions,
                                              CFStringRef choice) {
    mConditionChoicesP = cf::retain(conditionChoices);
    mConditionOptionsP = cf::retain(conditionOptions);
    mChoiceP = cf::retain(choice);
}
