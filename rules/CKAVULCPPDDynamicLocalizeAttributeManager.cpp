// CKAVULCPPDDynamicLocalizeAttributeManager.cpp - dynamic captions by option.
#include "rules/CKAVULCPPDDynamicLocalizeAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

// Loads the dynamic captions of a source and finds them by option, or by option and choice.
// initWithPPDFileType gives the base class the rule name and the attribute class to build, and the
// base does the loading and the storage. Each attribute reports its full spec as its keyword, so
// both lookups are the same base search with a different key: the bare option, or option and
// choice joined.
CF_DEFINE_TYPE_ID(CKAVULCPPDDynamicLocalizeAttributeManager)

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDDynamicLocalizeAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDDynamicLocalizeAttribute>();
}

cf::Ref<CKAVULCPPDDynamicLocalizeAttributeManager*> CKAVULCPPDDynamicLocalizeAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNDynamicLocalize);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDDynamicLocalizeAttributeManager>(
        source, name.get(), attributeClass());
}

CKAVULCPPDDynamicLocalizeAttributeManager::CKAVULCPPDDynamicLocalizeAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

CKAVULCPPDDynamicLocalizeAttributeManager::~CKAVULCPPDDynamicLocalizeAttributeManager() = default;

CKAVULCPPDDynamicLocalizeAttribute* CKAVULCPPDDynamicLocalizeAttributeManager::dynamicLocalizeAttributeFromOptionKeyword(
    CFStringRef keyword) const {
    if (!keyword) return nullptr;
    return cf::as<CKAVULCPPDDynamicLocalizeAttribute*>(ppdAttributeForKeyword(keyword));
}

// The pair is looked up under its joined spec, so Duplex and None are sought as "Duplex,None".
CKAVULCPPDDynamicLocalizeAttribute* CKAVULCPPDDynamicLocalizeAttributeManager::dynamicLocalizeAttributeFromOptionKeyword(
    CFStringRef keyword, CFStringRef choice) const {
    auto key = rule_fields::joinedKey(keyword, choice);
    return cf::as<CKAVULCPPDDynamicLocalizeAttribute*>(ppdAttributeForKeyword(key.get()));
}
