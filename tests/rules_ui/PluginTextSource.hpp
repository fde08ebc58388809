// PluginTextSource.hpp - a machine plug-in source over a short plug-in text
// written to a temporary file, for tests that need a real attribute source.
#pragma once

#include "ppd/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace test_plugin {

// A file that removes itself.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& contents) {
        char pattern[] = "/tmp/cdm-plugin-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd >= 0) close(fd);
        path_ = pattern;
        std::ofstream(path_, std::ios::binary) << contents;
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline cf::Ref<CFStringRef> str(const char* utf8) { return cf::string(utf8); }

// The plug-in source of the text (its managers as the source builds them);
// none when the text does not parse.
inline cf::Ref<CKAVULCMachinePluginType*> sourceFromText(const std::string& text, const char* language = nullptr) {
    static auto cache = cf::make<CKAVULCAttributeAnalyzeManager>();
    TemporaryFile file(text);
    auto path = cf::string(file.path());
    auto lang = language ? cf::string(language) : cf::Ref<CFStringRef>();
    return CKAVULCMachinePluginType::initWithMachinePluginFilePath(path.get(), lang.get(), cache.get());
}

}  // namespace test_plugin
