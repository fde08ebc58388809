// CKAVULCPPDLocalizedStringAttributeManager.hpp - the localized strings of one
// attribute source in its language, one per localize key.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDLocalizedStringAttribute.hpp"

class CKAVULCPPDLocalizedStringAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();
    static AttributeClass attributeClass();

    // The attribute name loaded for a language: "fr" gives
    // "fr.QARNLocalizedString"; none gives "QARNLocalizedString".
    static cf::Ref<CFStringRef> attributeNameForLanguage(CFStringRef language);

    // Loads only the name of the language (no fallback to the plain name);
    // none when the load fails.
    static cf::Ref<CKAVULCPPDLocalizedStringAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source,
                                                                                  CFStringRef language);

    CKAVULCPPDLocalizedStringAttributeManager();
    ~CKAVULCPPDLocalizedStringAttributeManager() override;

    CFArrayRef ppdLocalizedStringAttributes() const { return ppdAttributes(); }
    // The string whose text equals the key exactly ("@@" included).
    CKAVULCPPDLocalizedStringAttribute* ppdLocalizedStringAttributeFromLocalizeKey(CFStringRef localizeKey) const;
};
