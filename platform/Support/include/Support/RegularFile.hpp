// RegularFile.hpp - the one way the library reads a whole file: tables,
// preference files, plug-in files and bundle information. The preference
// cache is writable by every user, so what lies at a path may be a pipe
// (a blocking read would hang every start), a device (/dev/zero reads
// without end) or a huge sparse file.
#pragma once

#include "Support/Export.hpp"
#include "Support/Status.hpp"

#include <cstdint>
#include <string>

namespace regular_file {

// The largest file read. The largest table or plug-in file a driver ships
// is about 30 KB, a generated plug-in of 32,000 attributes 1.6 MB; 16 MiB is
// ten times that, and a start that reads a dozen files at the limit still
// ends in bounded time and memory.
constexpr std::int64_t kMaximumSize = std::int64_t{16} << 20;

enum class Outcome {
    read,
    noSuchFile,
    noPermission,
    // A folder: read would fail, as it always has.
    folder,
    // No regular file (a pipe, a device, a socket) or one past the limit:
    // nothing of it is read.
    refused,
    failed,
};

// Opens without blocking (and clears that before it reads), follows links,
// accepts only a regular file of at most kMaximumSize bytes on the open
// descriptor and reads no more than the size it had there. The contents
// change only when the answer is `read`.
CDM_SUPPORT_EXPORT Outcome read(const std::string& path, std::string& contents);

// The platform's file-read code of an outcome: 0, 260 no such file, 257 no
// permission, 256 any other failure.
constexpr OSStatus statusOf(Outcome outcome) noexcept {
    switch (outcome) {
        case Outcome::read:
            return kNoErr;
        case Outcome::noSuchFile:
            return kFileReadNoSuchFileError;
        case Outcome::noPermission:
            return kFileReadNoPermissionError;
        default:
            return kFileReadUnknownError;
    }
}

}  // namespace regular_file
