// TablesTestSupport.hpp - a temporary root (CDM_ROOT) holding a copy of the
// sample driver tree and of the library's bundle at its installed place,
// and small helpers to write table files into it.
#pragma once

#include "tests/resources/TestSupport.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tablestest {

using testsupport::readFile;
using testsupport::ScopedEnvironment;
using testsupport::str;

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

    std::string write(const std::string& relative, const std::string& contents) const {
        return folder_.write(relative, contents);
    }
    std::string path(const std::string& relative) const { return folder_ / relative; }
    void remove(const std::string& relative) const { std::filesystem::remove_all(folder_ / relative); }

    cf::Ref<CFStringRef> driverBase() const { return str(kDriverBase); }

    testsupport::TemporaryFolder folder_;
    ScopedEnvironment root_;
};

}  // namespace tablestest
