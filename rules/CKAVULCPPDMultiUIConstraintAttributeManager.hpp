// CKAVULCPPDMultiUIConstraintAttributeManager.hpp - the "QARNUIConstraint"
// rules of one source, listed per constrained keyword in load order, and the
// "keyword,choice" strings of those loaded without conditions.
#pragma once

#include "rules/CKAVULCPPDAttributeManager.hpp"
#include "rules/CKAVULCPPDMultiUIConstraintAttribute.hpp"

class CKAVULCPPDMultiUIConstraintAttributeManager : public CKAVULCPPDAttributeManager {
public:
    static CFTypeID typeID();

    CKAVULCPPDMultiUIConstraintAttributeManager();
    ~CKAVULCPPDMultiUIConstraintAttributeManager() override;

    static cf::Ref<CKAVULCPPDMultiUIConstraintAttributeManager*> initWithPPDFileType(CKAVULCPPDAttributeSource* source);

    // The base load, then the force list of what it loaded.
    OSStatus setupPPDAttributes(CKAVULCPPDAttributeSource* source, CFStringRef attributeName,
                                AttributeClass attributeObjectClass) override;
    bool isArrayAttributeInfoValue() const override { return true; }

    // Built once, at the load; run-time constraints never enter it.
    CFArrayRef forceConstraintInfos() const { return mForceConstraintInfosP.get(); }
    // The constraints on the keyword in load order, or none.
    CFArrayRef ppdUIConstraintsToKeyword(CFStringRef keyword) const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFMutableArrayRef> mForceConstraintInfosP;
};
