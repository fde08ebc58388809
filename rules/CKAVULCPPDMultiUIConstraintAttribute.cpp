// CKAVULCPPDMultiUIConstraintAttribute.cpp - parse and skip test of a
// multi-option UI constraint.
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"

#include "rules/CKAVULCOptionKeywords.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

#include <string_view>

namespace {

// Parses a constraint into its condition lists and the one keyword and choice it forbids, and
// tells whether it can be dropped. setupAttributeData works in locals and moves all four results
// into the fields at the end, so an error leaves the fields unchanged. isSkip reads those fields
// and therefore has to be called after a successful parse.
enum Field { kConditionField, kConstrainedPairField, kFieldCount };

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDMultiUIConstraintAttribute)

CKAVULCPPDMultiUIConstraintAttribute::CKAVULCPPDMultiUIConstraintAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDMultiUIConstraintAttribute::~CKAVULCPPDMultiUIConstraintAttribute() { cleanUpClass(); }

void CKAVULCPPDMultiUIConstraintAttribute::initializeClass() noexcept { cleanUpClass(); }

void CKAVULCPPDMultiUIConstraintAttribute::cleanUpClass() noexcept {
    mConditionOptionsP = nullptr;
    mConditionChoicesP = nullptr;
    mConstraintKeywordP = nullptr;
    mConstraintChoiceP = nullptr;
}

// setupAttributeData - exactly two "|" fields: conditions, the constrained pair.
OSStatus CKAVULCPPDMultiUIConstraintAttribute::setupAttributeData() {
    rule_fields::ConditionValue<kFieldCount> parsed;
    OSStatus status = rule_fields::conditionValue(*this, &parsed);
    if (status != kNoErr) return status;

    cf::Ref<CFStringRef> keyword;
    cf::Ref<CFStringRef> choice;
    status = rule_fields::namedPair(*this, parsed.value, parsed.fields[kConstrainedPairField], &keyword, &choice);
    if (status != kNoErr) return status;

    mConditionOptionsP = std::move(parsed.conditions.options);
    mConditionChoicesP = std::move(parsed.conditions.choices);
    mConstraintKeywordP = std::move(keyword);
    mConstraintChoiceP = std::move(choice);
    return kNoErr;
}

// isSkip - only the first condition is examined.
bool CKAVULCPPDMultiUIConstraintAttribute::isSkip() const {
    // A constraint without conditions is kept, as the manager builds its force list from these.
    // The test also makes index 0 valid below.
    if (cf::count(mConditionOptionsP.get()) == 0) return false;
    if (!cf::equal(mConstraintKeywordP.get(), option_keywords::kQARN_PSrc)) return false;
    if (!cf::equal(cf::at<CFStringRef>(mConditionOptionsP.get(), 0), option_keywords::kPageSize)) return false;
    // A first condition of kPageSize with a standard size gives true, and with kCustom false. A
    // kPageSize condition in second place is not seen, so that constraint is kept.
    return !cf::equal(cf::at<CFStringRef>(mConditionChoicesP.get(), 0), option_keywords::kCustom);
}
