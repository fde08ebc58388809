// PrivateCupsd.hpp - a scheduler of the test's own: cupsd on a temporary
// folder and a local socket, with queues added through lpadmin, so that a
// test can fetch a queue's PPD the way the library does in the field.
// While it runs, CUPS_SERVER and CUPS_SERVERROOT name it; both are restored
// when it stops.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cdmtest {

class PrivateCupsd {
public:
    PrivateCupsd() = default;
    PrivateCupsd(const PrivateCupsd&) = delete;
    PrivateCupsd& operator=(const PrivateCupsd&) = delete;
    ~PrivateCupsd();

    // Whether cupsd and lpadmin are installed; when not, `why` says what is
    // missing (a test then skips with that message).
    static bool available(std::string* why = nullptr);

    // Writes the configuration, starts cupsd and waits for its socket.
    // False with the reason in `why` when it cannot.
    bool start(std::string* why = nullptr);
    // Adds an enabled queue on file:///dev/null; with an empty ppdPath the
    // queue has no PPD.
    bool addQueue(const std::string& name, const std::string& ppdPath, std::string* why = nullptr);
    // Stops the scheduler (TERM, then KILL after a grace time), restores the
    // environment and removes the folder.
    void stop();

    // A running scheduler with these queues (name, PPD path; an empty path
    // gives a queue without a PPD), or none with the reason in `why`, which
    // a test then skips with.
    struct Queue {
        std::string name;
        std::string ppdPath;
    };
    static std::unique_ptr<PrivateCupsd> startWithQueues(const std::vector<Queue>& queues, std::string* why);

    bool running() const { return pid_ > 0; }
    const std::string& folder() const { return folder_; }
    const std::string& socketPath() const { return socket_; }

private:
    void restoreEnvironment();

    pid_t pid_ = -1;
    std::string folder_;
    std::string socket_;
    std::optional<std::string> oldServer_;
    std::optional<std::string> oldServerRoot_;
    bool envChanged_ = false;
};

// Runs a program without a shell and answers its exit code (-1 when it could
// not be started or did not exit normally); its output goes to `log`.
int runProgram(const std::vector<std::string>& argv, const std::string& log);

// A fresh folder under TMPDIR (else /tmp), removed with removeTree.
std::string makeTempFolder(const std::string& prefix);
void removeTree(const std::string& path);

// The value of an environment variable, or none.
std::optional<std::string> environmentValue(const char* name);
// Sets or unsets an environment variable.
void setEnvironmentValue(const char* name, const std::optional<std::string>& value);

}  // namespace cdmtest
