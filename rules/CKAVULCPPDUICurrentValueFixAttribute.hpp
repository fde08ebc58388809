// CKAVULCPPDUICurrentValueFixAttribute.hpp - one "QARNUICurrentValueFix"
// rule: while its conditions hold, the listed options keep their current
// values.
//   value: conditions|*Keyword *Keyword ...
#pragma once

#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCPPDUICurrentValueFixAttribute : public CKAVULCPPDAttribute {
public:
    static CFTypeID typeID();

    CKAVULCPPDUICurrentValueFixAttribute();
    ~CKAVULCPPDUICurrentValueFixAttribute() override;

    OSStatus setupAttributeData() override;

    // ---- AccessorMethod
    CFArrayRef conditionOptions() const { return mConditionOptionsP.get(); }
    CFArrayRef conditionChoices() const { return mConditionChoicesP.get(); }
    CFArrayRef uiFixValueKeywordArray() const { return mFixValueKeywordArrayP.get(); }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mFixValueKeywordArrayP;
    cf::Ref<CFMutableArrayRef> mConditionOptionsP;
    cf::Ref<CFMutableArrayRef> mConditionChoicesP;
};
