// CKAVULCConvertTable.cpp - loading the optional ConvertTable.xml and its sections.
#include "resources/CKAVULCConvertTable.hpp"

#include "resources/CKAVULCPrinterInfoModelFolder.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace {
// Works in two steps: loadConvertTable reads the XML resource of the model folder into this
// object, and convertTableSettingForKey wraps one section of the loaded root in a parameter
// object. The look-up does not load anything itself, so the load has to come first.
constexpr char kConvertTableResource[] = "ConvertTable";
}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCConvertTable)

OSStatus CKAVULCConvertTable::loadConvertTable(CFStringRef bundleName, CFStringRef driverBasePath) {
    return model_folder::loadModelFolderResource(*this, bundleName, driverBasePath,
                                                 table_value::text(kConvertTableResource),
                                                 table_value::text(model_folder::kXMLType), false);
}

cf::Ref<CKAVULCConvertTableParameter*> CKAVULCConvertTable::convertTableSettingForKey(CFStringRef key) const {
    return sectionParameterForKey<CKAVULCConvertTableParameter>(convertTableData(), key);
}
