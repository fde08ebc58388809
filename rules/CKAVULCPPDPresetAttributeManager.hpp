// CKAVULCPPDPresetAttributeManager.hpp - the "QARNPreset" attributes of one
// source, one per spec, and the keyword orders that pick a preset's variant.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetAttribute.hpp"
#include "rules/CKAVULCPPDPresetKeywordOrderAttributeManager.hpp"

class CKAVULCPPDPresetAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();

    CKAVULCPPDPresetAttributeManager();
    ~CKAVULCPPDPresetAttributeManager() override;

    // Loads the presets (none when one cannot be made), then the keyword
    // orders of the same source (left absent when they cannot be loaded).
    static cf::Ref<CKAVULCPPDPresetAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);
    OSStatus setupPPDPresetKeywordOrderAttribute(CKAVULCPPDAttributeSource* source);

    CFArrayRef ppdPresetAttributes() const { return ppdAttributes(); }
    // The preset under the preset name followed by "," and the condition's
    // value of each keyword of the name's order ("(null)" for a value the
    // condition lacks); the name alone when it has no order.
    CKAVULCPPDPresetAttribute* ppdPresetAttributeToPresetKeyword(CFStringRef presetKeyword,
                                                                 CFDictionaryRef condition) const;
    CKAVULCPPDPresetKeywordOrderAttribute* presetKeywordOrderAttributeToPresetKeyword(CFStringRef presetKeyword) const;

    CKAVULCPPDPresetKeywordOrderAttributeManager* presetKeywordOrderAttributeManager() const {
        return mPresetKeywordOrderAttributeManagerP.get();
    }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CKAVULCPPDPresetKeywordOrderAttributeManager*> mPresetKeywordOrderAttributeManagerP;
};
