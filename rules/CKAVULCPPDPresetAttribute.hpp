// CKAVULCPPDPresetAttribute.hpp - one "QARNPreset": a named set of option
// values applied as a whole; the spec is the preset name, followed, for a
// variant, by "," and a value for each keyword of the preset's order.
//   value: *Keyword Choice*Keyword Choice...
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDPresetAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDPresetAttribute();
    ~CKAVULCPPDPresetAttribute() override;

    OSStatus setupAttributeData() override;
    // The spec, unchanged.
    CFStringRef attributeKeyword() const override { return specifierString(); }

    // ---- AccessorMethod
    CFArrayRef presetKeywords() const { return mPresetKeywordsP.get(); }
    CFArrayRef presetChoices() const { return mPresetChoicesP.get(); }
    // A new dictionary keyword to choice on each call.
    cf::Ref<CFMutableDictionaryRef> presetDictionary() const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mPresetKeywordsP;
    cf::Ref<CFMutableArrayRef> mPresetChoicesP;
};
