// CKAVULCConvertTableParameter.cpp - one conversion-table section.
#include "resources/CKAVULCConvertTableParameter.hpp"


CFArrayRef convertTableOfSection(CFDictionaryRef section) noexcept {
    return cf::as<CFArrayRef>(cf::get<CFTypeRef>(section, convert_table_key::kConvertTable));
}

CFTypeID CKAVULCConvertTableParameter::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCConvertTableParameter");
    return id;
}
