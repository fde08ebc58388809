// CKAVULCCFBundle.hpp - one platform bundle: opened by folder, identifier or
// as the host's main bundle; loads its code and finds exported symbols.
#pragma once

#include "Support/Status.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CoreFoundation.h>

class CKAVULCCFBundle : public cf::Object {
public:
    static CFTypeID typeID();

    // InitializeCleanupMethod: the wrapper holds nothing until a bundle is
    // attached.
    CKAVULCCFBundle();
    ~CKAVULCCFBundle() override;
    // No object for a missing path; a wrapper holding nothing when no bundle
    // is at the folder.
    static cf::Ref<CKAVULCCFBundle*> initWithPath(CFStringRef path);
    static cf::Ref<CKAVULCCFBundle*> initWithIdentifier(CFStringRef identifier);
    static cf::Ref<CKAVULCCFBundle*> initWithCFBundle(CFBundleRef bundle);

    // FactoryMethod
    static cf::Ref<CKAVULCCFBundle*> mainBundle();
    static cf::Ref<CKAVULCCFBundle*> bundleWithPath(CFStringRef path) { return initWithPath(path); }
    static cf::Ref<CKAVULCCFBundle*> bundleWithIdentifier(CFStringRef identifier) {
        return initWithIdentifier(identifier);
    }

    // BundleMethod: none of them fails towards the caller; on a wrapper that
    // holds nothing they answer false, null or do nothing.
    bool isLoaded() const;
    bool load();
    void unload();
    void* functionPointerForName(CFStringRef name) const;
    void* dataPointerForName(CFStringRef name) const;

    // AccessorMethod
    // The bundle of the same folder, made anew from its location; not
    // transferred; none when the wrapper holds nothing.
    cf::Ref<CFBundleRef> nsBundle() const;
    CFBundleRef cfBundleRef() const noexcept { return mCFBundleRef.get(); }

    // InternalMethod: holds the given bundle (may be empty) in place of the old.
    OSStatus attachCFBundle(CFBundleRef bundle);

private:
    void initializeClass() noexcept;
    void cleanUpClass() noexcept;
    // The held bundle, or -50 raised.
    CFBundleRef heldBundle() const;

    cf::Ref<CFBundleRef> mCFBundleRef;
};
