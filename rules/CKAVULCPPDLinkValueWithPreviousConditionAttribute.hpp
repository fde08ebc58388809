// CKAVULCPPDLinkValueWithPreviousConditionAttribute.hpp - one
// "QARNLinkValueWithPreviousCondition": when the spec's keyword takes the
// spec's choice, the first rule line whose conditions held on the values
// before the change sets that line's options.
//   spec: Keyword,Choice    value lines: conditions|set list
#pragma once

#include "rules/CKAVULCLinkValueConditionInfo.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDLinkValueWithPreviousConditionAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDLinkValueWithPreviousConditionAttribute();
    ~CKAVULCPPDLinkValueWithPreviousConditionAttribute() override;

    OSStatus setupAttributeData() override;
    // The spec itself, "Keyword,Choice".
    CFStringRef attributeKeyword() const override { return specifierString(); }

    // ---- AccessorMethod
    CFStringRef keyword() const { return mKeywordP.get(); }
    CFStringRef choice() const { return mChoiceP.get(); }
    std::uint32_t valueConditionInfoCount() const {
        return static_cast<std::uint32_t>(cf::count(mConditionArrayP.get()));
    }
    CKAVULCLinkValueConditionInfo* valueConditionInfoAtIndex(std::uint32_t index) const;
    CFArrayRef valueConditionInfos() const { return mConditionArrayP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    OSStatus appendRuleLine(CFStringRef value, CFRange line);

    cf::Ref<CFMutableArrayRef> mConditionArrayP;
    cf::Ref<CFStringRef> mKeywordP;
    cf::Ref<CFStringRef> mChoiceP;
};
