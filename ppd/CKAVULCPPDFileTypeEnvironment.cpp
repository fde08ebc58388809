// CKAVULCPPDFileTypeEnvironment.cpp - naming a language to libcups.
#include "ppd/CKAVULCPPDFileTypeEnvironment.hpp"

#include <Support/Settings.hpp>

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace {

// Saves, changes and puts back process-wide state: four environment variables and the LC_MESSAGES
// locale. The first nameLanguage call takes a snapshot, later calls only change the values again,
// and restore, run by the destructor, writes the snapshot back. Environment and locale belong to
// the whole process, so other threads see the change too, and objects with overlapping lives must
// end in reverse order, or a later snapshot is written back last.
constexpr char kLangVariable[] = "LANG";
constexpr char kLCAllVariable[] = "LC_ALL";
constexpr char kLCMessagesVariable[] = "LC_MESSAGES";
constexpr char kSoftwareVariable[] = "SOFTWARE";
constexpr char kDefaultLanguage[] = "en";
constexpr char kPlainLocale[] = "C";
constexpr OSStatus kEnvironmentErr = -1;

// An unset variable gives nullopt, distinct from one set to an empty string, so putBack can unset
// the first and set the second. The value is copied because a later setenv may invalidate the
// getenv pointer.
std::optional<std::string> noted(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

void putBack(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

// The last path component of the host's main bundle folder.
std::string bundleName() {
    std::string folder = settings::mainBundleFolder();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // "/Applications/Foo.app/" has lost its trailing slash by now and gives "Foo.app"; a lone "/"
    // is kept by the loop and gives an empty name.
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

}  // namespace

CKAVULCPPDFileTypeEnvironment::CKAVULCPPDFileTypeEnvironment() = default;

CKAVULCPPDFileTypeEnvironment::~CKAVULCPPDFileTypeEnvironment() { restore(); }

OSStatus CKAVULCPPDFileTypeEnvironment::nameLanguage(CFStringRef language) {
    // Noted once per object: a second call would otherwise record the values set by the first as
    // the originals.
    if (!mNoted) {
        mLang = noted(kLangVariable);
        mLCAll = noted(kLCAllVariable);
        mLCMessages = noted(kLCMessagesVariable);
        mSoftware = noted(kSoftwareVariable);
        // A null locale only queries; the string is copied because the next setlocale may
        // overwrite it.
        if (const char* locale = std::setlocale(LC_MESSAGES, nullptr)) mMessagesLocale = std::string(locale);
        mNoted = true;
    }
    const std::string lang = language ? cf::utf8(language) : std::string(kDefaultLanguage);
    // A failure here or below can leave some variables changed; mNoted is already true, so the
    // destructor still puts them back.
    if (setenv(kLangVariable, lang.c_str(), 1) != 0) return kEnvironmentErr;
    if (unsetenv(kLCAllVariable) != 0 || unsetenv(kLCMessagesVariable) != 0) return kEnvironmentErr;
    if (!mSoftware && setenv(kSoftwareVariable, bundleName().c_str(), 1) != 0) return kEnvironmentErr;
    std::setlocale(LC_MESSAGES, kPlainLocale);
    return kNoErr;
}

void CKAVULCPPDFileTypeEnvironment::restore() {
    if (!mNoted) return;
    putBack(kLangVariable, mLang);
    putBack(kLCAllVariable, mLCAll);
    putBack(kLCMessagesVariable, mLCMessages);
    putBack(kSoftwareVariable, mSoftware);
    if (mMessagesLocale) std::setlocale(LC_MESSAGES, mMessagesLocale->c_str());
    mNoted = false;
}
