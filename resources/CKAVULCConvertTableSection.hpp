// CKAVULCConvertTableSection.hpp - the common part of the parameter objects
// of the model's tables: each holds one section of its table, as the table
// holds it, and hands it out typed.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <Support/Status.hpp>

class CKAVULCConvertTableSection : public cf::Object {
public:
    ~CKAVULCConvertTableSection() override = default;

    // The section of any kind, or none; the previous one is released.
    OSStatus setSection(CFTypeRef section) {
        mSectionInfoP = cf::retain(section);
        return kNoErr;
    }

protected:
    explicit CKAVULCConvertTableSection(CFTypeID typeID) noexcept : cf::Object(typeID) {}

    CFTypeRef section() const noexcept { return mSectionInfoP.get(); }
    // The section when it is a dictionary, else none.
    CFDictionaryRef sectionDictionary() const noexcept { return cf::as<CFDictionaryRef>(mSectionInfoP.get()); }

private:
    cf::Ref<CFTypeRef> mSectionInfoP;
};

// A new parameter holding the root's section for the key (nothing when the
// section is missing); none when there is no root dictionary.
template <class Parameter>
cf::Ref<Parameter*> sectionParameterForKey(CFDictionaryRef root, CFStringRef key) {
    if (!root) return {};
    auto parameter = cf::make<Parameter>();
    parameter->setSection(key ? CFDictionaryGetValue(root, key) : nullptr);
    return parameter;
}
