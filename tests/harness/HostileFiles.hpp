// HostileFiles.hpp - what another local user can put where the library reads
// a file (the preference cache folders are 0777): a pipe that no one writes,
// a link to /dev/zero, a folder and a sparse file of 1.5 GB. Each must be
// answered at once, without reading it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace cdmtest {

enum class HostileFile { pipe, linkToZero, folder, sparse };

struct HostileFileCase {
    const char* name;
    HostileFile kind;
};

inline constexpr HostileFileCase kHostileFiles[] = {
    {"Pipe", HostileFile::pipe},
    {"LinkToDevZero", HostileFile::linkToZero},
    {"Folder", HostileFile::folder},
    {"SparseFile", HostileFile::sparse},
};

// Far past any size limit, and no disk space taken.
inline constexpr off_t kSparseFileSize = off_t{1536} << 20;

// Replaces whatever is at the path by one of them; the folders above are made.
inline void placeHostileFile(const std::string& path, HostileFile kind) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(path).parent_path());
    fs::remove_all(path);
    switch (kind) {
        case HostileFile::pipe:
            ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
            break;
        case HostileFile::linkToZero:
            fs::create_symlink("/dev/zero", path);
            break;
        case HostileFile::folder:
            fs::create_directory(path);
            break;
        case HostileFile::sparse: {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            ASSERT_GE(fd, 0) << path;
            EXPECT_EQ(::ftruncate(fd, kSparseFileSize), 0);
            ::close(fd);
            break;
        }
    }
}

// Runs the call and expects it to end within a second; answers its result.
template <class F>
auto withinASecond(F&& call) {
    const auto start = std::chrono::steady_clock::now();
    auto result = call();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    return result;
}

}  // namespace cdmtest
