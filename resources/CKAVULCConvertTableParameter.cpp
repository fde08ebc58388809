// CKAVULCConvertTableParameter.cpp - one conversion-table section.
#include "resources/CKAVULCConvertTableParameter.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

CFArrayRef convertTableOfSection(CFDictionaryRef section) noexcept {
    return cf::as<CFArrayRef>(table_value::valueForKey(section, convert_table_key::kConvertTable));
}

CFTypeID CKAVULCConvertTableParameter::typeID() {
    static const CFTypeID id = cf::registerTypeID("CKAVULCConvertTableParameter");
    return id;
}
