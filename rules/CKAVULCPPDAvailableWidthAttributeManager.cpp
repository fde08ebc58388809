// CKAVULCPPDAvailableWidthAttributeManager.cpp - the two width managers.
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

CFTypeID CKAVULCPPDAvailableWidthAttributeManager::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDAvailableWidthAttributeManager");
    return id;
}

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDAvailableWidthAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDAvailableWidthAttribute>();
}

cf::Ref<CKAVULCPPDAvailableWidthAttributeManager*> CKAVULCPPDAvailableWidthAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNAvailableWidth);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDAvailableWidthAttributeManager>(
        source, name.get(), attributeClass());
}

CKAVULCPPDAvailableWidthAttributeManager::CKAVULCPPDAvailableWidthAttributeManager()
    : CKAVULCPPDAvailableWidthAttributeManager(typeID()) {}

CKAVULCPPDAvailableWidthAttributeManager::CKAVULCPPDAvailableWidthAttributeManager(CFTypeID kindTypeID)
    : CKAVULCPPDAttributeManager(kindTypeID) {}

CKAVULCPPDAvailableWidthAttributeManager::~CKAVULCPPDAvailableWidthAttributeManager() = default;

bool CKAVULCPPDAvailableWidthAttributeManager::isAvailableWidth(double width, double expandMarginSize) const {
    for (CFTypeRef item : cf::items(ppdAttributes())) {
        auto range = cf::as<CKAVULCPPDAvailableWidthAttribute*>(item);
        if (range && range->isAvailableWidth(width, expandMarginSize)) return true;
    }
    return false;
}

CFTypeID CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager");
    return id;
}

cf::Ref<CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager*>
CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::initWithPPDFileType(CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNLFPCutAvailableWidth);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager>(
        source, name.get(), attributeClass());
}

CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager()
    : CKAVULCPPDAvailableWidthAttributeManager(typeID()) {}

CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::~CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager() =
    default;
