// CKAVULCBoolean.hpp - a boxed boolean. A handler returns one where the
// client must receive a Core Foundation boolean rather than a number; the
// handler base turns it into kCFBooleanTrue or kCFBooleanFalse.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>

class CKAVULCBoolean : public cf::Object {
public:
    static CFTypeID typeID();

    // initWithBool: keeps the byte unchanged.
    explicit CKAVULCBoolean(Boolean value);
    ~CKAVULCBoolean() override;

    static cf::Ref<CKAVULCBoolean*> booleanWithBool(Boolean value);

    // The stored byte; any nonzero byte counts as true.
    Boolean boolValue() const noexcept { return mBooleanValue; }

private:
    void initializeClass() noexcept;

    Boolean mBooleanValue;
};
