// CKAVULCPPDDynamicLocalizeAttributeManager.hpp - the dynamic captions of one
// attribute source, one per spec.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDDynamicLocalizeAttribute.hpp"

class CKAVULCPPDDynamicLocalizeAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();
    static AttributeClass attributeClass();

    // Loads "QARNDynamicLocalize"; none when the load fails.
    static cf::Ref<CKAVULCPPDDynamicLocalizeAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    CKAVULCPPDDynamicLocalizeAttributeManager();
    ~CKAVULCPPDDynamicLocalizeAttributeManager() override;

    CFArrayRef dynamicLocalizeAttributes() const { return ppdAttributes(); }
    // The caption of the option as a whole (spec "Keyword"); no fallback
    // between this and the choice form.
    CKAVULCPPDDynamicLocalizeAttribute* dynamicLocalizeAttributeFromOptionKeyword(CFStringRef keyword) const;
    // The caption of one choice (spec "Keyword,Choice").
    CKAVULCPPDDynamicLocalizeAttribute* dynamicLocalizeAttributeFromOptionKeyword(CFStringRef keyword,
                                                                                  CFStringRef choice) const;
};
