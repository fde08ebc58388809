// CKAVULCPPDLinkValueAttributeManager.cpp - linked-value rules by trigger.
#include "rules/CKAVULCPPDLinkValueAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

namespace {

// Loads the link rules through the base manager and finds those that apply to one keyword and
// choice. A lookup builds two keys with joinedKey, one with the choice and one without, reads what
// the base holds under each, and copies the rules into a new array owned by the caller. The
// copying helper passes over a result that is not an array, so such a key adds nothing.
void appendList(CFMutableArrayRef result, CFTypeRef list) {
    auto* rules = cf::as<CFArrayRef>(list);
    if (rules) CFArrayAppendArray(result, rules, CFRangeMake(0, CFArrayGetCount(rules)));
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPPDLinkValueAttributeManager)

CKAVULCPPDLinkValueAttributeManager::CKAVULCPPDLinkValueAttributeManager() : CKAVULCPPDAttributeManager(typeID()) {}

cf::Ref<CKAVULCPPDLinkValueAttributeManager*> CKAVULCPPDLinkValueAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNLinkValue);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDLinkValueAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDLinkValueAttribute>());
}

// ppdLinkValuesToKeyword - with an empty choice both keys are "keyword,",
// and that key's rules are listed once: a rule applied twice would run its
// links and presets twice.
cf::Ref<CFMutableArrayRef> CKAVULCPPDLinkValueAttributeManager::ppdLinkValuesToKeyword(CFStringRef keyword,
                                                                                       CFStringRef choice) const {
    auto result = cf::mutableArray();
    if (!result) return nullptr;
    auto exactKey = rule_fields::joinedKey(keyword, choice);
    auto anyChoiceKey = rule_fields::joinedKey(keyword, nullptr);
    // A key that cannot be made gives none, not a partial list; an empty array means that no rule
    // matched.
    if (!exactKey || !anyChoiceKey) return nullptr;
    // This order is the contract of the result: rules for the exact choice stand before those for
    // any choice.
    appendList(result.get(), ppdAttributeForKeyword(exactKey.get()));
    if (!cf::equal(exactKey.get(), anyChoiceKey.get()))
        appendList(result.get(), ppdAttributeForKeyword(anyChoiceKey.get()));
    return result;
}
