// CFRuntime.hpp - the C++ side of the object model: the base every object
// (the stand-in's own kinds and the library's classes alike) derives from,
// so that one reference count and one type id serve both and any object can
// travel inside an array or dictionary.
#pragma once

#include <CoreFoundation/CoreFoundation.h>

#include <atomic>
#include <string>

namespace cf {

// Base of every object. A CFTypeRef points at this subobject; it must be the
// first (and only non-empty) base of each derived class.
class CF_EXPORT Object {
public:
    explicit Object(CFTypeID typeID) noexcept;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    CFTypeID typeID() const noexcept { return typeID_; }

    // Equality and hash as CFEqual/CFHash see them: identity by default.
    virtual bool isEqual(const Object& other) const;
    virtual CFHashCode hash() const;
    // Text for CFCopyDescription (UTF-16 code units).
    virtual std::u16string description() const;

    void retain() const noexcept;
    // Destroys the object when the last reference goes.
    void release() const noexcept;
    CFIndex retainCount() const noexcept;

    // An immortal object ignores retain and release (the boolean constants,
    // CFSTR literals, kCFNull).
    void makeImmortal() noexcept { immortal_ = true; }
    bool isImmortal() const noexcept { return immortal_; }

    CFTypeRef asCF() const noexcept { return static_cast<const void*>(this); }
    static const Object* fromCF(CFTypeRef ref) noexcept { return static_cast<const Object*>(ref); }

private:
    mutable std::atomic<CFIndex> retainCount_{1};
    CFTypeID typeID_;
    bool immortal_ = false;
};

// Registers a new kind (one per class, made once) and answers its type id;
// CFCopyTypeIDDescription answers the name.
CF_EXPORT CFTypeID registerTypeID(const char* className);

}  // namespace cf

// Defines Class::typeID(): the class's kind, registered on first use under
// the class's own name.
#define CF_DEFINE_TYPE_ID(Class)                                   \
    CFTypeID Class::typeID() {                                      \
        static const CFTypeID id = cf::registerTypeID(#Class);      \
        return id;                                                  \
    }
