// CKAVULCMachinePluginChoice.cpp - a plug-in choice over its attribute line.
#include "ppd/CKAVULCMachinePluginChoice.hpp"

// Adapts one retained attribute to the choice interface: the factory stores the attribute, and the
// three text accessors forward to its specifier, readable text and value. The strings come back
// without an added reference.
CF_DEFINE_TYPE_ID(CKAVULCMachinePluginChoice)

CKAVULCMachinePluginChoice::CKAVULCMachinePluginChoice() : CKAVULCPPDChoice(typeID()) { initializeClass(); }

CKAVULCMachinePluginChoice::~CKAVULCMachinePluginChoice() { cleanUpClass(); }

void CKAVULCMachinePluginChoice::initializeClass() noexcept { mAttributeP = nullptr; }

void CKAVULCMachinePluginChoice::cleanUpClass() noexcept { mAttributeP = nullptr; }

cf::Ref<CKAVULCMachinePluginChoice*> CKAVULCMachinePluginChoice::initWithAttribute(CKAVULCPPDAttribute* attribute) {
    auto self = cf::Ref<CKAVULCMachinePluginChoice*>::adopt(new CKAVULCMachinePluginChoice());
    // The choice takes a reference of its own, so the attribute stays alive for the accessors
    // whatever the caller does with its own reference.
    self->mAttributeP = cf::retain(attribute);
    return self;
}

bool CKAVULCMachinePluginChoice::isMarked() const { return false; }

CFStringRef CKAVULCMachinePluginChoice::choice() { return mAttributeP ? mAttributeP->specifierString() : nullptr; }

CFStringRef CKAVULCMachinePluginChoice::humanReadableText() {
    return mAttributeP ? mAttributeP->humanReadableText() : nullptr;
}

CFStringRef CKAVULCMachinePluginChoice::code() { return mAttributeP ? mAttributeP->valueString() : nullptr; }
