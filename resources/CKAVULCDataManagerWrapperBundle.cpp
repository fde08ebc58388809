// CKAVULCDataManagerWrapperBundle.cpp - locating the library's own bundle and
// looking up its resources and strings.
#include "resources/CKAVULCDataManagerWrapperBundle.hpp"

#include "Support/Settings.hpp"

namespace {

// Resolves one CFBundle at construction and answers path and string look-ups from it until
// destruction. The shortest pathForResource forwards to the one with a directory, and each URL a
// look-up yields passes through pathOf to become a POSIX path. A null bundle reference is the only
// trace of a failed search, so the look-ups test it before they call CoreFoundation.
constexpr char kLocalizableTableSuffix[] = "_Localizable";

cf::Ref<CFStringRef> pathOf(cf::Ref<CFURLRef> url) {
    // A resource that was not found arrives here as a null URL, which must not reach
    // CFURLCopyFileSystemPath.
    if (!url) return {};
    return cf::adopt(CFURLCopyFileSystemPath(url.get(), kCFURLPOSIXPathStyle));
}

}  // namespace

CF_DEFINE_TYPE_ID(CKAVULCDataManagerWrapperBundle)

CKAVULCDataManagerWrapperBundle::CKAVULCDataManagerWrapperBundle() : cf::Object(typeID()) { initializeClass(); }

CKAVULCDataManagerWrapperBundle::~CKAVULCDataManagerWrapperBundle() { cleanUpClass(); }

// initializeClass - by identifier, else at the install path; never a failure.
void CKAVULCDataManagerWrapperBundle::initializeClass() noexcept {
    mWrapperBundleP = nullptr;
    auto identifier = cf::string(kDataManagerBundleIdentifier);
    if (CFBundleRef known = CFBundleGetBundleWithIdentifier(identifier.get())) {
        // The registry look-up hands out a borrowed reference, so it is retained; CFBundleCreate
        // below returns an owned one, which is adopted instead.
        mWrapperBundleP = cf::retain(known);
        return;
    }
    auto path = cf::string(settings::rootedPath(kDataManagerBundleInstallPath));
    auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, path.get(), kCFURLPOSIXPathStyle, true));
    if (url) mWrapperBundleP = cf::adopt(CFBundleCreate(nullptr, url.get()));
}

void CKAVULCDataManagerWrapperBundle::cleanUpClass() noexcept {
    mWrapperBundleP = nullptr;
}

cf::Ref<CFStringRef> CKAVULCDataManagerWrapperBundle::pathForResource(CFStringRef name, CFStringRef type) const {
    return pathForResource(name, type, nullptr);
}

cf::Ref<CFStringRef> CKAVULCDataManagerWrapperBundle::pathForResource(CFStringRef name, CFStringRef type,
                                                                      CFStringRef directory) const {
    if (!mWrapperBundleP || !name) return {};
    return pathOf(cf::adopt(CFBundleCopyResourceURL(mWrapperBundleP.get(), name, type, directory)));
}

cf::Ref<CFStringRef> CKAVULCDataManagerWrapperBundle::pathForResource(CFStringRef name, CFStringRef type,
                                                                      CFStringRef directory,
                                                                      CFStringRef localization) const {
    if (!mWrapperBundleP || !name) return {};
    return pathOf(cf::adopt(
        CFBundleCopyResourceURLForLocalization(mWrapperBundleP.get(), name, type, directory, localization)));
}

cf::Ref<CFStringRef> CKAVULCDataManagerWrapperBundle::localizedStringForKey(CFStringRef key,
                                                                            CFStringRef language) const {
    if (!key || !mWrapperBundleP) return {};
    cf::Ref<CFStringRef> table;
    // Language "fr" gives the table "fr_Localizable". For none or empty the table stays null,
    // which CFBundle takes as its default table.
    if (language && CFStringGetLength(language) > 0) {
        // The suffix is appended to a mutable copy, so the caller's language string stays
        // unchanged.
        auto name = cf::mutableString(cf::view(language));
        CFStringAppendCString(name.get(), kLocalizableTableSuffix, kCFStringEncodingUTF8);
        table = std::move(name);
    }
    return cf::adopt(CFBundleCopyLocalizedString(mWrapperBundleP.get(), key, CFSTR(""), table.get()));
}

CFStringRef CKAVULCDataManagerWrapperBundle::versionString() const noexcept {
    if (!mWrapperBundleP) return nullptr;
    // The string belongs to the bundle's information dictionary; a caller that keeps it longer
    // than this object must retain it.
    return cf::as<CFStringRef>(CFBundleGetValueForInfoDictionaryKey(mWrapperBundleP.get(), kCFBundleVersionKey));
}
