// CFURL.cpp - file URLs: a POSIX path and whether it names a folder.
#include <CoreFoundation/CFRef.hpp>
#include <CoreFoundation/CFURL.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Keeps file URLs as immutable objects made of a POSIX path and a folder flag, and serves the
// CFURL calls from them. The creating calls end in make, which refuses an empty path and trims
// trailing slashes, so the other functions can search the path without testing for either. Each
// call that takes a URL first passes it through url and reports failure when that gives null. Only
// the percent-encoded text is computed later, on first request.
class URL final : public cf::Object {
public:
    URL(std::string path, bool isDirectory)
        : cf::Object(CFURLGetTypeID()), path_(std::move(path)), isDirectory_(isDirectory) {}

    const std::string& path() const { return path_; }
    bool isDirectory() const { return isDirectory_; }

    // The folder flag counts: "/a" as a file and "/a" as a folder are different URLs.
    bool isEqual(const cf::Object& other) const override {
        auto* o = dynamic_cast<const URL*>(&other);
        return o && o->path_ == path_ && o->isDirectory_ == isDirectory_;
    }
    // Leaves the folder flag out, which still gives equal URLs equal hashes; a file and a folder
    // of the same path merely collide.
    CFHashCode hash() const override { return std::hash<std::string>{}(path_); }
    std::u16string description() const override { return cf::u16(string()); }

    // The URL text, made on first use and kept (a Get function hands it out).
    CFStringRef string() const {
        if (!string_) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            std::string text = "file://";
            // Goes byte by byte over the path, so a character of several UTF-8 bytes becomes
            // several escapes. The unsigned type keeps c >> 4 within 0 to 15 as an index into
            // kHex. A space, 0x20, gives digits 2 and 0, hence "%20".
            for (unsigned char c : path_) {
                if (std::isalnum(c) || std::strchr("/-._~!$&'()*+,;=:@", c)) {
                    text += static_cast<char>(c);
                } else {
                    text += '%';
                    text += kHex[c >> 4];
                    text += kHex[c & 15];
                }
            }
            if (isDirectory_ && text.back() != '/') text += '/';
            string_ = cf::string(text);
        }
        return string_.get();
    }

private:
    // Never empty, and ends in "/" only when it is the root, because make is the one place that
    // constructs a URL.
    std::string path_;
    bool isDirectory_;
    mutable cf::Ref<CFStringRef> string_;
};

const URL* url(CFURLRef ref) { return dynamic_cast<const URL*>(cf::Object::fromCF(ref)); }

// Drops trailing "/" but keeps the root.
std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// Where the last component's extension starts (its "."), or npos: a "."
// that starts the component is part of the name. The path holds no
// trailing "/", so a folder's extension is found as a file's is.
std::size_t extensionDot(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = path.rfind('.');
    // Using <= start also discards a dot in an earlier folder: in "/a.b/c" the dot is at 2 and the
    // component starts at 5, so there is no extension.
    return dot == std::string::npos || dot <= start ? std::string::npos : dot;
}

// The new object goes to the caller, who owns it and must release it.
CFURLRef make(std::string path, bool isDirectory) {
    if (path.empty()) return nullptr;
    return static_cast<CFURLRef>((new URL(trimmed(std::move(path)), isDirectory))->asCF());
}

}  // namespace

CFTypeID CFURLGetTypeID(void) {
    static const CFTypeID id = cf::registerTypeID("CFURL");
    return id;
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef filePath, CFURLPathStyle, Boolean isDirectory) {
    if (!filePath) return nullptr;
    return make(cf::utf8(filePath), isDirectory);
}

CFURLRef CFURLCreateFromFileSystemRepresentation(CFAllocatorRef, const UInt8* buffer, CFIndex bufLen,
                                                 Boolean isDirectory) {
    if (!buffer || bufLen <= 0) return nullptr;
    std::string path(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(bufLen));
    // The buffer may hold a terminated string shorter than bufLen; what follows the first NUL is
    // not part of the path.
    if (auto nul = path.find('\0'); nul != std::string::npos) path.resize(nul);
    return make(std::move(path), isDirectory);
}

CFURLRef CFURLCreateCopyAppendingPathComponent(CFAllocatorRef, CFURLRef base, CFStringRef pathComponent,
                                               Boolean isDirectory) {
    const URL* u = url(base);
    if (!u || !pathComponent) return nullptr;
    std::string path = u->path();
    // The root already ends in the separator, so "/" plus "b" gives "/b" and "/a" plus "b" gives
    // "/a/b". A slash at the end of the component is trimmed by make.
    if (path.back() != '/') path += '/';
    return make(path + cf::utf8(pathComponent), isDirectory);
}

CFURLRef CFURLCreateCopyDeletingLastPathComponent(CFAllocatorRef, CFURLRef ref) {
    const URL* u = url(ref);
    if (!u) return nullptr;
    const std::string& path = u->path();
    auto slash = path.rfind('/');
    // A relative path of one component lies in the current folder, hence ".".
    if (slash == std::string::npos) return make(".", true);
    // With the only slash at 0 the substring would be empty and make would return null, so "/a"
    // gives "/" explicitly. The root is its own parent.
    return make(slash == 0 ? "/" : path.substr(0, slash), true);
}

CFURLRef CFURLCreateCopyDeletingPathExtension(CFAllocatorRef, CFURLRef ref) {
    const URL* u = url(ref);
    if (!u) return nullptr;
    const std::size_t dot = extensionDot(u->path());
    // Nothing to remove, so the same object is returned with one more reference; the caller
    // releases it just as it would a new one.
    if (dot == std::string::npos) return static_cast<CFURLRef>(CFRetain(ref));
    return make(u->path().substr(0, dot), u->isDirectory());
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef ref, CFURLPathStyle) {
    const URL* u = url(ref);
    return u ? cf::string(u->path()).detach() : nullptr;
}

CFStringRef CFURLCopyLastPathComponent(CFURLRef ref) {
    const URL* u = url(ref);
    if (!u) return nullptr;
    const std::string& path = u->path();
    auto slash = path.rfind('/');
    // The root is returned whole, since the text after its slash is empty.
    return cf::string(slash == std::string::npos || path == "/" ? path : path.substr(slash + 1)).detach();
}

Boolean CFURLGetFileSystemRepresentation(CFURLRef ref, Boolean, UInt8* buffer, CFIndex maxBufLen) {
    const URL* u = url(ref);
    // The path needs its size plus one byte for the terminator: "/tmp" fits in 5 bytes but not in
    // 4. Nothing is written when it does not fit.
    if (!u || !buffer || maxBufLen <= 0 || static_cast<std::size_t>(maxBufLen) <= u->path().size()) return false;
    std::memcpy(buffer, u->path().c_str(), u->path().size() + 1);
    return true;
}

Boolean CFURLHasDirectoryPath(CFURLRef ref) {
    const URL* u = url(ref);
    return u && u->isDirectory();
}

CFStringRef CFURLGetString(CFURLRef ref) {
    const URL* u = url(ref);
    return u ? u->string() : nullptr;
}
