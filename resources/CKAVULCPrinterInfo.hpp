// CKAVULCPrinterInfo.hpp - the model's printer information (PrinterInfo.xml
// of the model folder), handed out one section at a time.
#pragma once

#include "resources/CKAVULCPreference.hpp"
#include "resources/CKAVULCPrinterInfoParameter.hpp"

class CKAVULCPrinterInfo : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCPrinterInfo() : CKAVULCPreference(typeID()) {}

    // PrinterInfoMethod
    // bundleName: the PPD's "QARNMachineBundleName"; driverBasePath: its
    // "QARNDriverBasePath" as written. -50 without a PrinterInfo.xml.
    OSStatus loadPrinterInfo(CFStringRef bundleName, CFStringRef driverBasePath);
    // The root when it is a dictionary, else none.
    CFDictionaryRef printerInfoData() const noexcept { return preferenceDictionary(); }
    // A new parameter holding the section (or nothing when it is missing);
    // none when no table is loaded.
    cf::Ref<CKAVULCPrinterInfoParameter*> printerInfoDataSettingForKey(CFStringRef key) const;
};
