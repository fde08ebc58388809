// CKAVULCPPDLocalizedStringAttribute.cpp - the localized-string kind.
#include "rules/CKAVULCPPDLocalizedStringAttribute.hpp"

// Defines just the type id, constructor and destructor; the inline accessors read the text and
// value the base holds.
CF_DEFINE_TYPE_ID(CKAVULCPPDLocalizedStringAttribute)

CKAVULCPPDLocalizedStringAttribute::CKAVULCPPDLocalizedStringAttribute() : CKAVULCPPDAttribute(typeID()) {}

CKAVULCPPDLocalizedStringAttribute::~CKAVULCPPDLocalizedStringAttribute() = default;
