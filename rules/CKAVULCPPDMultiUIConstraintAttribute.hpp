// CKAVULCPPDMultiUIConstraintAttribute.hpp - one "QARNUIConstraint" rule:
// while all of its conditions hold, one choice of one option may not be
// chosen.
//   value: conditions|*Keyword Choice
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDMultiUIConstraintAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDMultiUIConstraintAttribute();
    ~CKAVULCPPDMultiUIConstraintAttribute() override;

    OSStatus setupAttributeData() override;
    // Paper-source constraints keyed on a standard page size are dropped
    // while loading; only those on the custom size are kept.
    bool isSkip() const override;
    // The constrained keyword.
    CFStringRef attributeKeyword() const override { return mConstraintKeywordP.get(); }

    // ---- AccessorMethod
    CFArrayRef conditionOptions() const { return mConditionOptionsP.get(); }
    CFArrayRef conditionChoices() const { return mConditionChoicesP.get(); }
    CFStringRef constraintKeyword() const { return mConstraintKeywordP.get(); }
    CFStringRef constraintChoice() const { return mConstraintChoiceP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mConditionOptionsP;
    cf::Ref<CFMutableArrayRef> mConditionChoicesP;
    cf::Ref<CFStringRef> mConstraintKeywordP;
    cf::Ref<CFStringRef> mConstraintChoiceP;
};
