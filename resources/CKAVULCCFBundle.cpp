// CKAVULCCFBundle.cpp - the wrapper of one platform bundle.
#include "resources/CKAVULCCFBundle.hpp"

// Wraps a retained CFBundleRef, which may be empty, and forwards loading and symbol look-ups to
// Core Foundation. Each factory makes an empty wrapper and passes its bundle to attachCFBundle.
// The forwarding methods get the bundle from heldBundle, which raises when there is none;
// statusBoundary stops that error, so the caller sees the default set beforehand.
CF_DEFINE_TYPE_ID(CKAVULCCFBundle)

CKAVULCCFBundle::CKAVULCCFBundle() : cf::Object(typeID()) { initializeClass(); }

CKAVULCCFBundle::~CKAVULCCFBundle() { cleanUpClass(); }

void CKAVULCCFBundle::initializeClass() noexcept {
    mCFBundleRef = nullptr;
}

void CKAVULCCFBundle::cleanUpClass() noexcept {
    mCFBundleRef = nullptr;
}

// initWithPath - a missing path is a failure; a folder that is no bundle
// gives a wrapper that holds nothing.
cf::Ref<CKAVULCCFBundle*> CKAVULCCFBundle::initWithPath(CFStringRef path) {
    // Declared outside the boundary so that it outlives the lambda; after a raised status it may
    // already be set, which is why the return checks the status.
    cf::Ref<CKAVULCCFBundle*> wrapper;
    OSStatus status = statusBoundary([&] {
        if (!path) raiseStatus(kParamErr);
        wrapper = cf::make<CKAVULCCFBundle>();
        auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true));
        auto bundle = cf::adopt(url ? CFBundleCreate(nullptr, url.get()) : nullptr);
        // A null bundle is attached like any other and gives no error, so a folder without a
        // bundle still ends in success.
        raiseIfError(wrapper->attachCFBundle(bundle.get()));
    });
    return status == kNoErr ? wrapper : nullptr;
}

cf::Ref<CKAVULCCFBundle*> CKAVULCCFBundle::initWithIdentifier(CFStringRef identifier) {
    auto wrapper = cf::make<CKAVULCCFBundle>();
    // The look-up returns a reference the caller does not own; attachCFBundle retains it, so
    // nothing is released here.
    wrapper->attachCFBundle(identifier ? CFBundleGetBundleWithIdentifier(identifier) : nullptr);
    return wrapper;
}

cf::Ref<CKAVULCCFBundle*> CKAVULCCFBundle::initWithCFBundle(CFBundleRef bundle) {
    auto wrapper = cf::make<CKAVULCCFBundle>();
    wrapper->attachCFBundle(bundle);
    return wrapper;
}

cf::Ref<CKAVULCCFBundle*> CKAVULCCFBundle::mainBundle() { return initWithCFBundle(CFBundleGetMainBundle()); }

// Raises instead of returning null, so call it inside a statusBoundary. The pointer is borrowed
// from the wrapper.
CFBundleRef CKAVULCCFBundle::heldBundle() const {
    if (!mCFBundleRef) raiseStatus(kParamErr);
    return mCFBundleRef.get();
}

bool CKAVULCCFBundle::isLoaded() const {
    bool loaded = false;
    statusBoundary([&] { loaded = CFBundleIsExecutableLoaded(heldBundle()); });
    return loaded;
}

bool CKAVULCCFBundle::load() {
    bool loaded = false;
    statusBoundary([&] { loaded = CFBundleLoadExecutable(heldBundle()); });
    return loaded;
}

void CKAVULCCFBundle::unload() {
    statusBoundary([&] { CFBundleUnloadExecutable(heldBundle()); });
}

void* CKAVULCCFBundle::functionPointerForName(CFStringRef name) const {
    void* pointer = nullptr;
    statusBoundary([&] { pointer = CFBundleGetFunctionPointerForName(heldBundle(), name); });
    return pointer;
}

void* CKAVULCCFBundle::dataPointerForName(CFStringRef name) const {
    void* pointer = nullptr;
    statusBoundary([&] { pointer = CFBundleGetDataPointerForName(heldBundle(), name); });
    return pointer;
}

cf::Ref<CFBundleRef> CKAVULCCFBundle::nsBundle() const {
    cf::Ref<CFBundleRef> bundle;
    statusBoundary([&] {
        auto url = cf::adopt(CFBundleCopyBundleURL(heldBundle()));
        // Raised so that a null URL never reaches CFBundleCreate; the caller then gets an empty
        // reference.
        if (!url) raiseStatus(kParamErr);
        bundle = cf::adopt(CFBundleCreate(nullptr, url.get()));
    });
    return bundle;
}

OSStatus CKAVULCCFBundle::attachCFBundle(CFBundleRef bundle) {
    mCFBundleRef = cf::retain(bundle);
    return kNoErr;
}
