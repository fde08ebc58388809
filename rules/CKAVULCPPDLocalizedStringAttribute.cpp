// CKAVULCPPDLocalizedStringAttribute.cpp - the localized-string kind.
#include "rules/CKAVULCPPDLocalizedStringAttribute.hpp"

CFTypeID CKAVULCPPDLocalizedStringAttribute::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDLocalizedStringAttribute");
    return id;
}

CKAVULCPPDLocalizedStringAttribute::CKAVULCPPDLocalizedStringAttribute() : CKAVULCPPDAttribute(typeID()) {}

CKAVULCPPDLocalizedStringAttribute::~CKAVULCPPDLocalizedStringAttribute() = default;
