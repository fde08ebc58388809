// CKAVULCPPDConstrainedValueAttributeManager.cpp - constrained values by option.
#include "rules/CKAVULCPPDConstrainedValueAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

CF_DEFINE_TYPE_ID(CKAVULCPPDConstrainedValueAttributeManager)

CKAVULCPPDConstrainedValueAttributeManager::CKAVULCPPDConstrainedValueAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

cf::Ref<CKAVULCPPDConstrainedValueAttributeManager*> CKAVULCPPDConstrainedValueAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNConstrainedValue);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDConstrainedValueAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDConstrainedValueAttribute>());
}

CFArrayRef CKAVULCPPDConstrainedValueAttributeManager::ppdConstrainedValuesToKeyword(CFStringRef keyword) const {
    auto* list = cf::as<CFArrayRef>(ppdAttributeForKeyword(keyword));
    // A key whose run-time rules were all removed keeps an empty list; it
    // holds no rule.
    return cf::count(list) != 0 ? list : nullptr;
}
