// WithPrivateCupsd.cpp - runs one command beside a private scheduler:
//
//   cdm_with_cupsd [--queue NAME=PPD]... [--root FOLDER] -- COMMAND [ARG]...
//
// Starts cupsd with the harness's configuration and the queues given, copies
// FOLDER (a driver tree) to a temporary folder named by CDM_ROOT, runs the
// command with CUPS_SERVER and CUPS_SERVERROOT naming the scheduler, then
// stops the scheduler and removes both folders whatever the outcome: an
// interrupt or termination is passed on to the command and cleaned up after.
// Exits with the command's status (128 + signal when a signal ended it), or
// 125 when the set-up failed.
#include "tests/harness/PrivateCupsd.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kSetupFailed = 125;
volatile sig_atomic_t gChild = 0;
volatile sig_atomic_t gSignal = 0;

void passOn(int signal) {
    gSignal = signal;
    if (gChild > 0) kill(static_cast<pid_t>(gChild), signal);
}

int usage() {
    std::fprintf(stderr, "usage: cdm_with_cupsd [--queue NAME=PPD]... [--root FOLDER] -- COMMAND [ARG]...\n");
    return kSetupFailed;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<cdmtest::PrivateCupsd::Queue> queues;
    std::string root;
    int at = 1;
    for (; at < argc; ++at) {
        std::string arg = argv[at];
        if (arg == "--") {
            ++at;
            break;
        }
        if (arg == "--queue" && at + 1 < argc) {
            std::string spec = argv[++at];
            auto equals = spec.find('=');
            if (equals == std::string::npos || equals == 0) return usage();
            queues.push_back({spec.substr(0, equals), spec.substr(equals + 1)});
        } else if (arg == "--root" && at + 1 < argc) {
            root = argv[++at];
        } else {
            return usage();
        }
    }
    if (at >= argc) return usage();

    // Signals that arrive during the set-up are held until the command runs.
    struct sigaction action {};
    action.sa_handler = passOn;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(s, &action, nullptr);

    std::string why;
    auto cupsd = cdmtest::PrivateCupsd::startWithQueues(queues, &why);
    if (!cupsd) {
        std::fprintf(stderr, "cdm_with_cupsd: %s\n", why.c_str());
        return kSetupFailed;
    }
    std::string rootCopy;
    if (!root.empty()) {
        rootCopy = cdmtest::makeTempFolder("cdm-root-");
        std::error_code ec;
        if (!rootCopy.empty())
            std::filesystem::copy(root, rootCopy, std::filesystem::copy_options::recursive, ec);
        if (rootCopy.empty() || ec) {
            std::fprintf(stderr, "cdm_with_cupsd: cannot copy %s: %s\n", root.c_str(), ec.message().c_str());
            cdmtest::removeTree(rootCopy);
            return kSetupFailed;
        }
        setenv("CDM_ROOT", rootCopy.c_str(), 1);
    }

    int result = kSetupFailed;
    pid_t child = -1;
    if (gSignal == 0 && posix_spawnp(&child, argv[at], nullptr, nullptr, argv + at, environ) == 0) {
        gChild = child;
        if (gSignal != 0) kill(child, gSignal);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    } else if (gSignal == 0) {
        std::fprintf(stderr, "cdm_with_cupsd: cannot run %s\n", argv[at]);
    } else {
        result = 128 + gSignal;
    }
    cupsd->stop();
    cdmtest::removeTree(rootCopy);
    return result;
}
