// CKAVULCPPDPresetKeywordOrderAttributeManager.hpp - the
// "QARNPresetKeywordOrder" attributes of one source, one per preset name.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDPresetKeywordOrderAttribute.hpp"

class CKAVULCPPDPresetKeywordOrderAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();

    CKAVULCPPDPresetKeywordOrderAttributeManager();

    static cf::Ref<CKAVULCPPDPresetKeywordOrderAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    // The order of the preset name, or none.
    CKAVULCPPDPresetKeywordOrderAttribute* presetKeywordOrderAttributeToPresetKeyword(CFStringRef presetKeyword) const;
};
