// CKAVULCConvertTable.hpp - the model's conversion table (ConvertTable.xml
// of the model folder), e.g. the printing mode table; handed out one
// section at a time.
#pragma once

#include "resources/CKAVULCConvertTableParameter.hpp"
#include "resources/CKAVULCPreference.hpp"

class CKAVULCConvertTable : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCConvertTable() : CKAVULCPreference(typeID()) {}

    // ConvertTableMethod
    // bundleName: the PPD's "QARNMachineBundleName"; driverBasePath: its
    // "QARNDriverBasePath" as written. A model without ConvertTable.xml loads
    // with 0 and answers none for every section.
    OSStatus loadConvertTable(CFStringRef bundleName, CFStringRef driverBasePath);
    // The root when it is a dictionary, else none.
    CFDictionaryRef convertTableData() const noexcept { return preferenceDictionary(); }
    // A new parameter holding the section (or nothing when it is missing);
    // none when no table is loaded.
    cf::Ref<CKAVULCConvertTableParameter*> convertTableSettingForKey(CFStringRef key) const;
};
