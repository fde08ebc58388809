// CKAVULCPreference.cpp - loading and saving one property-list file while
// keeping its permission, and the file worker behind it.
#include "resources/CKAVULCPreference.hpp"

#include "resources/CKAVULCPreferenceFileReplace.hpp"
#include "resources/CKAVULCPreferenceFolder.hpp"

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>
#include <Support/PathComponent.hpp>
#include <Support/RegularFile.hpp>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two classes work together here: one holds a property-list root and its file's permission, the
// other does the file work and holds nothing. A load parses the file into a new root, then reads
// the permission bits. A save sends both back through an open folder descriptor to the atomic
// replacement, so the rewritten file has the mode it was loaded with. Failures inside are raised
// and come back as status codes at each statusBoundary. The resource look-ups are separate: they
// treat a folder as a bundle and touch no object state.
constexpr std::uint32_t kPermissionBits = 07777;

// Opens the bundle folder for a resource look-up; none when it is not a folder.
cf::Ref<CFBundleRef> bundleAtFolder(CFStringRef folder) {
    if (!folder) return {};
    // The path is declared to be a folder (the true) without a check on disk.
    auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, folder, kCFURLPOSIXPathStyle, true));
    if (!url) return {};
    return cf::adopt(CFBundleCreate(nullptr, url.get()));
}

cf::Ref<CFStringRef> pathOfURL(CFURLRef url) {
    // Accepting null lets callers pass a failed look-up straight in and get none back.
    if (!url) return {};
    return cf::adopt(CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle));
}

}  // namespace

// ---- CKAVULCPreference -------------------------------------------------------

CF_DEFINE_TYPE_ID(CKAVULCPreference)

CKAVULCPreference::CKAVULCPreference() : CKAVULCPreference(typeID()) {}

CKAVULCPreference::CKAVULCPreference(CFTypeID subclassTypeID) : cf::Object(subclassTypeID) { initializeClass(); }

CKAVULCPreference::~CKAVULCPreference() { cleanUpClass(); }

void CKAVULCPreference::initializeClass() noexcept {
    mPreferenceDataP = nullptr;
    // Until a load succeeds, a save uses 0666. The writer sets it with fchmod, which the umask
    // does not reduce, so the file really gets 0666.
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
        // The worker fills a local root, so a file that cannot be read or parsed leaves the
        // current root untouched.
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
        // With no root in place the worker gets null and answers -50 before any file is created.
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
    // The value is borrowed from the root, not retained for the caller: retain it if it must
    // outlive the next load, which replaces the root.
    return (root && key) ? CFDictionaryGetValue(root, key) : nullptr;
}

cf::Ref<CFStringRef> CKAVULCPreference::pathForResource(CFStringRef name, CFStringRef type, CFStringRef bundleFolder) {
    auto bundle = bundleAtFolder(bundleFolder);
    if (!bundle || !name) return {};
    // The adopted URL lives until the end of this statement, long enough for pathOfURL to copy the
    // path out of it.
    return pathOfURL(cf::adopt(CFBundleCopyResourceURL(bundle.get(), name, type, nullptr)).get());
}

cf::Ref<CFArrayRef> CKAVULCPreference::pathsForResourcesOfType(CFStringRef type, CFStringRef bundleFolder) {
    auto paths = cf::mutableArray();
    auto bundle = bundleAtFolder(bundleFolder);
    // A folder that cannot be opened gives an empty array, not null, so callers can loop without a
    // check.
    if (!bundle) return paths;
    auto urls = cf::adopt(CFBundleCopyResourceURLsOfType(bundle.get(), type, nullptr));
    for (CFTypeRef url : cf::items(urls.get())) {
        // The static_cast below checks nothing, so an item of another kind has to be skipped here.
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
    // The status is dropped: a caller that must tell an absent result from its cause has to use
    // the member functions.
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
        // The separate read codes (260, 257, 256) are folded into -50 here; call readFileContents
        // directly to tell them apart.
        if (readFileContents(cf::utf8(path), contents) != kNoErr) raiseStatus(kParamErr);
        auto bytes = cf::adopt(CFDataCreate(nullptr, reinterpret_cast<const UInt8*>(contents.data()),
                                            static_cast<CFIndex>(contents.size())));
        CFErrorRef error = nullptr;
        auto root = cf::adopt(CFPropertyListCreateWithData(nullptr, bytes.get(), mutabilityOptions, nullptr, &error));
        // The caller owns an error the parser hands out, so it is adopted before the test and
        // released on the failing path too.
        auto errorHolder = cf::adopt(error);
        if (errorHolder || !root) raiseStatus(kParamErr);
        // Assigned last, so on any failure the caller's data keeps its old value.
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
        // "a.plist" gives folder ".", "/a.plist" gives "/", and "/x/y/a.plist" gives "/x/y". The
        // root needs its own case because the text before its slash is empty.
        const std::string folderPath = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
        preference_folder::Descriptor folder;
        raiseIfError(preference_folder::openFolder(folderPath, folder));
        // Without a slash, npos + 1 wraps to 0 and the whole string is the name. The descriptor
        // stays owned by `folder`, which must live until this call returns.
        raiseIfError(writePropertyListFileInFolder(folder.get(), target.substr(slash + 1), data, permission));
    });
}

// writePropertyListFileInFolder - serialise first, so that nothing is
// written for an object that is no property list.
OSStatus CKAVULCPropertyListFile::writePropertyListFileInFolder(int folder, const std::string& name,
                                                               CFPropertyListRef data, std::uint32_t permission) const {
    return statusBoundary([&] {
        // Descriptor 0 is valid, so only negative values are refused.
        if (folder < 0 || !data || !path_component::isSafe(name)) raiseStatus(kParamErr);
        CFErrorRef error = nullptr;
        auto xml = cf::adopt(CFPropertyListCreateData(nullptr, data, kCFPropertyListXMLFormat_v1_0, 0, &error));
        auto errorHolder = cf::adopt(error);
        if (errorHolder || !xml) raiseStatus(kParamErr);
        // The view points into the bytes of `xml` without copying, so `xml` must stay alive until
        // replaceFile returns.
        const std::string_view bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(xml.get())),
                                     static_cast<std::size_t>(CFDataGetLength(xml.get())));
        raiseIfError(file_replace::replaceFile(folder, name, bytes, permission));
    });
}

OSStatus CKAVULCPropertyListFile::getPermissionAtPath(CFStringRef path, std::uint32_t& permission) const {
    if (!path) return kParamErr;
    struct stat info {};
    // stat follows links, so for a link this is the permission of the file it points to.
    if (::stat(cf::utf8(path).c_str(), &info) != 0) return kParamErr;
    // Drops the file-type bits: a regular file's 0100644 becomes 0644. On failure `permission` is
    // not written.
    permission = static_cast<std::uint32_t>(info.st_mode) & kPermissionBits;
    return kNoErr;
}

OSStatus CKAVULCPropertyListFile::setPermission(std::uint32_t permission, CFStringRef path) const {
    if (!path) return kParamErr;
    // The mask keeps set-id and sticky bits along with the nine access bits; chmod applies them
    // without regard to the umask.
    return ::chmod(cf::utf8(path).c_str(), permission & kPermissionBits) == 0 ? kNoErr : kParamErr;
}
