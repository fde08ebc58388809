// RegularFile.cpp - reading a whole regular file, bounded, without ever
// blocking on what is not one.
#include "Support/RegularFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace regular_file {

namespace {

Outcome outcomeOf(int error) noexcept {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return Outcome::noSuchFile;
        case EACCES:
        case EPERM:
            return Outcome::noPermission;
        case EISDIR:
            return Outcome::folder;
        // A socket, or a device without its driver: no file either.
        case ENXIO:
        case ENODEV:
            return Outcome::refused;
        default:
            return Outcome::failed;
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) noexcept : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const noexcept { return fd_; }

private:
    int fd_;
};

}  // namespace

Outcome read(const std::string& path, std::string& contents) {
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return outcomeOf(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return outcomeOf(errno);
    if (S_ISDIR(info.st_mode)) return Outcome::folder;
    if (!S_ISREG(info.st_mode) || info.st_size < 0 || info.st_size > kMaximumSize) return Outcome::refused;
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return outcomeOf(errno);
    // A file that grows while it is read is cut at the size it had.
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return outcomeOf(errno);
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    contents = std::move(bytes);
    return Outcome::read;
}

}  // namespace regular_file
