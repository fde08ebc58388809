// CKAVULCPPDUICurrentValueFixAttribute.cpp - parse of a current-value fix.
#include "rules/CKAVULCPPDUICurrentValueFixAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace {

enum Field { kConditionField, kKeywordListField, kFieldCount };

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDUICurrentValueFixAttribute)

CKAVULCPPDUICurrentValueFixAttribute::CKAVULCPPDUICurrentValueFixAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDUICurrentValueFixAttribute::~CKAVULCPPDUICurrentValueFixAttribute() { cleanUpClass(); }

void CKAVULCPPDUICurrentValueFixAttribute::initializeClass() noexcept { cleanUpClass(); }

void CKAVULCPPDUICurrentValueFixAttribute::cleanUpClass() noexcept {
    mFixValueKeywordArrayP = nullptr;
    mConditionOptionsP = nullptr;
    mConditionChoicesP = nullptr;
}

// setupAttributeData - exactly two "|" fields: conditions, the keywords to hold.
OSStatus CKAVULCPPDUICurrentValueFixAttribute::setupAttributeData() {
    CFStringRef value = valueString();
    CFRange fields[kFieldCount];
    rule_fields::ConditionList conditions;
    OSStatus status =
        rule_fields::conditionFields(*this, value, rule_fields::wholeRange(value), kFieldCount, fields, &conditions);
    if (status != kNoErr) return status;

    cf::Ref<CFMutableArrayRef> keywords;
    status = keywordsFromString(value, fields[kKeywordListField], &keywords);
    if (status != kNoErr) return status;

    mConditionOptionsP = std::move(conditions.options);
    mConditionChoicesP = std::move(conditions.choices);
    mFixValueKeywordArrayP = std::move(keywords);
    return kNoErr;
}
