// CKAVULCPPDLinkValueAttribute.cpp - parse of a linked-value rule.
#include "rules/CKAVULCPPDLinkValueAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace {

enum Field { kFromPairField, kConditionField, kLinkToField, kFieldCount };

}  // namespace

CFTypeID CKAVULCPPDLinkValueAttribute::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDLinkValueAttribute");
    return id;
}

CKAVULCPPDLinkValueAttribute::CKAVULCPPDLinkValueAttribute() : CKAVULCPPDAttribute(typeID()) { initializeClass(); }

CKAVULCPPDLinkValueAttribute::~CKAVULCPPDLinkValueAttribute() { cleanUpClass(); }

void CKAVULCPPDLinkValueAttribute::initializeClass() { cleanUpClass(); }

void CKAVULCPPDLinkValueAttribute::cleanUpClass() {
    mLinkConditionOptionsP = nullptr;
    mLinkConditionChoicesP = nullptr;
    mLinkFromKeywordP = nullptr;
    mLinkFromChoiceP = nullptr;
    mLinkToKeywordsP = nullptr;
    mLinkToChoicesP = nullptr;
    mAttributeKeywordP = nullptr;
}

// setupAttributeData - exactly three "|" fields: from-pair, conditions, link-to list.
OSStatus CKAVULCPPDLinkValueAttribute::setupAttributeData() {
    CFStringRef value = valueString();
    CFRange fields[kFieldCount];
    OSStatus status = rule_fields::exactBarFields(*this, value, rule_fields::wholeRange(value), kFieldCount, fields);
    if (status != kNoErr) return status;

    cf::Ref<CFStringRef> fromKeyword;
    cf::Ref<CFStringRef> fromChoice;
    status = separateKeywordAndChoiceFromString(value, fields[kFromPairField], &fromKeyword, &fromChoice);
    if (status != kNoErr) return status;
    // A from-pair that is empty or starts with a space names no option: the
    // rule could never be looked up, so the value is taken as malformed.
    if (!fromKeyword) return kParamErr;

    cf::Ref<CFMutableArrayRef> conditionOptions;
    cf::Ref<CFMutableArrayRef> conditionChoices;
    status = separatekeywordsAndChoicesFromString(value, fields[kConditionField], &conditionOptions, &conditionChoices);
    if (status != kNoErr) return status;

    cf::Ref<CFMutableArrayRef> linkToKeywords;
    cf::Ref<CFMutableArrayRef> linkToChoices;
    status = separatekeywordsAndChoicesFromString(value, fields[kLinkToField], &linkToKeywords, &linkToChoices);
    if (status != kNoErr) return status;

    auto key = rule_fields::joinedKey(fromKeyword.get(), fromChoice.get());
    if (!key) return kParamErr;

    mLinkConditionOptionsP = std::move(conditionOptions);
    mLinkConditionChoicesP = std::move(conditionChoices);
    mLinkFromKeywordP = std::move(fromKeyword);
    mLinkFromChoiceP = std::move(fromChoice);
    mLinkToKeywordsP = std::move(linkToKeywords);
    mLinkToChoicesP = std::move(linkToChoices);
    mAttributeKeywordP = std::move(key);
    return kNoErr;
}

CFStringRef CKAVULCPPDLinkValueAttribute::linkToKeywordAtIndex(std::int32_t index) const {
    return cf::at<CFStringRef>(mLinkToKeywordsP.get(), index);
}

CFStringRef CKAVULCPPDLinkValueAttribute::linkToChoiceAtIndex(std::int32_t index) const {
    return cf::at<CFStringRef>(mLinkToChoicesP.get(), index);
}

bool CKAVULCPPDLinkValueAttribute::isLinkToPresetAtIndex(std::int32_t index) const {
    CFStringRef choice = linkToChoiceAtIndex(index);
    return choice && CFStringGetLength(choice) == 0;
}
