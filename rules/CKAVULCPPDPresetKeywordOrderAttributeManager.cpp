// CKAVULCPPDPresetKeywordOrderAttributeManager.cpp - preset keyword orders.
#include "rules/CKAVULCPPDPresetKeywordOrderAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

// Loads the keyword orders of a source through the shared attribute manager and finds one by
// preset name. An order reports its spec, the preset name, as its attribute keyword, so the name
// can be handed straight to the base look-up. The preset manager holds one of these and consults
// it before it completes a variant's key.
CF_DEFINE_TYPE_ID(CKAVULCPPDPresetKeywordOrderAttributeManager)

CKAVULCPPDPresetKeywordOrderAttributeManager::CKAVULCPPDPresetKeywordOrderAttributeManager()
    : CKAVULCPPDAttributeManager(typeID()) {}

cf::Ref<CKAVULCPPDPresetKeywordOrderAttributeManager*>
CKAVULCPPDPresetKeywordOrderAttributeManager::initWithPPDFileType(CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNPresetKeywordOrder);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDPresetKeywordOrderAttributeManager>(
        source, name.get(), CKAVULCPPDAttribute::classOf<CKAVULCPPDPresetKeywordOrderAttribute>());
}

CKAVULCPPDPresetKeywordOrderAttribute*
CKAVULCPPDPresetKeywordOrderAttributeManager::presetKeywordOrderAttributeToPresetKeyword(
    CFStringRef presetKeyword) const {
    return cf::as<CKAVULCPPDPresetKeywordOrderAttribute*>(ppdAttributeForKeyword(presetKeyword));
}
