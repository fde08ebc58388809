// CKAVULCPPDUICurrentValueFixAttribute.cpp - parse of a current-value fix.
#include "rules/CKAVULCPPDUICurrentValueFixAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace {

// Parses a rule's value into three lists: the options and the choices of its conditions, and the
// keywords whose values are held. The shared condition parser hands back the conditions and the
// field ranges, and setupAttributeData then reads the keyword list from its own range. The
// enumerators are field positions, so they must keep the order of the text, with kFieldCount last
// so that it equals 2.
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
    rule_fields::ConditionValue<kFieldCount> parsed;
    OSStatus status = rule_fields::conditionValue(*this, &parsed);
    if (status != kNoErr) return status;

    cf::Ref<CFMutableArrayRef> keywords;
    status = keywordsFromString(parsed.value, parsed.fields[kKeywordListField], &keywords);
    if (status != kNoErr) return status;

    // The members are filled only after both parses succeed, so a failing value never leaves
    // conditions stored without their keywords.
    mConditionOptionsP = std::move(parsed.conditions.options);
    mConditionChoicesP = std::move(parsed.conditions.choices);
    mFixValueKeywordArrayP = std::move(keywords);
    return kNoErr;
}
