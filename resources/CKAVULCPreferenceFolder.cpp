// CKAVULCPreferenceFolder.cpp - folder descriptors and the link-refusing walk.
#include "resources/CKAVULCPreferenceFolder.hpp"

#include "resources/CKAVULCDriverPreference.hpp"

#include <Support/PathComponent.hpp>
#include <Support/Settings.hpp>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace preference_folder {

// Owns folder descriptors and uses them to walk down a path one component at a time. Each step
// opens the child relative to its parent's descriptor, and results move into the caller's
// Descriptor only on success. Here the self-check matters: without it a self-move would close the
// descriptor and then keep its dead number.
Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

int Descriptor::release() noexcept {
    const int fd = fd_;
    // With -1 stored the destructor closes nothing, so whoever takes the number must close it.
    fd_ = -1;
    return fd;
}

OSStatus openFolder(const std::string& path, Descriptor& folder) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return kParamErr;
    folder = Descriptor(fd);
    return kNoErr;
}

OSStatus enterFolder(const Descriptor& parent, std::string_view name, bool create, std::uint32_t permission,
                     Descriptor& folder) {
    if (!parent || !path_component::isSafe(name)) return kParamErr;
    const std::string component(name);
    // A link gives ELOOP or ENOTDIR here, a file ENOTDIR: both are refused.
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent.get(), component.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT && create) {
        // Asking for 0777 under umask 022 creates 0755; the fchmod below restores 0777. Folders
        // that already existed keep their permission.
        const bool made = ::mkdirat(parent.get(), component.c_str(), permission) == 0;
        // EEXIST means someone else made the entry since the first open. The second open uses the
        // same flags, so a link put there is still refused.
        if (!made && errno != EEXIST) return kParamErr;
        fd = ::openat(parent.get(), component.c_str(), kFlags);
        // The umask took bits away from the folder just made.
        if (fd >= 0 && made && ::fchmod(fd, permission) != 0) {
            ::close(fd);
            return kParamErr;
        }
    }
    if (fd < 0) return kParamErr;
    folder = Descriptor(fd);
    return kNoErr;
}

OSStatus openPreferenceCache(bool create, std::uint32_t permission, Descriptor& folder) {
    Descriptor current;
    if (openFolder(settings::rootedPath(driver_preference::kCachesFolder), current) != kNoErr) return kParamErr;
    std::string_view rest = driver_preference::kDriverPreferenceFolder;
    // Relies on the preference folder's path beginning with the cache folder's path; only the part
    // after it is walked.
    rest.remove_prefix(std::string_view(driver_preference::kCachesFolder).size());
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        rest.remove_prefix(slash == std::string_view::npos ? rest.size() : slash + 1);
        // Leading or doubled slashes give empty names: "/a/b" yields "", "a", "b".
        if (name.empty()) continue;
        Descriptor next;
        if (enterFolder(current, name, create, permission, next) != kNoErr) return kParamErr;
        // The parent is closed only now, after its child is open.
        current = std::move(next);
    }
    folder = std::move(current);
    return kNoErr;
}

}  // namespace preference_folder
