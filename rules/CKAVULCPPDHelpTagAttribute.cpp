// CKAVULCPPDHelpTagAttribute.cpp - the help-tag kind.
#include "rules/CKAVULCPPDHelpTagAttribute.hpp"

CFTypeID CKAVULCPPDHelpTagAttribute::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCPPDHelpTagAttribute");
    return id;
}

CKAVULCPPDHelpTagAttribute::CKAVULCPPDHelpTagAttribute() : CKAVULCPPDAttribute(typeID()) {}

CKAVULCPPDHelpTagAttribute::~CKAVULCPPDHelpTagAttribute() = default;
