// CKAVULCDataManagerKeywordConverter.hpp - renaming between the keywords
// clients use and the data manager's own. Only the page-size and
// page-region keywords differ; every other keyword is the same on both
// sides. Comparison is exact and case-sensitive.
#pragma once

#include <CoreFoundation/CFRef.hpp>

class CKAVULCDataManagerKeywordConverter {
public:
    CKAVULCDataManagerKeywordConverter() = delete;

    // Internal to client name; any other keyword (nil included) comes back itself.
    static cf::Ref<CFStringRef> exportDataKeyword(CFStringRef keyword);
    // Client to internal name.
    static cf::Ref<CFStringRef> dataManagerKeyword(CFStringRef keyword);

    // New arrays and dictionaries with each keyword (key) converted, order
    // and values kept; nil gives an empty one. Should the new container not
    // be made, the argument itself comes back.
    static cf::Ref<CFArrayRef> exportDataKeywrods(CFArrayRef keywords);
    static cf::Ref<CFArrayRef> dataManagerKeywrords(CFArrayRef keywords);
    static cf::Ref<CFDictionaryRef> exportPrintingData(CFDictionaryRef printingData);
    static cf::Ref<CFDictionaryRef> dataManagerPrintingData(CFDictionaryRef printingData);
};
