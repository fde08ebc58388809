// CKAVULCPrinterInfoParameter.cpp - typed reads of one printer information
// section.
#include "resources/CKAVULCPrinterInfoParameter.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

// Answers typed questions about one section dictionary. The accessors look their key up in
// sectionDictionary() and let table_value turn what is stored into a number, except the clip-print
// attribute, which is handed out unconverted. The section has to be set beforehand; without it the
// accessors fall back to their defaults.
CF_DEFINE_TYPE_ID(CKAVULCPrinterInfoParameter)

OSStatus CKAVULCPrinterInfoParameter::resValueForKeyword(CFStringRef keyword, double& res) const {
    const auto value = table_value::doubleValue(cf::get<CFTypeRef>(sectionDictionary(), keyword));
    if (!value) return kParamErr;
    res = *value;
    return kNoErr;
}

double CKAVULCPrinterInfoParameter::baseResolution() const {
    double resolution = kDefaultBaseResolution;  // left as it is when the key cannot be had
    resValueForKeyword(table_value::text(printer_info_key::kBaseResolution), resolution);
    return resolution;
}

cf::Ref<CFTypeRef> CKAVULCPrinterInfoParameter::cdClipPrintAttribute() const {
    return cf::retain(cf::get<CFTypeRef>(sectionDictionary(), printer_info_key::kCDClipPrintAttribute));
}

std::uint64_t CKAVULCPrinterInfoParameter::unsignedValueForKey(const char* key) const {
    const auto value = table_value::integerValue(cf::get<CFTypeRef>(sectionDictionary(), key));
    // The signed reading is reinterpreted, not clamped: a stored -1 comes out as
    // 18446744073709551615, and a number 2.7 as 2.
    return value ? static_cast<std::uint64_t>(*value) : 0;
}

std::uint64_t CKAVULCPrinterInfoParameter::commandType() const {
    return unsignedValueForKey(printer_info_key::kCommandType);
}

std::uint64_t CKAVULCPrinterInfoParameter::saveRollPaperType() const {
    return unsignedValueForKey(printer_info_key::kSaveRollPaperType);
}
