// CKAVULCPPDPresetKeywordOrderAttributeManager.cpp - preset keyword orders.
#include "rules/CKAVULCPPDPresetKeywordOrderAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

CFTypeID CKAVULCPPDPresetKeywordOrderAttributeManager::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDPresetKeywordOrderAttributeManager");
    return id;
}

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
