// CKAVULCPPDPresetKeywordOrderAttribute.hpp - one "QARNPresetKeywordOrder":
// the option keywords, in order, whose current values select the variant of
// the preset named by the spec.
//   value: *Keyword *Keyword ...
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDPresetKeywordOrderAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDPresetKeywordOrderAttribute();

    // The preset name (the spec).
    CFStringRef presetKeyword() const { return specifierString(); }
    CFStringRef attributeKeyword() const override { return presetKeyword(); }

    // The keywords, read from the value on each call; none when that fails.
    cf::Ref<CFMutableArrayRef> keywords() const;
};
