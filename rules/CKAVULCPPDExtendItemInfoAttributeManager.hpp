// CKAVULCPPDExtendItemInfoAttributeManager.hpp - the extend items of one
// attribute source, one per "Keyword,Choice" spec, with the list of the
// option keywords that have extend items.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDExtendItemInfoAttribute.hpp"

class CKAVULCPPDExtendItemInfoAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();
    static AttributeClass attributeClass();

    // Loads "QARNExtendItemInfo"; none when the load fails.
    static cf::Ref<CKAVULCPPDExtendItemInfoAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    CKAVULCPPDExtendItemInfoAttributeManager();
    ~CKAVULCPPDExtendItemInfoAttributeManager() override;

    // The base load, then the distinct option keywords in order of first
    // appearance. Items added at run time do not join the keyword list.
    OSStatus setupPPDAttributes(CKAVULCPPDAttributeSource* source, CFStringRef attributeName,
                                AttributeClass attributeObjectClass) override;

    CKAVULCPPDExtendItemInfoAttribute* extendItemInfoAttributeForKeyword(CFStringRef keyword, CFStringRef choice) const;
    bool isContainsKeyword(CFStringRef keyword) const;
    // The first record of the item whose conditions hold in the setting.
    CKAVULCExtendValueConditionInfo* extendValueConditionInfoForKeyword(CFStringRef keyword, CFStringRef choice,
                                                                       CFDictionaryRef setting) const;
    CFArrayRef ppdAttributeKeywords() const { return mPPDAttributeKeywordsP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mPPDAttributeKeywordsP;
};
