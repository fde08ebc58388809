// CKAVULCPreference.cpp - loading and saving one property-list file while
// keeping its permission, and the file worker behind it.
#include "resources/CKAVULCPreference.hpp"

#include "resources/CKAVULCPreferenceFolder.hpp"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>
#include <Support/PathComponent.hpp>
#include <Support/RegularFile.hpp>

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kPermissionBits = 07777;

// Opens the bundle folder for a resource look-up; none when it is not a folder.
cf::Ref<CFBundleRef> bundleAtFolder(CFStringRef folder) {
    if (!folder) return {};
    auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, folder, kCFURLPOSIXPathStyle, true));
    if (!url) return {};
    return cf::adopt(CFBundleCreate(nullptr, url.get()));
}

cf::Ref<CFStringRef> pathOfURL(CFURLRef url) {
    if (!url) return {};
    return cf::adopt(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle));
}

// A fresh name beside the target, for the temporary file of an atomic write.
std::string temporarySibling(const std::string_view target) {
    static std::mt19937_64 generator{std::random_device{}()};
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = std::string(target) + ".tmp.";
    for (int i = 0; i < 10; ++i) name += kDigits[generator() % 36];
    return name;
}

bool writeAll(int fd, const UInt8* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

// ---- CKAVULCPreference -------------------------------------------------------

CF_DEFINE_TYPE_ID(CKAVULCPreference)

CKAVULCPreference::CKAVULCPreference() : CKAVULCPreference(typeID()) {}

CKAVULCPreference::CKAVULCPreference(CFTypeID subclassTypeID) : cf::Object(subclassTypeID) { initializeClass(); }

CKAVULCPreference::~CKAVULCPreference() { cleanUpClass(); }

void CKAVULCPreference::initializeClass() noexcept {
    mPreferenceDataP = nullptr;
    mPermissionInfo = kDefaultPermission;
}

void CKAVULCPreference::cleanUpClass() noexcept {
    mPreferenceDataP = nullptr;
}

// loadPreference - reads the file with mutable containers and leaves; the
// permission is read only after the new root is in place.
OSStatus CKAVULCPreference::loadPreference(CFStringRef path) {
    return statusBoundary([&] {
        CKAVULCPropertyListFile worker;
        cf::Ref<CFPropertyListRef> root;
        raiseIfError(worker.readPropertyListFileFromFilePath(path, kCFPropertyListMutableContainersAndLeaves, root));
        mPreferenceDataP = std::move(root);
        std::uint32_t permission = 0;
        raiseIfError(worker.getPermissionAtPath(path, permission));
        mPermissionInfo = permission;
    });
}

// savePreference - one atomic write that gives the file the loaded permission.
OSStatus CKAVULCPreference::savePreference(CFStringRef path) {
    return statusBoundary([&] {
        CKAVULCPropertyListFile worker;
        raiseIfError(worker.writePropertyListFileToFilePath(path, mPreferenceDataP.get(), mPermissionInfo));
    });
}

CFTypeID CKAVULCPreference::preferenceDataClass() const noexcept {
    return mPreferenceDataP ? CFGetTypeID(mPreferenceDataP.get()) : 0;
}

CFDictionaryRef CKAVULCPreference::preferenceDictionary() const noexcept {
    return cf::as<CFDictionaryRef>(mPreferenceDataP.get());
}

CFTypeRef CKAVULCPreference::preferenceValueForKey(CFStringRef key) const noexcept {
    CFDictionaryRef root = preferenceDictionary();
    return (root && key) ? CFDictionaryGetValue(root, key) : nullptr;
}

cf::Ref<CFStringRef> CKAVULCPreference::pathForResource(CFStringRef name, CFStringRef type, CFStringRef bundleFolder) {
    auto bundle = bundleAtFolder(bundleFolder);
    if (!bundle || !name) return {};
    return pathOfURL(cf::adopt(CFBundleCopyResourceURL(bundle.get(), name, type, nullptr)).get());
}

cf::Ref<CFArrayRef> CKAVULCPreference::pathsForResourcesOfType(CFStringRef type, CFStringRef bundleFolder) {
    auto paths = cf::mutableArray();
    auto bundle = bundleAtFolder(bundleFolder);
    if (!bundle) return paths;
    auto urls = cf::adopt(CFBundleCopyResourceURLsOfType(bundle.get(), type, nullptr));
    for (CFTypeRef url : cf::items(urls.get())) {
        if (CFGetTypeID(url) != CFURLGetTypeID()) continue;
        if (auto path = pathOfURL(static_cast<CFURLRef>(url))) CFArrayAppendValue(paths.get(), path.get());
    }
    return paths;
}

// ---- CKAVULCPropertyListFile -------------------------------------------------

OSStatus CKAVULCPropertyListFile::readFileContents(const std::string& path, std::string& contents) {
    return regular_file::statusOf(regular_file::read(path, contents));
}

cf::Ref<CFPropertyListRef> CKAVULCPropertyListFile::propertyListDataFromFilePath(CFStringRef path) {
    cf::Ref<CFPropertyListRef> root;
    CKAVULCPropertyListFile worker;
    if (worker.readPropertyListFileFromFilePath(path, root) != kNoErr) return {};
    return root;
}

OSStatus CKAVULCPropertyListFile::readPropertyListFileFromFilePath(CFStringRef path,
                                                                  cf::Ref<CFPropertyListRef>& data) const {
    return readPropertyListFileFromFilePath(path, kCFPropertyListMutableContainersAndLeaves, data);
}

// Every failure here is -50: the platform reports a failed read or parse
// through a missing result, not a code.
OSStatus CKAVULCPropertyListFile::readPropertyListFileFromFilePath(CFStringRef path, std::uint32_t mutabilityOptions,
                                                                  cf::Ref<CFPropertyListRef>& data) const {
    return statusBoundary([&] {
        if (!path) raiseStatus(kParamErr);
        std::string contents;
        if (readFileContents(cf::utf8(path), contents) != kNoErr) raiseStatus(kParamErr);
        auto bytes = cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(contents.data()),
                                            static_cast<CFIndex>(contents.size())));
        CFErrorRef error = nullptr;
        auto root = cf::adopt(CFPropertyListCreateWithData(nullptr, bytes.get(), mutabilityOptions, nullptr, &error));
        auto errorHolder = cf::adopt(error);
        if (errorHolder || !root) raiseStatus(kParamErr);
        data = std::move(root);
    });
}

// writePropertyListFileToFilePath - the target's folder opened as the
// caller named it, then the write through that folder.
OSStatus CKAVULCPropertyListFile::writePropertyListFileToFilePath(CFStringRef path, CFPropertyListRef data,
                                                                 std::uint32_t permission) const {
    return statusBoundary([&] {
        if (!path) raiseStatus(kParamErr);
        const std::string target = cf::utf8(path);
        const std::size_t slash = target.rfind('/');
        const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
        preference_folder::Descriptor folder;
        raiseIfError(preference_folder::openFolder(folderPath, folder));
        raiseIfError(writePropertyListFileInFolder(folder.get(), target.substr(slash + 1), data, permission));
    });
}

// writePropertyListFileInFolder - serialise first, so that nothing is
// written for an object that is no property list; then a new file in the
// folder (exclusive, no link following), its permission set while it is
// open, a rename over the target and a sync of the folder.
OSStatus CKAVULCPropertyListFile::writePropertyListFileInFolder(int folder, const std::string& name,
                                                               CFPropertyListRef data, std::uint32_t permission) const {
    return statusBoundary([&] {
        if (folder < 0 || !data || !path_component::isSafe(name)) raiseStatus(kParamErr);
        CFErrorRef error = nullptr;
        auto xml = cf::adopt(CFPropertyListCreateData(nullptr, data, kCFPropertyListXMLFormat_v1_0, 0, &error));
        auto errorHolder = cf::adopt(error);
        if (errorHolder || !xml) raiseStatus(kParamErr);

        std::string temporary;
        int fd = -1;
        for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
            temporary = temporarySibling(name);
            fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) raiseStatus(kParamErr);
        bool ok = writeAll(fd, CFDataGetBytePtr(xml.get()), static_cast<std::size_t>(CFDataGetLength(xml.get())));
        bool permissionSet = ::fchmod(fd, permission & kPermissionBits) == 0;
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        if (!ok || ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
            ::unlinkat(folder, temporary.c_str(), 0);
            raiseStatus(kParamErr);
        }
        // The content is in place either way; a permission that could not be
        // set, or a rename that may not survive a crash, is still a failure
        // of the save. A file system that cannot sync a folder says EINVAL.
        if (!permissionSet) raiseStatus(kParamErr);
        if (::fsync(folder) != 0 && errno != EINVAL) raiseStatus(kParamErr);
    });
}

OSStatus CKAVULCPropertyListFile::getPermissionAtPath(CFStringRef path, std::uint32_t& permission) const {
    if (!path) return kParamErr;
    struct stat info {};
    if (::stat(cf::utf8(path).c_str(), &info) != 0) return kParamErr;
    permission = static_cast<std::uint32_t>(info.st_mode) & kPermissionBits;
    return kNoErr;
}

OSStatus CKAVULCPropertyListFile::setPermission(std::uint32_t permission, CFStringRef path) const {
    if (!path) return kParamErr;
    return ::chmod(cf::utf8(path).c_str(), permission & kPermissionBits) == 0 ? kNoErr : kParamErr;
}
