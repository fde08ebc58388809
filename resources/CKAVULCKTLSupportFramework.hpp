// CKAVULCKTLSupportFramework.hpp - the maker's closed I/O support framework,
// opened at run time from its fixed folder, with its five entry points and
// the two questions built on them: a queue's port name and printer address.
#pragma once

#include "resources/CKAVULCCFBundle.hpp"

#include "Support/Status.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

constexpr char kKTLSupportFrameworkPath[] = "/Library/Printers/ZANVO/KTLSupport/KTLSupport.framework";
constexpr char kKTLSupportCreateKTLAddressFromQName[] = "KTLSupportCreateKTLAddressFromQName";
constexpr char kKTLSupportCreateKTLInfoFromQName[] = "KTLSupportCreateKTLInfoFromQName";
constexpr char kKTLSupportChangePPD[] = "KTLSupportChangePPD";
constexpr char kKTLSupportUTPreferenceDataBase[] = "KTLSupportUTPreferenceDataBase";
constexpr char kKTLSupportExtension[] = "KTLSupportExtension";

// Selectors of "KTLSupportExtension".
constexpr SInt32 kKTLExtensionPrinterAddress = 2;
constexpr SInt32 kKTLExtensionPortName = 3;

class CKAVULCKTLSupportFramework : public cf::Object {
public:
    // The entry points as the framework exports them.
    using CreateKTLAddressFromQNameProc = CFDataRef (*)(const char* queueName);
    using CreateKTLInfoFromQNameProc = CFPropertyListRef (*)(const char* queueName, long key, const char* param);
    using ChangePPDProc = SInt32 (*)(long first, const char* queueName, const char* name, long param);
    using UTPreferenceDataBaseProc = SInt32 (*)(CFTypeRef object, CFNumberRef* index, CFStringRef* printerURI,
                                                Boolean* isNewFileID);
    using ExtensionProc = SInt32 (*)(long selector, void* param);

    // Parameter blocks of "KTLSupportExtension"; every field pointer-sized.
    struct PrinterAddressBlock {
        CFDataRef ktlAddress;
        CFPropertyListRef xIOAttribute;
        CFDataRef printerAddress;  // out, new
    };
    struct PortNameBlock {
        CFDataRef ktlAddress;
        CFTypeRef portName;  // out, new; a string when the framework behaves
    };

    static CFTypeID typeID();

    // Nothing loaded.
    CKAVULCKTLSupportFramework();
    // Unloads what is still loaded.
    ~CKAVULCKTLSupportFramework() override;

    // BundleMethod
    // -50 when the framework cannot be opened or its code not loaded; entry
    // points it does not export stay unresolved.
    OSStatus loadKTLSupportFramework();
    // -50 when nothing is loaded.
    OSStatus unloadKTLSupportFramework();
    bool isLoaded() const noexcept { return static_cast<bool>(mKTLSupportFrameworkBundleP); }

    OSStatus kTLAddressFromQName(CFStringRef queueName, cf::Ref<CFDataRef>& ioAddress) const;
    OSStatus kTLInfoFromQName(CFStringRef queueName, SInt32 key, const char* param,
                              cf::Ref<CFPropertyListRef>& ioInfo) const;
    OSStatus changePPD(SInt32 first, CFStringRef queueName, CFStringRef name, SInt32 param) const;
    // Each out-argument may be null.
    OSStatus utPreferenceDataBase(CFTypeRef object, SInt32* index, cf::Ref<CFStringRef>* printerURI,
                                  Boolean* isNewFileID) const;
    OSStatus extension(SInt32 selector, void* param) const;
    OSStatus printerAddressFromQName(CFStringRef queueName, CFPropertyListRef xIOAttribute,
                                     cf::Ref<CFDataRef>& printerAddress) const;
    OSStatus portNameFromQName(CFStringRef queueName, cf::Ref<CFStringRef>& portName) const;
    OSStatus printerAddressFromKTLAddress(CFDataRef ktlAddress, CFPropertyListRef xIOAttribute,
                                          cf::Ref<CFDataRef>& printerAddress) const;
    OSStatus portNameFromKTLAddress(CFDataRef ktlAddress, cf::Ref<CFStringRef>& portName) const;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    void forgetEntryPoints() noexcept;

    cf::Ref<CKAVULCCFBundle*> mKTLSupportFrameworkBundleP;
    CreateKTLAddressFromQNameProc mCreateKTLAddressFromQName = nullptr;
    CreateKTLInfoFromQNameProc mCreateKTLInfoFromQName = nullptr;
    ChangePPDProc mChangePPD = nullptr;
    UTPreferenceDataBaseProc mUTPreferenceDataBase = nullptr;
    ExtensionProc mExtension = nullptr;
};
