// CKAVULCSupportPrintersList.cpp - finding and reading the supported-printer
// entry of a printer model.
#include "resources/CKAVULCSupportPrintersList.hpp"

#include <Support/PathComponent.hpp>
#include <Support/Settings.hpp>

// Loads the entry of one printer model from a folder below the driver base path and hands out its
// values by fixed keys. Both public loads end in loadFromFolder, which builds the folder path,
// finds the resource in it and passes its path to the inherited loadPreference. The named getters
// share valueForKey, which asks the inherited dictionary, so a load has to come before them.
CF_DEFINE_TYPE_ID(CKAVULCSupportPrintersList)

CKAVULCSupportPrintersList::CKAVULCSupportPrintersList() : CKAVULCPreference(typeID()) {}

OSStatus CKAVULCSupportPrintersList::loadSupportPrintersList(CFStringRef deviceID, CFStringRef driverBasePath) {
    return loadFromFolder(driverBasePath, deviceID, kSupportPrintersDataSuffix);
}

// With a bundle name the ".data" folder is not consulted, even when the
// named folder has no entry.
OSStatus CKAVULCSupportPrintersList::loadSupportPrintersList(CFStringRef deviceID, CFStringRef driverBasePath,
                                                             CFStringRef bundleName) {
    // Without a bundle name the device identifier picks the folder; with one, the device
    // identifier plays no part.
    if (!bundleName) return loadSupportPrintersList(deviceID, driverBasePath);
    return loadFromFolder(driverBasePath, bundleName, "");
}

OSStatus CKAVULCSupportPrintersList::loadFromFolder(CFStringRef driverBasePath, CFStringRef component,
                                                    const char* suffix) {
    // Each failure below is raised from inside the lambda and comes back to the caller as the
    // returned status.
    return statusBoundary([&] {
        // The component becomes part of a path, so it is checked before any path is built.
        if (!driverBasePath || !path_component::isSafe(cf::view(component))) raiseStatus(kParamErr);
        auto folder = cf::mutableString(cf::view(driverBasePath));
        // The folder constant brings its own slashes: base "/D" and device "X1" give
        // "/D/SupportPrinters/X1.data".
        CFStringAppendCString(folder.get(), kSupportPrintersFolder, kCFStringEncodingUTF8);
        CFStringAppend(folder.get(), component);
        CFStringAppendCString(folder.get(), suffix, kCFStringEncodingUTF8);
        // The driver's data names the folder as installed; the root setting
        // goes in front, as for every other folder of the driver tree.
        auto rooted = cf::string(settings::rootedPath(cf::utf8(folder.get())));
        auto path = pathForResource(cf::string(kSupportPrinterResourceName).get(),
                                    cf::string(kSupportPrinterResourceType).get(), rooted.get());
        if (!path) raiseStatus(kParamErr);
        // The status of the load itself is passed on, apart from the kParamErr for a resource that
        // was not found.
        raiseIfError(loadPreference(path.get()));
    });
}

OSStatus CKAVULCSupportPrintersList::valueForKey(const char* key, CFTypeRef& value) const {
    // The output is assigned on a miss too, so whatever the caller had in it is replaced by null.
    value = supportPrintersListSettingForKey(cf::string(key).get());
    return value ? kNoErr : kParamErr;
}

OSStatus CKAVULCSupportPrintersList::printerShortName(CFTypeRef& value) const {
    return valueForKey(kZVPrinterShortNameKey, value);
}
OSStatus CKAVULCSupportPrintersList::vendorDisplayName(CFTypeRef& value) const {
    return valueForKey(kZVVendorDisplayNameKey, value);
}
OSStatus CKAVULCSupportPrintersList::printerName(CFTypeRef& value) const { return valueForKey(kZVPrinterNameKey, value); }
OSStatus CKAVULCSupportPrintersList::printerIconName(CFTypeRef& value) const {
    return valueForKey(kZVPrinterIconNameKey, value);
}
OSStatus CKAVULCSupportPrintersList::invitationKind(CFTypeRef& value) const {
    return valueForKey(kZVInvitationKindKey, value);
}
OSStatus CKAVULCSupportPrintersList::browserName(CFTypeRef& value) const { return valueForKey(kZVBrowserNameKey, value); }
OSStatus CKAVULCSupportPrintersList::xIOAttribute(CFTypeRef& value) const {
    return valueForKey(kZVXIOAttributeKey, value);
}
