// RealPPDs.hpp - the real public PPDs of the makers that hold the largest
// files and every constraint form, extracted once (uncompressed) from the
// installed driver archives into a temporary folder removed with the
// object; none when the packages or python3 are missing. A folder of PPDs
// given instead is listed as it is.
#pragma once

#include <dirent.h>
#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace cdmtest {

inline const char* const kMakers[] = {"Ricoh",   "Savin", "Lanier", "Gestetner", "NRG",     "Infotec",        "Kyocera",
                               "Utax",    "Sharp", "Lexmark", "Oki",      "Toshiba", "KONICA_MINOLTA", "Oce"};
inline const char* const kDriverArchives[] = {"/usr/lib/cups/driver/openprinting-ppds",
                                       "/usr/lib/cups/driver/foomatic-db-compressed-ppds"};
// Whether a constraint's pair is the custom size line's "CustomPageSize
// True" (either in any case), which libcups' conflict check reads as
// PageSize's Custom choice.
inline bool isCustomSizePair(const char* option, const char* choice) {
    return strcasecmp(option, "CustomPageSize") == 0 && strcasecmp(choice, "True") == 0;
}

// A positive number from the environment, else the fallback.
inline long positiveSetting(const char* name, long fallback) {
    const char* value = std::getenv(name);
    const long n = value ? std::atol(value) : 0;
    return n > 0 ? n : fallback;
}

// The files of a folder, sorted.
inline std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* e = readdir(dir)) {
            if (e->d_name[0] != '.') files.push_back(folder + "/" + e->d_name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Runs a program without a shell; its exit code, or -1.
inline int run(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The installed archives' PPDs of the makers, uncompressed, in a temporary
// folder removed at exit; none when the packages or python3 are missing.
class RealPPDs {
public:
    explicit RealPPDs(const char* folder = nullptr) {
        if (folder && *folder) {
            files_ = filesIn(folder);
            return;
        }
        if (access("/usr/bin/python3", X_OK) != 0) return;
        folder_ = std::filesystem::temp_directory_path() / ("cdm-real-ppds-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        int archive = 0;
        for (const char* script : kDriverArchives) {
            if (access(script, R_OK) != 0) continue;
            const std::string out = (folder_ / std::to_string(archive++)).string();
            std::filesystem::create_directories(out);
            std::vector<std::string> argv = {"/usr/bin/python3",
                                             std::string(CDM_SOURCE_DIR) + "/tests/ppd/extract_real_ppds.py",
                                             "--plain", script, out};
            argv.insert(argv.end(), std::begin(kMakers), std::end(kMakers));
            if (run(argv) != 0) continue;
            auto more = filesIn(out);
            files_.insert(files_.end(), more.begin(), more.end());
        }
    }
    ~RealPPDs() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    const std::vector<std::string>& files() const { return files_; }

private:
    std::filesystem::path folder_;
    std::vector<std::string> files_;
};

// The largest file of the set (none when the set is empty).
inline std::string largestPPD(const std::vector<std::string>& files) {
    std::string largest;
    std::uintmax_t size = 0;
    for (const std::string& file : files) {
        std::error_code error;
        const std::uintmax_t n = std::filesystem::file_size(file, error);
        if (!error && n > size) size = n, largest = file;
    }
    return largest;
}

}  // namespace cdmtest
