// CKAVULCPrinterInfoModelFolder.hpp - the folders of one printer model in the
// driver's data tree.
#pragma once

#include "resources/CKAVULCPreference.hpp"

#include <string_view>

namespace model_folder {

// Joined to the driver base folder, then the PPD's bundle or module name.
constexpr char16_t kMachineFolder[] = u"/Machine/";
constexpr char16_t kCommandDataFolder[] = u"/CmdData/";
// Resource types of the model's tables.
constexpr char kXMLType[] = "xml";
constexpr char kCommandDataType[] = "cmd";

// The rooted folder: driver base folder, subfolder, name, joined as plain
// strings. -50 when the base or the name is missing or the name unsafe.
OSStatus folderPath(CFStringRef driverBasePath, std::u16string_view subfolder, CFStringRef name,
                    cf::Ref<CFStringRef>& folder);

// Loads the resource name.type of the model folder (driver base folder,
// "/Machine/", bundle name) into a table. A missing resource answers
// -50 when the table is required, else 0 with the table left as it was.
OSStatus loadModelFolderResource(CKAVULCPreference& table, CFStringRef bundleName, CFStringRef driverBasePath,
                                 CFStringRef resourceName, CFStringRef type, bool required);

}  // namespace model_folder
