// PrivateCupsd.cpp - starting and stopping a scheduler of the test's own.
#include "tests/harness/PrivateCupsd.hpp"

#include <cerrno>

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

// Runs a throwaway cupsd for tests. PrivateCupsd::start builds a temporary folder, writes two
// configuration files into it, spawns the scheduler and polls until its socket exists, then points
// CUPS_SERVER, CUPS_SERVERROOT and libcups at it. addQueue runs lpadmin against that socket, so it
// needs a started scheduler. stop undoes everything in reverse and also runs from the destructor.
// The free helpers for the environment, folders and programs carry the system calls and report
// failure through their return values.
extern char** environ;

namespace cdmtest {

namespace {

constexpr const char* kSchedulerNames[] = {"cupsd"};
constexpr const char* kAdminNames[] = {"lpadmin"};
// Longest time start polls for the socket before it gives up and stops the child.
constexpr auto kSocketWait = std::chrono::seconds(10);
// Time stop allows between SIGTERM and SIGKILL.
constexpr auto kStopGrace = std::chrono::seconds(5);

// Finds a program in PATH or in the system folders where Debian installs
// the scheduler (not always on a user's PATH).
std::string findProgram(const char* name) {
    std::string path = environmentValue("PATH").value_or("/usr/bin:/bin");
    path += ":/usr/sbin:/sbin";
    std::size_t start = 0;
    // The bound is "<=" with start set past each colon, so the last entry ends the loop. With PATH
    // "/opt/bin" the text is "/opt/bin:/usr/sbin:/sbin", 24 characters: the last pass begins at
    // 19, finds no colon, takes end as 24 and leaves start at 25.
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        std::string dir = path.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

// Answers the child's pid, or -1. argv must not be empty, and argv[0] must be a path, since
// posix_spawn does not search PATH. The pointers in args borrow argv's strings, so argv has to
// stay unchanged during the call.
pid_t spawn(const std::vector<std::string>& argv, const std::string& log) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the open of descriptor 1: actions run in the order added, and this one sends
    // stderr to the same log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    return bool(out);
}

void fail(std::string* why, const std::string& text) {
    if (why) *why = text;
}

}  // namespace

// Copies the value, because a later setenv or unsetenv may invalidate getenv's pointer. An unset
// variable gives none, a variable set to nothing gives an empty string, and setEnvironmentValue
// restores either state.
std::optional<std::string> environmentValue(const char* name) {
    const char* v = std::getenv(name);
    if (!v) return std::nullopt;
    return std::string(v);
}

void setEnvironmentValue(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

std::string makeTempFolder(const std::string& prefix) {
    std::string base = environmentValue("TMPDIR").value_or("/tmp");
    if (base.empty()) base = "/tmp";
    std::string pattern = base + "/" + prefix + "XXXXXX";
    // mkdtemp overwrites the six X's in place, so it needs a writable buffer with its own
    // terminating zero.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return {};
    return std::string(buffer.data());
}

void removeTree(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    // The error_code overload reports failure without throwing, which matters because stop reaches
    // this from a destructor.
    std::filesystem::remove_all(path, ec);
}

int runProgram(const std::vector<std::string>& argv, const std::string& log) {
    if (argv.empty()) return -1;
    pid_t pid = spawn(argv, log);
    if (pid < 0) return -1;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so only EINTR is retried.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool PrivateCupsd::available(std::string* why) {
    for (const char* n : kSchedulerNames) {
        if (findProgram(n).empty()) {
            fail(why, std::string("no ") + n + " installed (package cups-daemon)");
            return false;
        }
    }
    for (const char* n : kAdminNames) {
        if (findProgram(n).empty()) {
            fail(why, std::string("no ") + n + " installed (package cups-client)");
            return false;
        }
    }
    return true;
}

PrivateCupsd::~PrivateCupsd() { stop(); }

bool PrivateCupsd::start(std::string* why) {
    if (running()) return true;
    if (!available(why)) return false;
    folder_ = makeTempFolder("cdm-cupsd-");
    if (folder_.empty()) {
        fail(why, "cannot make a temporary folder");
        return false;
    }
    // Parents come first: mkdir makes one level at a time, so "spool" has to precede "spool/temp".
    for (const char* sub : {"spool", "spool/temp", "log", "cache", "state", "ppd"}) {
        mkdir((folder_ + "/" + sub).c_str(), 0755);
    }
    // cupsd refuses a world-writable temp folder; the spool keeps its mode.
    chmod((folder_ + "/spool/temp").c_str(), 01770);
    socket_ = folder_ + "/cups.sock";
    const std::string& b = folder_;
    std::string conf = "Listen " + socket_ +
                       "\nBrowsing No\nDefaultAuthType None\nWebInterface No\nLogLevel warn\nMaxLogSize 0\n"
                       "<Policy default>\n  <Limit All>\n    Order Deny,Allow\n  </Limit>\n</Policy>\n"
                       "<Location />\n  Order Deny,Allow\n</Location>\n";
    std::string files = "FileDevice Yes\nPrintcap " + b + "/printcap\nServerRoot " + b + "\nStateDir " + b +
                        "/state\nCacheDir " + b + "/cache\nRequestRoot " + b + "/spool\nTempDir " + b +
                        "/spool/temp\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nAccessLog " + b +
                        "/log/access_log\nErrorLog " + b + "/log/error_log\nPageLog " + b +
                        "/log/page_log\nSandboxing Relaxed\n";
    if (!writeFile(b + "/cupsd.conf", conf) || !writeFile(b + "/cups-files.conf", files)) {
        fail(why, "cannot write the scheduler's configuration");
        return false;
    }
    // With -f cupsd stays in the foreground, so pid_ is the scheduler itself and stop can signal
    // and reap it.
    pid_ = spawn({findProgram("cupsd"), "-f", "-c", b + "/cupsd.conf", "-s", b + "/cups-files.conf"},
                 b + "/log/stdout");
    if (pid_ < 0) {
        fail(why, "cannot start cupsd");
        return false;
    }
    auto deadline = std::chrono::steady_clock::now() + kSocketWait;
    struct stat st {};
    while (stat(socket_.c_str(), &st) != 0) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // waitpid has already reaped the child; clearing pid_ keeps stop from signalling a
            // number the system may reuse.
            pid_ = -1;
            fail(why, "cupsd ended at start; see " + b + "/log");
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            stop();
            fail(why, "cupsd made no socket in time");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Reached only once the socket exists, so a failed start leaves the caller's environment as it
    // was. The flag keeps the saved values from being replaced by the scheduler's own.
    if (!envChanged_) {
        oldServer_ = environmentValue("CUPS_SERVER");
        oldServerRoot_ = environmentValue("CUPS_SERVERROOT");
        envChanged_ = true;
    }
    setEnvironmentValue("CUPS_SERVER", socket_);
    setEnvironmentValue("CUPS_SERVERROOT", folder_);
    // libcups keeps the server (and its connection) once asked; point it here.
    cupsSetServer(socket_.c_str());
    return true;
}

std::unique_ptr<PrivateCupsd> PrivateCupsd::startWithQueues(const std::vector<Queue>& queues, std::string* why) {
    if (!available(why)) return nullptr;
    auto cupsd = std::make_unique<PrivateCupsd>();
    std::string reason;
    bool ready = cupsd->start(&reason);
    // Stops at the first queue that fails, keeping its reason. Returning nullptr then destroys the
    // object, which stops the scheduler.
    for (std::size_t i = 0; ready && i < queues.size(); ++i) ready = cupsd->addQueue(queues[i].name, queues[i].ppdPath, &reason);
    if (!ready) {
        if (why) *why = "private cupsd: " + reason;
        return nullptr;
    }
    return cupsd;
}

bool PrivateCupsd::addQueue(const std::string& name, const std::string& ppdPath, std::string* why) {
    if (!running()) {
        fail(why, "the scheduler is not running");
        return false;
    }
    std::vector<std::string> argv = {findProgram("lpadmin"), "-h", socket_, "-p", name, "-v", "file:///dev/null"};
    if (!ppdPath.empty()) {
        argv.push_back("-P");
        argv.push_back(ppdPath);
    }
    // Position matters to lpadmin: after -p, -E enables the queue and accepts jobs, while before
    // it the option asks for encryption.
    argv.push_back("-E");
    int rc = runProgram(argv, folder_ + "/log/lpadmin");
    if (rc != 0) {
        fail(why, "lpadmin failed with " + std::to_string(rc) + "; see " + folder_ + "/log/lpadmin");
        return false;
    }
    return true;
}

void PrivateCupsd::restoreEnvironment() {
    if (!envChanged_) return;
    setEnvironmentValue("CUPS_SERVER", oldServer_);
    setEnvironmentValue("CUPS_SERVERROOT", oldServerRoot_);
    cupsSetServer(nullptr);
    envChanged_ = false;
}

// May be called repeatedly or without a start: each step checks its own state, and that state is
// cleared afterwards.
void PrivateCupsd::stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        auto deadline = std::chrono::steady_clock::now() + kStopGrace;
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) != pid_) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid_, SIGKILL);
                waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        pid_ = -1;
    }
    restoreEnvironment();
    // Comes after the child is reaped, so the scheduler no longer writes into the folder being
    // removed.
    removeTree(folder_);
    folder_.clear();
    socket_.clear();
}

}  // namespace cdmtest
