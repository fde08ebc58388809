// CKAVULCOSPaperSourceName.hpp - the system paper source table
// (OSPaperSource.plist of the library's bundle): the source part of an OS
// paper name ("" included) to a paper source id.
#pragma once

#include "resources/CKAVULCPreference.hpp"

class CKAVULCOSPaperSourceName : public CKAVULCPreference {
public:
    static CFTypeID typeID();
    CKAVULCOSPaperSourceName() : CKAVULCPreference(typeID()) {}

    // OSPaperSourceNameMethod
    OSStatus loadOSPaperSourceName();
    // The table when its root is a dictionary, else none.
    CFDictionaryRef osPaperSourceNameInfo() const noexcept { return preferenceDictionary(); }
    // The paper source id of the name's source part when it is a string.
    cf::Ref<CFStringRef> paperSourceIDFromOSPaperName(CFStringRef osPaperName) const;
};
