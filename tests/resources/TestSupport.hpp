// TestSupport.hpp - temporary folders and small file helpers for the
// resource tests.
#pragma once

#include "tests/harness/CFTestText.hpp"
#include "tests/harness/PrivateCupsd.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <cstdlib>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A fresh folder under the system's temporary folder, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() : path_(cdmtest::makeTempFolder("cdm-resources")) {}
    ~TemporaryFolder() { cdmtest::removeTree(path_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

    // Writes a file, making the folders above it.
    std::string write(const std::string& relative, const std::string& contents) const {
        std::string full = *this / relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << contents;
        return full;
    }

private:
    std::string path_;
};

// Sets (or, with none, unsets) an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value)
        : name_(name), old_(cdmtest::environmentValue(name)) {
        cdmtest::setEnvironmentValue(name, value);
    }
    ~ScopedEnvironment() { cdmtest::setEnvironmentValue(name_, old_); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The folder of the bundle fixtures.
inline std::string fixtureBundle(const std::string& name) {
    return std::string(CDM_SOURCE_DIR) + "/tests/fixtures/bundles/" + name;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using cdmtest::str;

inline std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// A new bundle for a folder, or none.
inline cf::Ref<CFBundleRef> openBundle(const std::string& folder) {
    auto url = cf::adopt(CFURLCreateWithFileSystemPath(nullptr, str(folder).get(), kCFURLPOSIXPathStyle, true));
    return cf::adopt(CFBundleCreate(nullptr, url.get()));
}

}  // namespace testsupport
