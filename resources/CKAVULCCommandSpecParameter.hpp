// CKAVULCCommandSpecParameter.hpp - one section of the model's command
// specification (CommandSpec.xml), e.g. "PaperPath": conversion entries from
// the printer's command values to driver values.
#pragma once

#include "resources/CKAVULCConvertTableParameter.hpp"

class CKAVULCCommandSpecParameter : public CKAVULCConvertTableSection {
public:
    static CFTypeID typeID();
    CKAVULCCommandSpecParameter() : CKAVULCConvertTableSection(typeID()) {}

    // AccessorMethod
    OSStatus setCommandSpecInfo(CFTypeRef info) { return setSection(info); }
    // The section when it is a dictionary, else none.
    CFDictionaryRef getCommandSpecInfo() const noexcept { return sectionDictionary(); }

    // CommandSpecParameterMethod
    CFArrayRef convertTable() const noexcept { return convertTableOfSection(sectionDictionary()); }
};
