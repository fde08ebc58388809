// CKAVULCMachinePluginChoice.hpp - one choice of a machine plug-in option,
// answered from the attribute line that defines it (spec: name, text: label,
// value: code). It has no libcups record and is never marked.
#pragma once

#include "ppd/CKAVULCPPDChoice.hpp"
#include "rules/CKAVULCPPDAttribute.hpp"

class CKAVULCMachinePluginChoice : public CKAVULCPPDChoice {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod: keeps the attribute (without one, every
    // accessor answers none).
    static cf::Ref<CKAVULCMachinePluginChoice*> initWithAttribute(CKAVULCPPDAttribute* attribute);
    ~CKAVULCMachinePluginChoice() override;

    // AccessorMethod: read from the attribute on every call.
    bool isMarked() const override;
    CFStringRef choice() override;
    CFStringRef humanReadableText() override;
    CFStringRef code() override;
    CKAVULCPPDAttribute* attribute() const { return mAttributeP.get(); }

private:
    CKAVULCMachinePluginChoice();
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CKAVULCPPDAttribute*> mAttributeP;
};
