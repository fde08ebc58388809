// CKAVULCPPDAvailableWidthAttributeManager.cpp - the two width managers.
#include "rules/CKAVULCPPDAvailableWidthAttributeManager.hpp"

#include "rules/CKAVULCAttributeNames.hpp"

// Answers whether a width fits at least one of the width ranges loaded from an attribute source.
// Both managers leave loading and storage to the base class and differ only in the attribute name
// they ask for and in their type ID. The cut-paper manager inherits the query, so the same scan
// runs over its own list of ranges.
CF_DEFINE_TYPE_ID(CKAVULCPPDAvailableWidthAttributeManager)

CKAVULCPPDAttributeManager::AttributeClass CKAVULCPPDAvailableWidthAttributeManager::attributeClass() {
    return CKAVULCPPDAttribute::classOf<CKAVULCPPDAvailableWidthAttribute>();
}

cf::Ref<CKAVULCPPDAvailableWidthAttributeManager*> CKAVULCPPDAvailableWidthAttributeManager::initWithPPDFileType(
    CKAVULCPPDAttributeSource* source) {
    // The local reference owns the string for the whole call below, which only borrows it through
    // get().
    auto name = cf::string(attribute_names::kQARNAvailableWidth);
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDAvailableWidthAttributeManager>(
        source, name.get(), attributeClass());
}

CKAVULCPPDAvailableWidthAttributeManager::CKAVULCPPDAvailableWidthAttributeManager()
    : CKAVULCPPDAvailableWidthAttributeManager(typeID()) {}

// Lets the subclass hand its own type ID down to the base, so the object carries the ID of its
// real kind.
CKAVULCPPDAvailableWidthAttributeManager::CKAVULCPPDAvailableWidthAttributeManager(CFTypeID kindTypeID)
    : CKAVULCPPDAttributeManager(kindTypeID) {}

CKAVULCPPDAvailableWidthAttributeManager::~CKAVULCPPDAvailableWidthAttributeManager() = default;

bool CKAVULCPPDAvailableWidthAttributeManager::isAvailableWidth(double width, double expandMarginSize) const {
    for (CFTypeRef item : cf::items(ppdAttributes())) {
        // Ranges are alternatives, so one match is enough. An item of another class casts to null
        // and is skipped.
        auto range = cf::as<CKAVULCPPDAvailableWidthAttribute*>(item);
        if (range && range->isAvailableWidth(width, expandMarginSize)) return true;
    }
    return false;
}

CF_DEFINE_TYPE_ID(CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager)

cf::Ref<CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager*>
CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::initWithPPDFileType(CKAVULCPPDAttributeSource* source) {
    auto name = cf::string(attribute_names::kQARNLFPCutAvailableWidth);
    // attributeClass() is the inherited one: the items must be of that class, or the cast in
    // isAvailableWidth would skip them.
    return CKAVULCPPDAttributeManager::initWithPPDFileType<CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager>(
        source, name.get(), attributeClass());
}

CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager()
    : CKAVULCPPDAvailableWidthAttributeManager(typeID()) {}

CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager::~CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager() =
    default;
