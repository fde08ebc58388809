// CKAVULCPPDConstrainedValueAttribute.cpp - parse of a constrained-value rule.
#include "rules/CKAVULCPPDConstrainedValueAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace {

enum Field { kConditionField, kConstrainedPairField, kLinkValueField, kFieldCount };

}  // namespace

CFTypeID CKAVULCPPDConstrainedValueAttribute::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDConstrainedValueAttribute");
    return id;
}

CKAVULCPPDConstrainedValueAttribute::CKAVULCPPDConstrainedValueAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDConstrainedValueAttribute::~CKAVULCPPDConstrainedValueAttribute() { cleanUpClass(); }

void CKAVULCPPDConstrainedValueAttribute::initializeClass() { cleanUpClass(); }

void CKAVULCPPDConstrainedValueAttribute::cleanUpClass() {
    mConditionOptionsP = nullptr;
    mConditionChoicesP = nullptr;
    mConstrainedValueKeywordP = nullptr;
    mConstrainedValueChoiceP = nullptr;
    mConstrainedLinkValueDictionaryP = nullptr;
}

// setupAttributeData - exactly three "|" fields: conditions, the constrained
// pair, the link values.
OSStatus CKAVULCPPDConstrainedValueAttribute::setupAttributeData() {
    CFStringRef value = valueString();
    CFRange fields[kFieldCount];
    OSStatus status = rule_fields::exactBarFields(*this, value, rule_fields::wholeRange(value), kFieldCount, fields);
    if (status != kNoErr) return status;

    cf::Ref<CFMutableArrayRef> conditionOptions;
    cf::Ref<CFMutableArrayRef> conditionChoices;
    status = separatekeywordsAndChoicesFromString(value, fields[kConditionField], &conditionOptions, &conditionChoices);
    if (status != kNoErr) return status;

    cf::Ref<CFStringRef> keyword;
    cf::Ref<CFStringRef> choice;
    status = separateKeywordAndChoiceFromString(value, fields[kConstrainedPairField], &keyword, &choice);
    if (status != kNoErr) return status;
    // A constrained pair that is empty or starts with a space names no
    // option: nothing could look the rule up, so the value is malformed.
    if (!keyword) return kParamErr;

    cf::Ref<CFMutableDictionaryRef> linkValues;
    status = conditionDictionaryFromString(value, fields[kLinkValueField], &linkValues);
    if (status != kNoErr) return status;

    mConditionOptionsP = std::move(conditionOptions);
    mConditionChoicesP = std::move(conditionChoices);
    mConstrainedValueKeywordP = std::move(keyword);
    mConstrainedValueChoiceP = std::move(choice);
    mConstrainedLinkValueDictionaryP = std::move(linkValues);
    return kNoErr;
}
