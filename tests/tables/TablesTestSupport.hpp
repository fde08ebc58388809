// TablesTestSupport.hpp - a temporary root (CDM_ROOT) holding a copy of the
// sample driver tree and of the library's bundle at its installed place,
// and small helpers to write table files into it.
#pragma once

#include "tests/harness/PrivateCupsd.hpp"

#include <CoreFoundation/CFRef.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace tablestest {

// A fresh folder, removed at the end.
class TemporaryFolder {
public:
    TemporaryFolder() : path_(cdmtest::makeTempFolder("cdm-tables")) {}
    ~TemporaryFolder() { cdmtest::removeTree(path_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

// Sets an environment variable for one scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value)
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

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paths below the root, as the sample PPD names them.
constexpr char kDriverBase[] = "/Library/Printers/ZANVO/Pelmark2";
constexpr char kModelFolder[] = "Library/Printers/ZANVO/Pelmark2/Machine/PX770.bundle";
constexpr char kCommandModuleFolder[] = "Library/Printers/ZANVO/Pelmark2/CmdData/PX770.cmdmodule";
constexpr char kPreferenceFolder[] = "Library/Caches/Zanvo/Tolvane/DriverPreference";
constexpr char kLibraryBundle[] = "Library/Printers/ZANVO/Pelmark2/Libraries/QARNDataManager.framework";

inline std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

inline cf::Ref<CFStringRef> str(const std::string& s) { return cf::string(s); }

class TablesTest : public ::testing::Test {
protected:
    TablesTest() : root_("CDM_ROOT", folder_.path()) {}

    // The sample tree and the library's bundle, copied under the root.
    void copySampleTree() {
        namespace fs = std::filesystem;
        const fs::path source(CDM_SOURCE_DIR);
        fs::copy(source / "sample/root", folder_.path(), fs::copy_options::recursive);
        fs::create_directories(folder_ / kLibraryBundle);
        fs::copy(source / "bundle", folder_ / kLibraryBundle, fs::copy_options::recursive);
    }

    // Writes a file, making the folders above it.
    std::string write(const std::string& relative, const std::string& contents) const {
        const std::string full = folder_ / relative;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << contents;
        return full;
    }
    std::string path(const std::string& relative) const { return folder_ / relative; }
    void remove(const std::string& relative) const { std::filesystem::remove_all(folder_ / relative); }

    cf::Ref<CFStringRef> driverBase() const { return str(kDriverBase); }

    TemporaryFolder folder_;
    ScopedEnvironment root_;
};

}  // namespace tablestest
