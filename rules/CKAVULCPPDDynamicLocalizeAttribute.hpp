// CKAVULCPPDDynamicLocalizeAttribute.hpp - "QARNDynamicLocalize": the caption
// of an option, or of one of its choices, that depends on other settings.
// Its value holds rule lines "conditions|localize key"; the first line whose
// conditions hold gives the caption.
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"
#include "rules/CKAVULCValueConditionInfo.hpp"

#include <cstdint>

class CKAVULCPPDDynamicLocalizeAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDDynamicLocalizeAttribute();
    ~CKAVULCPPDDynamicLocalizeAttribute() override;

    OSStatus setupAttributeData() override;

    // The spec up to its comma (or the whole spec), and the text after the
    // comma; the choice is none when the spec has no comma.
    CFStringRef keyword() const { return mKeywordP.get(); }
    CFStringRef choice() const { return mChoiceP.get(); }
    std::uint32_t valueConditionInfoCount() const;
    CKAVULCValueConditionInfo* valueConditionInfoAtIndex(std::uint32_t index) const;
    // One record per rule line in line order; its choice is the localize key.
    CFArrayRef valueConditionInfos() const { return mConditionArrayP.get(); }
    CFStringRef attributeKeyword() const override { return specifierString(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    OSStatus appendRuleLine(CFStringRef value, CFRange line, CFMutableArrayRef records) const;

    cf::Ref<CFMutableArrayRef> mConditionArrayP;
    cf::Ref<CFStringRef> mKeywordP;
    cf::Ref<CFStringRef> mChoiceP;
};
