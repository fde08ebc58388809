// CKAVULCPPDAvailableWidthAttributeManager.hpp - the width ranges of one
// attribute source ("QARNAvailableWidth"), and its subclass for cut sheets
// on large-format printers ("QARNLFPCutAvailableWidth"). Ranges have no
// lookup key: only the load-order list is kept.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDAvailableWidthAttribute.hpp"

class CKAVULCPPDAvailableWidthAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();
    static AttributeClass attributeClass();

    static cf::Ref<CKAVULCPPDAvailableWidthAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    CKAVULCPPDAvailableWidthAttributeManager();
    ~CKAVULCPPDAvailableWidthAttributeManager() override;

    CFArrayRef ppdAvailableWidthAttributes() const { return ppdAttributes(); }
    // YES at the first range that accepts the width; NO without ranges.
    bool isAvailableWidth(double width, double expandMarginSize) const;

protected:
    explicit CKAVULCPPDAvailableWidthAttributeManager(CFTypeID kindTypeID);
};

class CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager : public CKAVULCPPDAvailableWidthAttributeManager {
public:
    static CFTypeID typeID();

    static cf::Ref<CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager*> initWithPPDFileType(
        CKAVULCPPDAttributeSource* source);

    CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager();
    ~CKAVULCPPDLFPCutPaperAvailableWidthAttributeManager() override;
};
