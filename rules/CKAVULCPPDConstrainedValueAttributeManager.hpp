// CKAVULCPPDConstrainedValueAttributeManager.hpp - the "QARNConstrainedValue"
// rules of one source, listed per constrained keyword in load order.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDConstrainedValueAttribute.hpp"

class CKAVULCPPDConstrainedValueAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();

    CKAVULCPPDConstrainedValueAttributeManager();

    static cf::Ref<CKAVULCPPDConstrainedValueAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    bool isArrayAttributeInfoValue() const override { return true; }

    // The rules that constrain the keyword, in load order, or none.
    CFArrayRef ppdConstrainedValuesToKeyword(CFStringRef keyword) const;
};
