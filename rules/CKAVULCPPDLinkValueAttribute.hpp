// CKAVULCPPDLinkValueAttribute.hpp - one "QARNLinkValue" rule: when the
// from keyword takes the from choice (or any choice) and the conditions hold,
// set the link-to options or apply the link-to presets.
//   value: *FromKey FromChoice|conditions|link-to list
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDLinkValueAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDLinkValueAttribute();
    ~CKAVULCPPDLinkValueAttribute() override;

    OSStatus setupAttributeData() override;
    // "FromKey,FromChoice"; "FromKey," for a rule on any choice.
    CFStringRef attributeKeyword() const override { return mAttributeKeywordP.get(); }

    // ---- AccessorMethod
    CFArrayRef linkConditionOptions() const { return mLinkConditionOptionsP.get(); }
    CFArrayRef linkConditionChoices() const { return mLinkConditionChoicesP.get(); }
    CFStringRef linkFromKeyword() const { return mLinkFromKeywordP.get(); }
    CFStringRef linkFromChoice() const { return mLinkFromChoiceP.get(); }
    std::int32_t linkToItemCount() const { return static_cast<std::int32_t>(cf::count(mLinkToKeywordsP.get())); }
    CFStringRef linkToKeywordAtIndex(std::int32_t index) const;
    CFStringRef linkToChoiceAtIndex(std::int32_t index) const;
    // YES when the item's choice is empty: its keyword names a preset.
    bool isLinkToPresetAtIndex(std::int32_t index) const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mLinkConditionOptionsP;
    cf::Ref<CFMutableArrayRef> mLinkConditionChoicesP;
    cf::Ref<CFStringRef> mLinkFromKeywordP;
    cf::Ref<CFStringRef> mLinkFromChoiceP;
    cf::Ref<CFMutableArrayRef> mLinkToKeywordsP;
    cf::Ref<CFMutableArrayRef> mLinkToChoicesP;
    cf::Ref<CFStringRef> mAttributeKeywordP;  // made once, at the parse
};
