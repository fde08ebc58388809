// CKAVULCCommandDataParameter.hpp - one section of the model's command data
// ("PaperSize", "Media", "TQXMediaID"): driver choices to the printer's codes.
#pragma once

#include "resources/CKAVULCConvertTableSection.hpp"

class CKAVULCCommandDataParameter : public CKAVULCConvertTableSection {
public:
    static CFTypeID typeID();
    CKAVULCCommandDataParameter() : CKAVULCConvertTableSection(typeID()) {}

    // AccessorMethod
    OSStatus setCommandDataInfo(CFTypeRef info) { return setSection(info); }
    // The section when it is a dictionary, else none.
    CFDictionaryRef commandDataInfo() const noexcept { return sectionDictionary(); }
};
