// CKAVULCPPDLinkValueWithPreviousConditionAttributeManager.hpp - the
// "QARNLinkValueWithPreviousCondition" rules of one source, listed per spec
// in load order, and the keywords that trigger any of them.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueWithPreviousConditionAttribute.hpp"

class CKAVULCPPDLinkValueWithPreviousConditionAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();

    CKAVULCPPDLinkValueWithPreviousConditionAttributeManager();
    ~CKAVULCPPDLinkValueWithPreviousConditionAttributeManager() override;

    static cf::Ref<CKAVULCPPDLinkValueWithPreviousConditionAttributeManager*> initWithPPDFileType(
        CKAVULCPPDAttributeSource* source);

    // The base load, then the trigger keywords of what it loaded.
    OSStatus setupPPDAttributes(CKAVULCPPDAttributeSource* source, CFStringRef attributeName,
                                AttributeClass attributeObjectClass) override;
    bool isArrayAttributeInfoValue() const override { return true; }

    // YES when a loaded rule is triggered by the keyword.
    bool isContainsKeyword(CFStringRef keyword) const;
    // The rules under "keyword,choice" (no fall-back to any choice), or none.
    CFArrayRef linkValueWithPreviousConditionAttributeForKeyword(CFStringRef keyword, CFStringRef choice) const;
    // Of each rule under "keyword,choice", in load order, its first line whose
    // conditions hold in the setting; none when the list cannot be made.
    cf::Ref<CFMutableArrayRef> linkValueConditionInfoForKeyword(CFStringRef keyword, CFStringRef choice,
                                                                CFDictionaryRef setting) const;

    // The distinct trigger keywords in order of first appearance.
    CFArrayRef ppdAttributeKeywords() const { return mPPDAttributeKeywordsP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mPPDAttributeKeywordsP;
    // The same keywords as a set, so that building and asking stay linear.
    cf::Ref<CFMutableSetRef> mPPDAttributeKeywordSetP;
};
