// CKAVULCPPDConstrainedValueAttribute.hpp - one "QARNConstrainedValue" rule:
// under its conditions, the choice an option falls back to when its current
// value may no longer be chosen, and further values set with it.
//   value: conditions|*Keyword Choice|link values
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDConstrainedValueAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDConstrainedValueAttribute();
    ~CKAVULCPPDConstrainedValueAttribute() override;

    OSStatus setupAttributeData() override;
    // The constrained option keyword.
    CFStringRef attributeKeyword() const override { return mConstrainedValueKeywordP.get(); }

    // ---- AccessorMethod
    CFArrayRef conditionOptions() const { return mConditionOptionsP.get(); }
    CFArrayRef conditionChoices() const { return mConditionChoicesP.get(); }
    CFStringRef constrainedValueKeyword() const { return mConstrainedValueKeywordP.get(); }
    CFStringRef constrainedValueChoice() const { return mConstrainedValueChoiceP.get(); }
    // Option keyword to choice; empty when the rule sets nothing further.
    CFDictionaryRef constrainedLinkValues() const { return mConstrainedLinkValueDictionaryP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mConditionOptionsP;
    cf::Ref<CFMutableArrayRef> mConditionChoicesP;
    cf::Ref<CFStringRef> mConstrainedValueKeywordP;
    cf::Ref<CFStringRef> mConstrainedValueChoiceP;
    cf::Ref<CFMutableDictionaryRef> mConstrainedLinkValueDictionaryP;
};
