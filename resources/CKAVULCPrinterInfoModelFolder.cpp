// CKAVULCPrinterInfoModelFolder.cpp - model folders.
#include "resources/CKAVULCPrinterInfoModelFolder.hpp"

#include <Support/PathComponent.hpp>
#include <Support/Settings.hpp>

namespace model_folder {

// Finds a printer model's folder and loads one of its resources into a preference table. The
// loader builds the folder path first, looks the resource up there as in a bundle, and only then
// touches the table.
OSStatus folderPath(CFStringRef driverBasePath, std::u16string_view subfolder, CFStringRef name,
                    cf::Ref<CFStringRef>& folder) {
    return statusBoundary([&] {
        if (!driverBasePath || !path_component::isSafe(cf::view(name))) raiseStatus(kParamErr);
        std::u16string joined = cf::u16(driverBasePath);
        joined += subfolder;
        // Base "/opt/d", subfolder "/Machine/" and name "M1" join to "/opt/d/Machine/M1", before
        // rootedPath is applied.
        joined += cf::view(name);
        auto rooted = cf::string(settings::rootedPath(cf::utf8(cf::string(joined).get())));
        if (!rooted) raiseStatus(kParamErr);
        folder = std::move(rooted);
    });
}

OSStatus loadModelFolderResource(CKAVULCPreference& table, CFStringRef bundleName, CFStringRef driverBasePath,
                                 CFStringRef resourceName, CFStringRef type, bool required) {
    return statusBoundary([&] {
        cf::Ref<CFStringRef> folder;
        raiseIfError(folderPath(driverBasePath, kMachineFolder, bundleName, folder));
        auto path = CKAVULCPreference::pathForResource(resourceName, type, folder.get());
        if (!path) {
            if (required) raiseStatus(kParamErr);
            // Leaving the lambda without raising reports success for an optional table.
            return;
        }
        raiseIfError(table.loadPreference(path.get()));
    });
}

}  // namespace model_folder
