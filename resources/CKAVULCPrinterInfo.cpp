// CKAVULCPrinterInfo.cpp - loading the printer information and its sections.
#include "resources/CKAVULCPrinterInfo.hpp"

#include "resources/CKAVULCPrinterInfoModelFolder.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace {
// Loads a model's printer information by handing the table itself to the model-folder loader,
// which finds the XML resource and calls loadPreference on it. Sections are then wrapped one at a
// time from the loaded root.
constexpr char kPrinterInfoResource[] = "PrinterInfo";
}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCPrinterInfo)

OSStatus CKAVULCPrinterInfo::loadPrinterInfo(CFStringRef bundleName, CFStringRef driverBasePath) {
    // The final true makes a missing resource an error.
    return model_folder::loadModelFolderResource(*this, bundleName, driverBasePath,
                                                 table_value::text(kPrinterInfoResource),
                                                 table_value::text(model_folder::kXMLType), true);
}

cf::Ref<CKAVULCPrinterInfoParameter*> CKAVULCPrinterInfo::printerInfoDataSettingForKey(CFStringRef key) const {
    return sectionParameterForKey<CKAVULCPrinterInfoParameter>(printerInfoData(), key);
}
