#pragma once

// A program under test started as a process on a private desktop, with the desktop's folders as
// its home (XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_CACHE_HOME and XDG_RUNTIME_DIR under one folder)
// and its standard output and error kept in a log file; and the waits a test makes on it.

#include <sys/types.h>

#include <cstddef>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::testing {

// Whether `program` is on PATH.
bool onPath(const std::string& program);
// A whole file; empty when there is none.
std::string readFile(const std::filesystem::path& path);
// This process's environment without the variables named in `add` and without those whose entries
// start with one of `drop` ("XDG_", "DISPLAY="), then `add` ("NAME=value" each).
std::vector<std::string> environment(const std::vector<std::string>& drop, const std::vector<std::string>& add);
// Runs a program (looked up on PATH) to its end on the X display `display`; whether it exited 0.
bool runBeside(const std::string& display, std::vector<std::string> argv);
// Waits (at most `seconds`) until the process has come to rest: for a fifth of a second none of
// its threads was runnable (a thread waiting for a processor on a loaded machine is) and it took
// under a tenth of the time on the processor. Whether it came to rest (false once it is gone).
bool comesToRest(pid_t pid, double seconds);
// The processes under `root` (it first), a line each and indented by depth: pid, name, state (R
// runnable, S sleeping, D in an uninterruptible wait, Z ended and not yet waited for...), the
// kernel function it sleeps in, command line; one of several threads with a line for each thread.
// For a test's failure when a process it stopped did not end. Empty once `root` is gone.
std::string processTree(pid_t root);
// The processes whose parent is `pid`.
std::vector<pid_t> childrenOf(pid_t pid);
// Whether the process has ended: gone, or a zombie no one waited for yet.
bool ended(pid_t pid);

class ProgramProcess {
public:
    struct Start {
        std::string program;             // the binary
        std::string display;             // ":N"
        std::filesystem::path home;      // the folders' parent; the log goes there as <name>.log
        std::string name;                // names the log
        std::vector<std::string> args;   // after the program
        std::vector<std::string> environment; // "NAME=value" over the rest
    };
    explicit ProgramProcess(const Start& start);
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // The log so far. The program only appends to it, so each call reads only what was added since
    // the last (the tests look at it every few milliseconds while they wait).
    std::string log() const { return logSoFar(); }
    bool logHas(const std::string& line) const { return logSoFar().find(line) != std::string::npos; }
    // How many times `line` is in the log.
    int logCount(const std::string& line) const;
    bool running();
    // The exit status once it ended within `seconds` (a signal's end is 128 + the signal).
    std::optional<int> exitWithin(double seconds);
    // SIGTERM, and whether it then ended well within 30 seconds.
    bool stop();
    // Waits (at most `seconds`) until the program has come to rest (`comesToRest`), as a user
    // waits for the desktop to settle after a window opened. Whether it came to rest.
    bool settle(double seconds = 30.0) { return comesToRest(pid_, seconds); }

    // ---- the stall watch ----
    // The program logs "stall: <ms> ms in <what ran>" when work on its main thread held its event
    // loop up; a test fails on such a line (see ProgramStalls.h) unless it says why it expects one.
    // The stall lines logged since the last call (since the start at the first).
    std::vector<std::string> takeStalls();
    // The test expects stalls, for `why`; until the end of the test.
    void allowStalls(std::string why) { stallsAllowed_ = std::move(why); }
    const std::string& stallsAllowed() const { return stallsAllowed_; }

private:
    const std::string& logSoFar() const;

    std::filesystem::path log_;
    mutable std::string logRead_; // the log as far as it was read
    pid_t pid_ = 0;
    std::optional<int> status_;
    std::size_t stallsRead_ = 0; // how much of the log takeStalls has looked at
    std::string stallsAllowed_;
};

} // namespace platform::testing
