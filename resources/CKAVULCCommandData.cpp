// CKAVULCCommandData.cpp - loading the command data and the "RemoteMI" rule.
#include "resources/CKAVULCCommandData.hpp"

#include "resources/CKAVULCPrinterInfoModelFolder.hpp"
#include "resources/CKAVULCPrinterInfoTableValue.hpp"

CF_DEFINE_TYPE_ID(CKAVULCCommandData)

// loadCommandData - of several cmd files the first that the look-up lists
// wins: unlocalised ones first, each folder in name order.
OSStatus CKAVULCCommandData::loadCommandData(CFStringRef moduleName, CFStringRef driverBasePath) {
    return statusBoundary([&] {
        cf::Ref<CFStringRef> folder;
        raiseIfError(model_folder::folderPath(driverBasePath, model_folder::kCommandDataFolder, moduleName, folder));
        auto paths = pathsForResourcesOfType(table_value::text(model_folder::kCommandDataType), folder.get());
        CFStringRef first = cf::at<CFStringRef>(paths.get(), 0);
        if (!first) raiseStatus(kParamErr);
        raiseIfError(loadPreference(first));
    });
}

cf::Ref<CKAVULCCommandDataParameter*> CKAVULCCommandData::commandDataSettingForKey(CFStringRef key) const {
    CFDictionaryRef root = commandDataData();
    if (!root || !key) return {};
    CFDictionaryRef source = root;
    const bool remoteKey = cf::equal(key, table_value::text(command_data_key::kPaperSize)) ||
                           cf::equal(key, table_value::text(command_data_key::kMedia));
    if (remoteKey) {
        // A "RemoteMI" of another kind holds no sections: the top level is
        // still not consulted.
        if (CFTypeRef remote = cf::get<CFTypeRef>(root, command_data_key::kRemoteMI)) {
            source = cf::as<CFDictionaryRef>(remote);
        }
    }
    auto section = cf::as<CFDictionaryRef>(cf::get<CFTypeRef>(source, key));
    if (!section) return {};
    auto parameter = cf::make<CKAVULCCommandDataParameter>();
    parameter->setCommandDataInfo(section);
    return parameter;
}
