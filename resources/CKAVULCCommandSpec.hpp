// CKAVULCCommandSpec.hpp - the model's command specification
// (CommandSpec.xml of the model folder): conversion tables from the
// printer's command values to driver values; handed out one section at a
// time.
#pragma once

#include "resources/CKAVULCCommandSpecParameter.hpp"
#include "resources/CKAVULCPreference.hpp"

class CKAVULCCommandSpec : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCCommandSpec() : CKAVULCPreference(typeID()) {}

    // CommandSpecMethod
    // bundleName: the PPD's "QARNMachineBundleName"; driverBasePath: its
    // "QARNDriverBasePath" as written. A model without CommandSpec.xml loads
    // with 0 and answers none for every section.
    OSStatus loadCommandSpec(CFStringRef bundleName, CFStringRef driverBasePath);
    // The root when it is a dictionary, else none.
    CFDictionaryRef CommandSpecData() const noexcept { return preferenceDictionary(); }
    // A new parameter holding the section (or nothing when it is missing);
    // none when no table is loaded.
    cf::Ref<CKAVULCCommandSpecParameter*> commandSpecSettingForKey(CFStringRef key) const;
};
