// CKAVULCPPDHelpTagAttributeManager.cpp - help-tag lookups by option and choice.
#include "rules/CKAVULCPPDHelpTagAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"
#include "rules/CKAVULCPPDConditionValueFields.hpp"

// Finds help tags by the spec they were loaded under. Both option lookups end in
// helpTagAttributeFromHelpTagKeyword, which queries the base manager and casts the result to the
// help-tag class. The attributes themselves come from initWithPPDFileType, which passes the
// attribute name and class to the base loader.
CF_DEFINE_TYPE_ID(CKAVULCPPDHelpTagAttributeManager)

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDHelpTagAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDHelpTagAttribute>();
}

cf::Ref<CKAVULCPPDHelpTagAttributeManager*> CKAVULCPPDHelpTagAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNHelpTag);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDHelpTagAttributeManager>(source, name.get(),
                                                                                            attributeClass());
}

CKAVULCPPDHelpTagAttributeManager::CKAVULCPPDHelpTagAttributeManager() : CKAVULCPPDAttributeManager(typeID()) {}

CKAVULCPPDHelpTagAttributeManager::~CKAVULCPPDHelpTagAttributeManager() = default;

CKAVULCPPDHelpTagAttribute* CKAVULCPPDHelpTagAttributeManager::helpTagAttributeFromOptionKeyword(
    CFStringRef keyword) const {
    return helpTagAttributeFromHelpTagKeyword(keyword);
}

CKAVULCPPDHelpTagAttribute* CKAVULCPPDHelpTagAttributeManager::helpTagAttributeFromOptionKeyword(
    CFStringRef keyword, CFStringRef choice) const {
    // The pair has to be spelled as in the spec, option then choice, or the lookup misses. The key
    // is needed only during the call.
    auto key = rule_fields::joinedKey(keyword, choice);
    return helpTagAttributeFromHelpTagKeyword(key.get());
}

CKAVULCPPDHelpTagAttribute* CKAVULCPPDHelpTagAttributeManager::helpTagAttributeFromHelpTagKeyword(
    CFStringRef helpTagKeyword) const {
    // Also covers a joined key that could not be made, since the two-argument lookup passes its
    // result on unchecked.
    if (!helpTagKeyword) return nullptr;
    return cf::as<CKAVULCPPDHelpTagAttribute*>(ppdAttributeForKeyword(helpTagKeyword));
}
