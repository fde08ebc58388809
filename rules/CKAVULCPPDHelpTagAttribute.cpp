// CKAVULCPPDHelpTagAttribute.cpp - the help-tag kind.
#include "rules/CKAVULCPPDHelpTagAttribute.hpp"

// Registers the help-tag type, whose constructor hands its type ID to the attribute base.
CF_DEFINE_TYPE_ID(CKAVULCPPDHelpTagAttribute)

CKAVULCPPDHelpTagAttribute::CKAVULCPPDHelpTagAttribute() : CKAVULCPPDAttribute(typeID()) {}

CKAVULCPPDHelpTagAttribute::~CKAVULCPPDHelpTagAttribute() = default;
