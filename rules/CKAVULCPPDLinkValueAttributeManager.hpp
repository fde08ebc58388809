// CKAVULCPPDLinkValueAttributeManager.hpp - the "QARNLinkValue" rules of one
// attribute source, listed per "FromKey,FromChoice" key in load order.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDLinkValueAttribute.hpp"

class CKAVULCPPDLinkValueAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();

    CKAVULCPPDLinkValueAttributeManager();

    // Loads every "QARNLinkValue" of the source; none when one is malformed.
    static cf::Ref<CKAVULCPPDLinkValueAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    bool isArrayAttributeInfoValue() const override { return true; }

    // The rules for exactly this choice, then those for any choice of the
    // keyword, each group in load order; none when the list cannot be made.
    cf::Ref<CFMutableArrayRef> ppdLinkValuesToKeyword(CFStringRef keyword, CFStringRef choice) const;
};
