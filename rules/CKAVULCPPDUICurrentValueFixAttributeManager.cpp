// CKAVULCPPDUICurrentValueFixAttributeManager.cpp - current-value fixes.
#include "rules/CKAVULCPPDUICurrentValueFixAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

// Loads the current-value fix rules of one source: the factory hands the attribute name and the
// rule class to the shared loader and returns the manager it makes. The class adds no look-up,
// only access to the whole list.
CF_DEFINE_TYPE_ID(CKAVULCPPDUICurrentValueFixAttributeManager)

CKAVULCPPDUICurrentValueFixAttributeManager::CKAVULCPPDUICurrentValueFixAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

cf::Ref<CKAVULCPPDUICurrentValueFixAttributeManager*> CKAVULCPPDUICurrentValueFixAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNUICurrentValueFix);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDUICurrentValueFixAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDUICurrentValueFixAttribute>());
}
