// CKAVULCPPDHelpTagAttributeManager.hpp - the help tags of one attribute
// source, one per spec.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDHelpTagAttribute.hpp"

class CKAVULCPPDHelpTagAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();
    // The kind class its manager makes.
    static AttributeClass attributeClass();

    // Loads "QARNHelpTag"; none when the load fails.
    static cf::Ref<CKAVULCPPDHelpTagAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    CKAVULCPPDHelpTagAttributeManager();
    ~CKAVULCPPDHelpTagAttributeManager() override;

    CFArrayRef helpTagAttributes() const { return ppdAttributes(); }
    CKAVULCPPDHelpTagAttribute* helpTagAttributeFromOptionKeyword(CFStringRef keyword) const;
    CKAVULCPPDHelpTagAttribute* helpTagAttributeFromOptionKeyword(CFStringRef keyword, CFStringRef choice) const;
    CKAVULCPPDHelpTagAttribute* helpTagAttributeFromHelpTagKeyword(CFStringRef helpTagKeyword) const;
};
