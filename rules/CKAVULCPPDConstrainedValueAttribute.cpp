// CKAVULCPPDConstrainedValueAttribute.cpp - parse of a constrained-value rule.
#include "rules/CKAVULCPPDConstrainedValueAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace {

// Parses one rule value of three "|" fields into the conditions, the constrained option with its
// choice, and the link values. setupAttributeData gathers each part in locals, with the enum below
// naming the field positions, and moves them into the members once the last part has parsed. The
// accessors therefore return null until a parse succeeds, and the strings, arrays and dictionary
// they hand out stay owned by this object.
enum Field { kConditionField, kConstrainedPairField, kLinkValueField, kFieldCount };

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDConstrainedValueAttribute)

CKAVULCPPDConstrainedValueAttribute::CKAVULCPPDConstrainedValueAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDConstrainedValueAttribute::~CKAVULCPPDConstrainedValueAttribute() { cleanUpClass(); }

// A new object and a cleaned one have the same state, all members null, so one routine serves
// both.
void CKAVULCPPDConstrainedValueAttribute::initializeClass() noexcept { cleanUpClass(); }

void CKAVULCPPDConstrainedValueAttribute::cleanUpClass() noexcept {
    mConditionOptionsP = nullptr;
    mConditionChoicesP = nullptr;
    mConstrainedValueKeywordP = nullptr;
    mConstrainedValueChoiceP = nullptr;
    mConstrainedLinkValueDictionaryP = nullptr;
}

// setupAttributeData - exactly three "|" fields: conditions, the constrained
// pair, the link values.
OSStatus CKAVULCPPDConstrainedValueAttribute::setupAttributeData() {
    // kFieldCount follows the last position and so equals 3; a new position must go in before it,
    // which also raises the number of fields demanded.
    rule_fields::ConditionValue<kFieldCount> parsed;
    OSStatus status = rule_fields::conditionValue(*this, &parsed);
    if (status != kNoErr) return status;

    cf::Ref<CFStringRef> keyword;
    cf::Ref<CFStringRef> choice;
    // The condition field needs no call of its own here, as its options and choices already sit in
    // parsed.conditions.
    status = rule_fields::namedPair(*this, parsed.value, parsed.fields[kConstrainedPairField], &keyword, &choice);
    if (status != kNoErr) return status;

    cf::Ref<CFMutableDictionaryRef> linkValues;
    status = conditionDictionaryFromString(parsed.value, parsed.fields[kLinkValueField], &linkValues);
    if (status != kNoErr) return status;

    // Nothing below can fail, so an error return above leaves the members as they were rather than
    // half replaced.
    mConditionOptionsP = std::move(parsed.conditions.options);
    mConditionChoicesP = std::move(parsed.conditions.choices);
    mConstrainedValueKeywordP = std::move(keyword);
    mConstrainedValueChoiceP = std::move(choice);
    mConstrainedLinkValueDictionaryP = std::move(linkValues);
    return kNoErr;
}
