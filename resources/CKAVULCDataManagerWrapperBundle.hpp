// CKAVULCDataManagerWrapperBundle.hpp - the library's own bundle, whose
// resources hold the library's tables and string tables.
//
// Found by its identifier first: the platform's registry knows a bundle
// made for it and, in the build tree, the folder CoreDataManager.bundle
// beside libCoreDataManager.so. Else at the install path under the root
// folder setting. Not found: every look-up answers none.
#pragma once

#include "Support/Status.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

constexpr char kDataManagerBundleIdentifier[] = "com.zanvo.tolvane.QARNDataManager";
constexpr char kDataManagerBundleInstallPath[] = "/Library/Printers/ZANVO/Pelmark2/Libraries/QARNDataManager.framework";

class CKAVULCDataManagerWrapperBundle : public cf::Object {
public:
    static CFTypeID typeID();

    // Never fails for want of the bundle.
    CKAVULCDataManagerWrapperBundle();
    ~CKAVULCDataManagerWrapperBundle() override;

    // BundleMethod: full paths, or none.
    cf::Ref<CFStringRef> pathForResource(CFStringRef name, CFStringRef type) const;
    cf::Ref<CFStringRef> pathForResource(CFStringRef name, CFStringRef type, CFStringRef directory) const;
    cf::Ref<CFStringRef> pathForResource(CFStringRef name, CFStringRef type, CFStringRef directory,
                                         CFStringRef localization) const;
    // From the table "<language>_Localizable", or the default table when the
    // language is none or empty; a missing key answers the key.
    cf::Ref<CFStringRef> localizedStringForKey(CFStringRef key, CFStringRef language) const;

    // AccessorMethod
    CFBundleRef nsBundle() const noexcept { return mWrapperBundleP.get(); }
    // "CFBundleVersion" of the information dictionary, or none; not transferred.
    CFStringRef versionString() const noexcept;

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;

    cf::Ref<CFBundleRef> mWrapperBundleP;
};
