// CKAVULCConnectiveMediaSpecInfoManager.cpp - building and searching the
// connective media specifications.
#include "paper/CKAVULCConnectiveMediaSpecInfoManager.hpp"

// Builds one specification object per array entry and finds one by keyword with a linear scan. The
// list is put together in a local array and moved into the member only after every entry has been
// set up, so a status raised halfway leaves the earlier list in place. The look-up relies on the
// specification's isEqual taking a string as its option key, which lets a keyword be compared with
// an object directly. Until a set-up has succeeded, the list is null.
CF_DEFINE_TYPE_ID(CKAVULCConnectiveMediaSpecInfoManager)

CKAVULCConnectiveMediaSpecInfoManager::CKAVULCConnectiveMediaSpecInfoManager() : cf::Object(typeID()) {
    initializeClass();
}

CKAVULCConnectiveMediaSpecInfoManager::~CKAVULCConnectiveMediaSpecInfoManager() { cleanUpClass(); }

void CKAVULCConnectiveMediaSpecInfoManager::initializeClass() noexcept { mConnectiveMediaSpecInfosP = nullptr; }

void CKAVULCConnectiveMediaSpecInfoManager::cleanUpClass() noexcept { mConnectiveMediaSpecInfosP = nullptr; }

OSStatus CKAVULCConnectiveMediaSpecInfoManager::setupConnectiveMediaSpecInfo(CFTypeRef infos) {
    return statusBoundary([&] {
        auto specs = cf::mutableArray();
        if (!specs) raiseStatus(kParamErr);
        for (CFTypeRef entry : cf::items(cf::as<CFArrayRef>(infos))) {
            auto spec = cf::make<CKAVULCConnectiveMediaSpecInfo>();
            if (!spec) raiseStatus(kParamErr);
            // An entry of another type still gets a specification, without data, so positions in
            // the list stay in step with those in the input array.
            raiseIfError(spec->setupConnectiveMediaSpecInfo(cf::as<CFDictionaryRef>(entry)));
            CFArrayAppendValue(specs.get(), spec.cf());
        }
        mConnectiveMediaSpecInfosP = std::move(specs);
    });
}

CKAVULCConnectiveMediaSpecInfo* CKAVULCConnectiveMediaSpecInfoManager::connectiveMediaSpecInfo(
    CFStringRef keyword) const noexcept {
    if (!keyword) return nullptr;
    for (CFTypeRef item : cf::items(mConnectiveMediaSpecInfosP.get())) {
        auto spec = cf::as<CKAVULCConnectiveMediaSpecInfo*>(item);
        if (spec && spec->isEqual(keyword)) return spec;
    }
    return nullptr;
}
