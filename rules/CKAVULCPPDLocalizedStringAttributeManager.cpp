// CKAVULCPPDLocalizedStringAttributeManager.cpp - localized strings by key.
#include "rules/CKAVULCPPDLocalizedStringAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

// Loads the localized strings of one language and finds them by key. attributeNameForLanguage
// makes the name to load, initWithPPDFileType passes it to the base loader together with
// attributeClass, and later lookups go through the base's keyword map.
CF_DEFINE_TYPE_ID(CKAVULCPPDLocalizedStringAttributeManager)

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDLocalizedStringAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDLocalizedStringAttribute>();
}

cf::Ref<CFStringRef> CKAVULCPPDLocalizedStringAttributeManager::attributeNameForLanguage(CFStringRef language) {
    auto plain = cf::string(attribute_names::kQARNLocalizedString);
    // Only null selects the plain name. An empty language string is not null and would give a name
    // that starts with the dot.
    if (!language) return plain;
    auto name = cf::mutableString(cf::view(language));
    if (!name) return nullptr;
    CFStringAppend(name.get(), CFSTR("."));
    CFStringAppend(name.get(), plain.get());
    return name;
}

cf::Ref<CKAVULCPPDLocalizedStringAttributeManager*> CKAVULCPPDLocalizedStringAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source, CFStringRef language) {
    auto name = attributeNameForLanguage(language);
    if (!name) return nullptr;
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDLocalizedStringAttributeManager>(
        source, name.get(), attributeClass());
}

CKAVULCPPDLocalizedStringAttributeManager::CKAVULCPPDLocalizedStringAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

CKAVULCPPDLocalizedStringAttributeManager::~CKAVULCPPDLocalizedStringAttributeManager() = default;

CKAVULCPPDLocalizedStringAttribute* CKAVULCPPDLocalizedStringAttributeManager::ppdLocalizedStringAttributeFromLocalizeKey(
    CFStringRef localizeKey) const {
    if (!localizeKey) return nullptr;
    // This class does not override isArrayAttributeInfoValue, unlike the managers that list
    // several rules per key, so the value is read as one attribute and not as an array.
    return cf::as<CKAVULCPPDLocalizedStringAttribute*>(ppdAttributeForKeyword(localizeKey));
}
