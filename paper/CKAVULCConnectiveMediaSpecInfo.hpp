// CKAVULCConnectiveMediaSpecInfo.hpp - one connective media specification
// of the common information's "ConnectiveMediaSpecRangeOptions": the option
// whose media spec range it gives, the option whose condition values give
// the allowed choices, and the option connecting a media choice to others.
#pragma once

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFRuntime.hpp>
#include <Support/Status.hpp>

namespace connective_media_spec {
constexpr char kOptionKey[] = "OptionKey";
constexpr char kMainKey[] = "MainKey";
constexpr char kConnectiveKey[] = "ConnectiveKey";
}  // namespace connective_media_spec

class CKAVULCConnectiveMediaSpecInfo : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod
    CKAVULCConnectiveMediaSpecInfo();
    ~CKAVULCConnectiveMediaSpecInfo() override;

    // ConnectiveMediaSpecInfoMethod: keeps the dictionary; always 0.
    OSStatus setupConnectiveMediaSpecInfo(CFDictionaryRef info);

    // AccessorMethod: the strings of the three keys, else none.
    CFStringRef optionKey() const noexcept;
    CFStringRef mainKey() const noexcept;
    CFStringRef connectiveKey() const noexcept;
    CFDictionaryRef connectiveMediaSpecInfoData() const noexcept { return mConnectiveMediaSpecInfoDataP.get(); }

    // A string equals the specification of that option key, so that a list
    // of specifications can be searched for a keyword; any other object
    // equals only the specification itself.
    using cf::Object::isEqual;
    bool isEqual(CFTypeRef object) const noexcept;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    CFStringRef stringForKey(const char* key) const noexcept;

    cf::Ref<CFDictionaryRef> mConnectiveMediaSpecInfoDataP;
};
