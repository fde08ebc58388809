// SampleDriverFacts.hpp - the sample model's driver facts, appended to
// another PPD (a real one) so that the library sets that PPD up against the
// sample's driver tree.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace cdmtest {

namespace fs = std::filesystem;

inline std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample PPD's driver facts: its "QARN..." attributes without a spec
// whose value names no option (rules do), and the dialog extension.
inline std::string sampleDriverFacts() {
    std::istringstream lines(readText(fs::path(CDM_SOURCE_DIR) / "sample/ppd/ZanvoPixelJet770.ppd"));
    std::string facts = "\n";
    for (std::string line; std::getline(lines, line);) {
        const bool fact = line.rfind("*QARN", 0) == 0 && line.find(':') != std::string::npos &&
                          line.find(' ') > line.find(':') && line.back() == '"' &&
                          line.find('*', 1) == std::string::npos;
        if (fact || line.rfind("*APDialogExtension:", 0) == 0) facts += line + "\n";
    }
    return facts;
}

// The same PPD with the sample's driver facts appended, in a temporary file
// for the object's life.
class FactsPPD {
public:
    explicit FactsPPD(const std::string& source)
        : path_(fs::temp_directory_path() / ("cdm-facts-" + std::to_string(::getpid()) + "-" + std::to_string(serial()++) + ".ppd")) {
        std::ofstream(path_, std::ios::binary) << readText(source) << sampleDriverFacts();
    }
    ~FactsPPD() { fs::remove(path_); }
    std::string path() const { return path_.string(); }

private:
    static int& serial() {
        static int next = 0;
        return next;
    }
    fs::path path_;
};

}  // namespace cdmtest
