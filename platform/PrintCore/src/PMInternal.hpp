// PMInternal.hpp - the printing-manager objects behind the opaque types.
#pragma once

#include <PrintCore/PrintCore.h>

#include <CoreFoundation/CFRef.hpp>

#include <string>

namespace pm {

class Paper final : public cf::Object {
public:
    static CFTypeID kind();
    Paper() : cf::Object(kind()) {}
    cf::Ref<CFStringRef> id;
    cf::Ref<CFStringRef> name;
    cf::Ref<CFStringRef> ppdName;  // none for a custom paper
    double width = 0;
    double height = 0;
    PMPaperMargins margins{};
};

class PageFormat final : public cf::Object {
public:
    static CFTypeID kind();
    PageFormat() : cf::Object(kind()) {}
    cf::Ref<Paper*> paper;
    PMOrientation orientation = kPMPortrait;
    bool orientationLocked = false;
    double scale = 100.0;
};

class Printer final : public cf::Object {
public:
    static CFTypeID kind();
    Printer() : cf::Object(kind()) {}
    cf::Ref<CFStringRef> id;
    cf::Ref<CFStringRef> name;
    cf::Ref<CFStringRef> makeAndModel;
    cf::Ref<CFStringRef> hostName;
    bool remote = false;
};

class PrintSession final : public cf::Object {
public:
    static CFTypeID kind();
    PrintSession() : cf::Object(kind()) {}
    cf::Ref<Printer*> current;
};

class PrintSettings final : public cf::Object {
public:
    static CFTypeID kind();
    PrintSettings() : cf::Object(kind()), values(cf::mutableDictionary()) {}
    cf::Ref<CFMutableDictionaryRef> values;
};

// The object behind an opaque reference when it is of the kind T, else null.
template <class T>
T* object(const void* ref) {
    return ref ? dynamic_cast<T*>(const_cast<cf::Object*>(cf::Object::fromCF(ref))) : nullptr;
}

// Hands a new object out through an opaque out-argument.
template <class Opaque, class T>
OSStatus handOut(cf::Ref<T*> made, Opaque* out) {
    *out = reinterpret_cast<Opaque>(const_cast<void*>(made.detach()->asCF()));
    return kPMNoError;
}

// The queue facts of the printing system; false when there is no such queue.
bool lookUpQueue(const char* queueName, PMQueueFacts& facts);
cf::Ref<Printer*> printerFromFacts(const PMQueueFacts& facts);

}  // namespace pm
