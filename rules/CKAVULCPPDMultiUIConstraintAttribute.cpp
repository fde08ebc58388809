// CKAVULCPPDMultiUIConstraintAttribute.cpp - parse and skip test of a
// multi-option UI constraint.
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

#include <string_view>

namespace {

enum Field { kConditionField, kConstrainedPairField, kFieldCount };

constexpr std::u16string_view kPaperSourceKeyword = u"QARN_PSrc";
constexpr std::u16string_view kPageSizeKeyword = u"PageSize";
constexpr std::u16string_view kCustomPageSizeChoice = u"Custom";

}  // namespace

CFTypeID CKAVULCPPDMultiUIConstraintAttribute::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDMultiUIConstraintAttribute");
    return id;
}

CKAVULCPPDMultiUIConstraintAttribute::CKAVULCPPDMultiUIConstraintAttribute() : CKAVULCPPDAttribute(typeID()) {
    initializeClass();
}

CKAVULCPPDMultiUIConstraintAttribute::~CKAVULCPPDMultiUIConstraintAttribute() { cleanUpClass(); }

void CKAVULCPPDMultiUIConstraintAttribute::initializeClass() { cleanUpClass(); }

void CKAVULCPPDMultiUIConstraintAttribute::cleanUpClass() {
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
    if (cf::count(mConditionOptionsP.get()) == 0) return false;
    if (!cf::equal(mConstraintKeywordP.get(), kPaperSourceKeyword)) return false;
    if (!cf::equal(cf::at<CFStringRef>(mConditionOptionsP.get(), 0), kPageSizeKeyword)) return false;
    return !cf::equal(cf::at<CFStringRef>(mConditionChoicesP.get(), 0), kCustomPageSizeChoice);
}
