// DestructionProbe.hpp - an object whose destruction a test can see: it
// sets a flag the test owns. Handed to the library in place of a member it
// holds, it shows when the holder lets it go.
#pragma once

#include <CoreFoundation/CFRuntime.hpp>

class DestructionProbe : public cf::Object {
public:
    explicit DestructionProbe(bool* destroyed) : cf::Object(typeID()), destroyed_(destroyed) {}
    ~DestructionProbe() override { *destroyed_ = true; }
    static CFTypeID typeID() {
        static const CFTypeID id = cf::registerTypeID("DestructionProbe");
        return id;
    }

private:
    bool* destroyed_;
};
