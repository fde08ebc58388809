// CKAVULCPPDConditionValueAttribute.hpp - one "QARNConditionValue": the
// first rule line whose conditions hold gives the option's choice.
//   spec: Keyword or Keyword,Order    value lines: conditions|choice
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

class CKAVULCPPDConditionValueAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDConditionValueAttribute();
    ~CKAVULCPPDConditionValueAttribute() override;

    OSStatus setupAttributeData() override;
    // The option keyword.
    CFStringRef attributeKeyword() const override { return mKeywordP.get(); }

    // ---- AccessorMethod
    CFStringRef keyword() const { return mKeywordP.get(); }
    std::int32_t order() const { return mOrder; }
    std::uint32_t valueConditionInfoCount() const {
        return static_cast<std::uint32_t>(cf::count(mConditionArrayP.get()));
    }
    CKAVULCValueConditionInfo* valueConditionInfoAtIndex(std::uint32_t index) const;
    CFArrayRef valueConditionInfos() const { return mConditionArrayP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    OSStatus setupSpec();
    OSStatus appendRuleLine(CFStringRef value, CFRange line);

    cf::Ref<CFMutableArrayRef> mConditionArrayP;
    cf::Ref<CFStringRef> mKeywordP;
    std::int32_t mOrder = 0;
};
