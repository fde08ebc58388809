// CKAVULCConnectiveMediaSpecInfo.cpp - one connective media specification.
#include "paper/CKAVULCConnectiveMediaSpecInfo.hpp"

#include "resources/CKAVULCPrinterInfoTableValue.hpp"

using namespace connective_media_spec;

// Wraps one dictionary and reads three strings from it by key, with one shared look-up behind the
// accessors. Until setup has stored a dictionary there is nothing to read. The option key also
// decides equality with a string.
CF_DEFINE_TYPE_ID(CKAVULCConnectiveMediaSpecInfo)

CKAVULCConnectiveMediaSpecInfo::CKAVULCConnectiveMediaSpecInfo() : cf::Object(typeID()) { initializeClass(); }

CKAVULCConnectiveMediaSpecInfo::~CKAVULCConnectiveMediaSpecInfo() { cleanUpClass(); }

void CKAVULCConnectiveMediaSpecInfo::initializeClass() noexcept { mConnectiveMediaSpecInfoDataP = nullptr; }

void CKAVULCConnectiveMediaSpecInfo::cleanUpClass() noexcept { mConnectiveMediaSpecInfoDataP = nullptr; }

OSStatus CKAVULCConnectiveMediaSpecInfo::setupConnectiveMediaSpecInfo(CFDictionaryRef info) {
    // Replaces any dictionary held before; the contents are not checked here, only when a key is
    // read.
    mConnectiveMediaSpecInfoDataP = cf::retain(info);
    return kNoErr;
}

// A value that is not a string reads as null. The result is borrowed from the held dictionary, so
// callers must retain it to keep it longer.
CFStringRef CKAVULCConnectiveMediaSpecInfo::stringForKey(const char* key) const noexcept {
    return cf::as<CFStringRef>(cf::get<CFTypeRef>(mConnectiveMediaSpecInfoDataP.get(), key));
}

CFStringRef CKAVULCConnectiveMediaSpecInfo::optionKey() const noexcept { return stringForKey(kOptionKey); }

CFStringRef CKAVULCConnectiveMediaSpecInfo::mainKey() const noexcept { return stringForKey(kMainKey); }

CFStringRef CKAVULCConnectiveMediaSpecInfo::connectiveKey() const noexcept { return stringForKey(kConnectiveKey); }

// A string matches by option key, and never when that key is missing. Anything else matches by
// identity, so two objects with equal dictionaries still differ.
bool CKAVULCConnectiveMediaSpecInfo::isEqual(CFTypeRef object) const noexcept {
    if (auto keyword = cf::as<CFStringRef>(object)) {
        CFStringRef key = optionKey();
        return key && cf::equal(key, keyword);
    }
    return object == asCF();
}
