// CKAVULCBoolean.cpp - the boxed boolean.
#include "resources/CKAVULCBoolean.hpp"

// Boxes one byte: the constructor first clears the field through initializeClass and then stores
// the value, an order that must stay or every box would read 0.
CF_DEFINE_TYPE_ID(CKAVULCBoolean)

CKAVULCBoolean::CKAVULCBoolean(Boolean value) : cf::Object(typeID()) {
    initializeClass();
    mBooleanValue = value;
}

CKAVULCBoolean::~CKAVULCBoolean() = default;

void CKAVULCBoolean::initializeClass() noexcept { mBooleanValue = 0; }

cf::Ref<CKAVULCBoolean*> CKAVULCBoolean::booleanWithBool(Boolean value) { return cf::make<CKAVULCBoolean>(value); }
