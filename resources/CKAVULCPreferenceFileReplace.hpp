// CKAVULCPreferenceFileReplace.hpp - putting new bytes in place of one file
// of an open folder so that a reader sees the old file or the new one, and
// a save that ends anywhere, a kill included, leaves nothing beside them.
#pragma once

#include "Support/Status.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace file_replace {

// The temporary of a save is "<name>.tmp." and this many of [0-9a-z].
constexpr char kTemporaryInfix[] = ".tmp.";
constexpr std::size_t kTemporaryRandomLength = 10;

// Whether `entry` has the shape of a temporary of the file `name`.
bool isTemporaryOf(std::string_view entry, std::string_view name) noexcept;

// Writes `bytes` as the file `name` of the folder (a descriptor, not taken
// over): the data goes to a file that has no name while it is written (a
// named one where the file system cannot do that), gets `permission` while
// open, is synced, named beside the target and renamed over it; the folder
// is synced last. No link is followed. Temporaries of `name` whose save is
// no longer running are removed first. -50 on any failure; a failure after
// the rename (permission, folder sync) leaves the new content in place.
OSStatus replaceFile(int folder, const std::string& name, std::string_view bytes, std::uint32_t permission);

}  // namespace file_replace
