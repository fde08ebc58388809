// CKAVULCPreferenceFolder.hpp - open folders as descriptors, and the walk
// into the preference cache below the fixed cache folder. The cache folders
// are writable by every user of the machine, so another user may swap one
// for a link between our check and our write: the walk opens each folder
// relative to the one above without following links, and the writer then
// works through the last folder's descriptor, never by path.
#pragma once

#include "Support/Status.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace preference_folder {

// An open folder, closed with its owner; move-only.
class Descriptor {
public:
    Descriptor() noexcept = default;
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor();

    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }
    int release() noexcept;

private:
    int fd_ = -1;
};

// The folder at a path the caller chose (links in it are followed); -50
// when it is no folder.
OSStatus openFolder(const std::string& path, Descriptor& folder);

// The folder `name` inside `parent`, never through a link; when absent and
// `create` is set it is made with exactly `permission`, whatever the umask.
// -50 for a link, a file, an unsafe name or a failure to make it.
OSStatus enterFolder(const Descriptor& parent, std::string_view name, bool create, std::uint32_t permission,
                     Descriptor& folder);

// The rooted preference cache folder (see driver_preference), entered from
// the fixed cache folder; with `create` the missing folders are made with
// `permission`. The fixed cache folder itself is never made.
OSStatus openPreferenceCache(bool create, std::uint32_t permission, Descriptor& folder);

}  // namespace preference_folder
