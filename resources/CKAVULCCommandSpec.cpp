// CKAVULCCommandSpec.cpp - loading the optional CommandSpec.xml and its sections.
#include "resources/CKAVULCCommandSpec.hpp"

#include "resources/CKAVULCPrinterInfoModelFolder.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

namespace {
// Fills this object from the model folder and then cuts its root dictionary into sections, each
// handed out in a new parameter object. loadCommandSpec must run before commandSpecSettingForKey,
// which reads whatever root the object holds at that moment. The resource name carries no
// extension; the type is passed separately.
constexpr char kCommandSpecResource[] = "CommandSpec";
}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCCommandSpec)

OSStatus CKAVULCCommandSpec::loadCommandSpec(CFStringRef bundleName, CFStringRef driverBasePath) {
    return model_folder::loadModelFolderResource(*this, bundleName, driverBasePath,
                                                 table_value::text(kCommandSpecResource),
                                                 table_value::text(model_folder::kXMLType), false);
}

cf::Ref<CKAVULCCommandSpecParameter*> CKAVULCCommandSpec::commandSpecSettingForKey(CFStringRef key) const {
    return sectionParameterForKey<CKAVULCCommandSpecParameter>(CommandSpecData(), key);
}
