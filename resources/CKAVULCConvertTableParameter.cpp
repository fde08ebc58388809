// CKAVULCConvertTableParameter.cpp - one conversion-table section.
#include "resources/CKAVULCConvertTableParameter.hpp"


// The entry is fetched untyped and type-checked afterwards, so a missing entry and a wrong type
// both come out as null.
CFArrayRef convertTableOfSection(CFDictionaryRef section) noexcept {
    return cf::as<CFArrayRef>(cf::get<CFTypeRef>(section, convert_table_key::kConvertTable));
}

CF_DEFINE_TYPE_ID(CKAVULCConvertTableParameter)
