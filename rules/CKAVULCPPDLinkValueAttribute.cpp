// CKAVULCPPDLinkValueAttribute.cpp - parse of a linked-value rule.
#include "rules/CKAVULCPPDLinkValueAttribute.hpp"

#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace {

// The enumerators index the "|" fields in the order the value writes them, and kFieldCount, here
// 3, is both the array size and the number of fields demanded. A new field belongs before
// kFieldCount.
enum Field { kFromPairField, kConditionField, kLinkToField, kFieldCount };

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDLinkValueAttribute)

CKAVULCPPDLinkValueAttribute::CKAVULCPPDLinkValueAttribute() : CKAVULCPPDAttribute(typeID()) { initializeClass(); }

CKAVULCPPDLinkValueAttribute::~CKAVULCPPDLinkValueAttribute() { cleanUpClass(); }

// The initial state is the cleared one: all seven refs are none until a parse succeeds.
void CKAVULCPPDLinkValueAttribute::initializeClass() noexcept { cleanUpClass(); }

void CKAVULCPPDLinkValueAttribute::cleanUpClass() noexcept {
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
    // The ranges filled in here refer to value itself, so the later calls must be given that same
    // string along with them. Two or four fields are refused.
    OSStatus status = rule_fields::exactBarFields(*this, value, rule_fields::wholeRange(value), kFieldCount, fields);
    if (status != kNoErr) return status;

    cf::Ref<CFStringRef> fromKeyword;
    cf::Ref<CFStringRef> fromChoice;
    // The results go into locals from here on, so an error in a later field cannot leave a
    // half-updated rule.
    status = rule_fields::namedPair(*this, value, fields[kFromPairField], &fromKeyword, &fromChoice);
    if (status != kNoErr) return status;

    rule_fields::ConditionList conditions;
    status =
        separatekeywordsAndChoicesFromString(value, fields[kConditionField], &conditions.options, &conditions.choices);
    if (status != kNoErr) return status;

    // The link-to list has the condition list's syntax; an item without a
    // choice names a preset.
    rule_fields::ConditionList linkTo;
    status = separatekeywordsAndChoicesFromString(value, fields[kLinkToField], &linkTo.options, &linkTo.choices);
    if (status != kNoErr) return status;

    // Joined before the moves below, which empty fromKeyword and fromChoice, and while failing can
    // still leave the object unchanged.
    auto key = rule_fields::joinedKey(fromKeyword.get(), fromChoice.get());
    if (!key) return kParamErr;

    // Nothing from here on can fail, so the conditions, the from-pair, the link-to lists and the
    // key always come from the same value.
    mLinkConditionOptionsP = std::move(conditions.options);
    mLinkConditionChoicesP = std::move(conditions.choices);
    mLinkFromKeywordP = std::move(fromKeyword);
    mLinkFromChoiceP = std::move(fromChoice);
    mLinkToKeywordsP = std::move(linkTo.options);
    mLinkToChoicesP = std::move(linkTo.choices);
    mAttributeKeywordP = std::move(key);
    return kNoErr;
}

CFStringRef CKAVULCPPDLinkValueAttribute::linkToKeywordAtIndex(std::int32_t index) const {
    // Keywords and choices are parallel lists: the same index has to be used here and in
    // linkToChoiceAtIndex to get the two halves of one item.
    return cf::at<CFStringRef>(mLinkToKeywordsP.get(), index);
}

CFStringRef CKAVULCPPDLinkValueAttribute::linkToChoiceAtIndex(std::int32_t index) const {
    return cf::at<CFStringRef>(mLinkToChoicesP.get(), index);
}

bool CKAVULCPPDLinkValueAttribute::isLinkToPresetAtIndex(std::int32_t index) const {
    CFStringRef choice = linkToChoiceAtIndex(index);
    // An empty choice marks a preset, while a missing one gives false, so an index without a
    // choice is not taken for a preset.
    return choice && CFStringGetLength(choice) == 0;
}
