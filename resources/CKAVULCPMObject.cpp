// CKAVULCPMObject.cpp - ownership of one printing-manager object.
#include "resources/CKAVULCPMObject.hpp"

// Owns one reference to a printing-manager object and releases it on destruction, on replacement
// or on request. Subclasses fill the wrapper through attach or attachNew and read it through
// heldObject or readValue, which turn an empty wrapper into an error status.
CF_DEFINE_TYPE_ID(CKAVULCPMObject)

CKAVULCPMObject::CKAVULCPMObject() : CKAVULCPMObject(typeID()) {}

CKAVULCPMObject::CKAVULCPMObject(CFTypeID subclassTypeID) : cf::Object(subclassTypeID) { initializeClass(); }

CKAVULCPMObject::~CKAVULCPMObject() { cleanUpClass(); }

void CKAVULCPMObject::initializeClass() noexcept {
    mPMObject = nullptr;
}

void CKAVULCPMObject::cleanUpClass() noexcept {
    if (mPMObject) static_cast<void>(PMRelease(mPMObject));
    mPMObject = nullptr;
}

cf::Ref<CKAVULCPMObject*> CKAVULCPMObject::initWithPMObject(PMObject object, bool isRetain) {
    auto wrapper = cf::make<CKAVULCPMObject>();
    wrapper->attach(object, isRetain);
    return wrapper;
}

void CKAVULCPMObject::attach(PMObject object, bool isRetain) {
    // Retaining first matters when the same object is attached again: releasing its last reference
    // first could destroy it.
    if (object && isRetain) PMRetain(object);
    PMObject old = mPMObject;
    mPMObject = object;
    if (old) PMRelease(old);
}

PMObject CKAVULCPMObject::detach() noexcept {
    PMObject object = mPMObject;
    mPMObject = nullptr;
    return object;
}

// The added reference is not recorded here; the wrapper itself still gives up just one, so the
// caller has to balance this one.
OSStatus CKAVULCPMObject::retainPMObject() { return mPMObject ? PMRetain(mPMObject) : kNoErr; }

OSStatus CKAVULCPMObject::releasePMObject() {
    if (!mPMObject) return kNoErr;
    OSStatus status = PMRelease(mPMObject);
    // Cleared even when PMRelease reports an error, so the destructor does not release the object
    // a second time.
    mPMObject = nullptr;
    return status;
}

PMObject CKAVULCPMObject::heldObject() const {
    if (!mPMObject) raiseStatus(kParamErr);
    return mPMObject;
}
