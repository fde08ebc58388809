// CKAVULCSupportPrintersList.hpp - the printer model's supported-printer
// entry (SupportPrinter.xml): display names, icon, invitation kind, browser
// name and I/O attribute.
#pragma once

#include "resources/CKAVULCPreference.hpp"

constexpr char kSupportPrintersFolder[] = "/SupportPrinters/";
constexpr char kSupportPrintersDataSuffix[] = ".data";
constexpr char kSupportPrinterResourceName[] = "SupportPrinter";
constexpr char kSupportPrinterResourceType[] = "xml";
constexpr char kZVPrinterShortNameKey[] = "ZVPrinterShortName";
constexpr char kZVVendorDisplayNameKey[] = "ZVVendorDisplayName";
constexpr char kZVPrinterNameKey[] = "ZVPrinterName";
constexpr char kZVPrinterIconNameKey[] = "ZVPrinterIconName";
constexpr char kZVInvitationKindKey[] = "ZVInvitationKind";
constexpr char kZVBrowserNameKey[] = "ZVBrowserName";
constexpr char kZVXIOAttributeKey[] = "ZVXIOAttribute";

class CKAVULCSupportPrintersList : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCSupportPrintersList();

    // From "<base>/SupportPrinters/<deviceID>.data".
    OSStatus loadSupportPrintersList(CFStringRef deviceID, CFStringRef driverBasePath);
    // From "<base>/SupportPrinters/<bundleName>" when a bundle name is given.
    // A device identifier or bundle name that is no single path component: -50.
    OSStatus loadSupportPrintersList(CFStringRef deviceID, CFStringRef driverBasePath, CFStringRef bundleName);

    // The value under each key, not transferred; -50 and none when missing.
    OSStatus printerShortName(CFTypeRef& value) const;
    OSStatus vendorDisplayName(CFTypeRef& value) const;
    OSStatus printerName(CFTypeRef& value) const;
    OSStatus printerIconName(CFTypeRef& value) const;
    OSStatus invitationKind(CFTypeRef& value) const;
    OSStatus browserName(CFTypeRef& value) const;
    OSStatus xIOAttribute(CFTypeRef& value) const;

    CFDictionaryRef supportPrintersListData() const noexcept { return preferenceDictionary(); }
    CFTypeRef supportPrintersListSettingForKey(CFStringRef key) const noexcept { return preferenceValueForKey(key); }

private:
    OSStatus loadFromFolder(CFStringRef driverBasePath, CFStringRef component, const char* suffix);
    OSStatus valueForKey(const char* key, CFTypeRef& value) const;
};
