// PluginTextSource.hpp - a machine plug-in source over a short plug-in text
// written to a temporary file, for tests that need a real attribute source.
#pragma once

#include "rules/CKAVULCAttributeAnalyzeManager.hpp"
#include "ppd/CKAVULCMachinePluginType.hpp"
#include "tests/harness/CFTestText.hpp"

#include <CoreFoundation/CFRef.hpp>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

using cdmtest::str;
using cdmtest::strings;

// UTF-8 of a string, "<none>" for none, so that expectations can tell them apart.
inline std::string u8(CFStringRef s) { return s ? cf::utf8(s) : std::string("<none>"); }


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
