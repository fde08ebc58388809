// CKAVULCPMObject.hpp - holds one printing-manager object for the library
// and gives it up when destroyed; one subclass per object type.
#pragma once

#include "Support/Status.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <PrintCore/PrintCore.h>

class CKAVULCPMObject : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCPMObject();
    ~CKAVULCPMObject() override;
    static cf::Ref<CKAVULCPMObject*> initWithPMObject(PMObject object, bool isRetain);

    // PMObjectMethod
    // Holds the object in place of the old one; with isRetain a reference of
    // its own is taken (before the old one goes), else the caller's is.
    void attach(PMObject object, bool isRetain);
    // The held object; the caller now owns its reference.
    [[nodiscard]] PMObject detach() noexcept;
    OSStatus retainPMObject();
    OSStatus releasePMObject();
    bool isValid() const noexcept { return mPMObject != nullptr; }
    PMObject pmObject() const noexcept { return mPMObject; }

protected:
    explicit CKAVULCPMObject(CFTypeID subclassTypeID);
    // The held object, or -50 raised: every operation that needs it.
    PMObject heldObject() const;

    // Holds a new object of a create function of the printing manager,
    // without an extra reference.
    template <class Made>
    OSStatus attachNew(OSStatus (*create)(Made*)) {
        return statusBoundary([&] {
            Made made = nullptr;
            raiseIfError(create(&made));
            attach(made, false);
        });
    }

    // Runs one getter of the printing manager on the held object; the answer
    // is written only on success.
    template <class Held, class Value, class Out>
    OSStatus readValue(OSStatus (*getter)(Held, Value*), Out& out) const {
        return statusBoundary([&] {
            Held held = static_cast<Held>(const_cast<void*>(heldObject()));
            Value value{};
            raiseIfError(getter(held, &value));
            out = value;
        });
    }

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    PMObject mPMObject = nullptr;
};
