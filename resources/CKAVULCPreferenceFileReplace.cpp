// CKAVULCPreferenceFileReplace.cpp - the atomic replacement of one file and
// the removal of temporaries that saves killed before their rename left.
//
// Every save holds an exclusive lock on its temporary from before the
// temporary has a name until after the rename. A temporary of this user
// whose lock can be taken therefore belongs to no running save.
#include "resources/CKAVULCPreferenceFileReplace.hpp"

#include "resources/CKAVULCPreferenceFolder.hpp"

#include <Support/PathComponent.hpp>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace file_replace {

namespace {

using preference_folder::Descriptor;

constexpr std::uint32_t kPermissionBits = 07777;
constexpr std::string_view kTemporaryDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
// Names taken by another save at the same moment.
constexpr int kNameAttempts = 16;

std::string temporaryName(std::string_view name) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    std::string temporary = std::string(name) + kTemporaryInfix;
    for (std::size_t i = 0; i < kTemporaryRandomLength; ++i) {
        temporary += kTemporaryDigits[generator() % kTemporaryDigits.size()];
    }
    return temporary;
}

bool lockExclusively(int fd) noexcept { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

bool sameFile(const struct stat& a, const struct stat& b) noexcept {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::vector<std::string> temporariesOf(int folder, std::string_view name) {
    std::vector<std::string> found;
    const int copy = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return found;
    DIR* listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return found;
    }
    // The copy shares the folder's position, which an earlier listing moved.
    ::rewinddir(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (isTemporaryOf(entry->d_name, name)) found.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    return found;
}

// The folder is shared by every user: only a regular file of ours whose
// save has ended is removed, and only while the name still is that file.
// A temporary that another save's permission left unreadable is opened
// for writing instead.
void removeStaleTemporaries(int folder, std::string_view name) {
    for (const std::string& temporary : temporariesOf(folder, name)) {
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
        int fd = ::openat(folder, temporary.c_str(), O_RDONLY | kFlags);
        if (fd < 0 && errno == EACCES) fd = ::openat(folder, temporary.c_str(), O_WRONLY | kFlags);
        if (fd < 0) continue;
        Descriptor file(fd);
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) continue;
        if (!lockExclusively(fd)) continue;
        struct stat named {};
        if (::fstatat(folder, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !sameFile(opened, named)) continue;
        ::unlinkat(folder, temporary.c_str(), 0);
    }
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

struct Filled {
    bool written = false;
    bool permissionSet = false;
};

Filled fill(int fd, std::string_view bytes, std::uint32_t permission) {
    Filled result;
    result.written = writeAll(fd, bytes);
    result.permissionSet = ::fchmod(fd, permission & kPermissionBits) == 0;
    result.written = ::fsync(fd) == 0 && result.written;
    return result;
}

// A file of the folder without a name, locked; none where the file system
// or the kernel has no such files.
Descriptor openUnnamed(int folder) {
    Descriptor file(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (file && !lockExclusively(file.get())) return {};
    return file;
}

// Gives the unnamed file a temporary name beside the target. Linking by
// descriptor needs a privilege that the link through the process's own
// descriptor folder does not.
bool nameUnnamed(int folder, int fd, std::string_view name, std::string& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = temporaryName(name);
        if (::linkat(fd, "", folder, temporary.c_str(), AT_EMPTY_PATH) == 0) return true;
        if (errno == EEXIST) continue;
        if (::linkat(AT_FDCWD, self.c_str(), folder, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

// A named temporary, locked. A clean-up of another save may take the lock
// between the creation and ours: that name is left to it.
Descriptor openNamed(int folder, std::string_view name, std::string& temporary) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = temporaryName(name);
        Descriptor file(
            ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file) {
            if (errno == EEXIST) continue;
            return {};
        }
        if (lockExclusively(file.get())) return file;
    }
    return {};
}

}  // namespace

bool isTemporaryOf(std::string_view entry, std::string_view name) noexcept {
    const std::string_view infix = kTemporaryInfix;
    if (entry.size() != name.size() + infix.size() + kTemporaryRandomLength) return false;
    if (!entry.starts_with(name) || entry.substr(name.size(), infix.size()) != infix) return false;
    return entry.substr(name.size() + infix.size()).find_first_not_of(kTemporaryDigits) == std::string_view::npos;
}

OSStatus replaceFile(int folder, const std::string& name, std::string_view bytes, std::uint32_t permission) {
    if (folder < 0 || !path_component::isSafe(name)) return kParamErr;
    removeStaleTemporaries(folder, name);

    std::string temporary;
    Filled filled;
    Descriptor file = openUnnamed(folder);
    if (file) {
        filled = fill(file.get(), bytes, permission);
        // Nothing is named yet: the data goes with the descriptor.
        if (!filled.written) return kParamErr;
        if (!nameUnnamed(folder, file.get(), name, temporary)) file = Descriptor();
    }
    if (!file) {
        file = openNamed(folder, name, temporary);
        if (!file) return kParamErr;
        filled = fill(file.get(), bytes, permission);
    }
    // The lock lives as long as one descriptor of the file is open: the copy
    // keeps it over the rename while close reports its error.
    Descriptor lockHolder(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
    const bool closed = ::close(file.release()) == 0;
    if (!lockHolder || !filled.written || !closed ||
        ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
        ::unlinkat(folder, temporary.c_str(), 0);
        return kParamErr;
    }
    // The content is in place either way; a permission that could not be
    // set, or a rename that may not survive a crash, is still a failure of
    // the save. A file system that cannot sync a folder says EINVAL.
    if (!filled.permissionSet) return kParamErr;
    if (::fsync(folder) != 0 && errno != EINVAL) return kParamErr;
    return kNoErr;
}

}  // namespace file_replace
