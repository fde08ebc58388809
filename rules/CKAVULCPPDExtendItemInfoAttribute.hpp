// CKAVULCPPDExtendItemInfoAttribute.hpp - "QARNExtendItemInfo": for one choice
// of one option, rule lines "conditions|display text|set values|links"; the
// first line whose conditions hold decides whether the choice is offered,
// what it shows, which options it sets and what follows from it.
#pragma once

#include "rules/CKAVULCExtendValueConditionInfo.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"

#include <cstdint>

class CKAVULCPPDExtendItemInfoAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDExtendItemInfoAttribute();
    ~CKAVULCPPDExtendItemInfoAttribute() override;

    OSStatus setupAttributeData() override;

    CFStringRef keyword() const { return mKeywordP.get(); }
    CFStringRef choice() const { return mChoiceP.get(); }
    std::uint32_t valueConditionInfoCount() const;
    CKAVULCExtendValueConditionInfo* valueConditionInfoAtIndex(std::uint32_t index) const;
    CFArrayRef valueConditionInfos() const { return mConditionArrayP.get(); }
    CFStringRef attributeKeyword() const override { return specifierString(); }
    // YES when a line has a non-empty display text.
    bool isDynamicLocalize() const { return mIsDynamicLocalize; }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    OSStatus appendRuleLine(CFStringRef value, CFRange line, CFMutableArrayRef records);

    cf::Ref<CFMutableArrayRef> mConditionArrayP;
    cf::Ref<CFStringRef> mKeywordP;
    cf::Ref<CFStringRef> mChoiceP;
    bool mIsDynamicLocalize = false;
};
