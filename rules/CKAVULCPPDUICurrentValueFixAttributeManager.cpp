// CKAVULCPPDUICurrentValueFixAttributeManager.cpp - current-value fixes.
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

CFTypeID CKAVULCPPDUICurrentValueFixAttributeManager::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDUICurrentValueFixAttributeManager");
    return id;
}

CKAVULCPPDUICurrentValueFixAttributeManager::CKAVULCPPDUICurrentValueFixAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

cf::Ref<CKAVULCPPDUICurrentValueFixAttributeManager*> CKAVULCPPDUICurrentValueFixAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNUICurrentValueFix);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDUICurrentValueFixAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDUICurrentValueFixAttribute>());
}
