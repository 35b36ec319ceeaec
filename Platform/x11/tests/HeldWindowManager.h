#pragma once

// Holds up the window manager of a private desktop for a while, as a loaded machine does to a
// window manager that answers late: it is stopped at once and let go after the delay on a thread
// of its own, so the caller can write and read meanwhile.

#include "XvfbSession.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace platform::testing {

class HeldWindowManager {
public:
    HeldWindowManager(const XvfbSession& session, std::chrono::milliseconds delay) : pid_(pidOf(session.windowManager())) {
        if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) {
            pid_ = 0;
            return;
        }
        resume_ = std::thread([pid = pid_, delay] {
            std::this_thread::sleep_for(delay);
            ::kill(pid, SIGCONT);
        });
    }
    ~HeldWindowManager() {
        if (resume_.joinable()) resume_.join();
    }
    HeldWindowManager(const HeldWindowManager&) = delete;
    HeldWindowManager& operator=(const HeldWindowManager&) = delete;

    // Whether the window manager was found and stopped.
    bool held() const { return pid_ > 0; }

private:
    // A process's name and parent, from "pid (name) state parent ...".
    struct Process {
        std::string name;
        pid_t parent = 0;
    };
    static std::optional<Process> process(const std::filesystem::path& proc) {
        std::ifstream stat(proc / "stat");
        std::string line;
        if (!std::getline(stat, line)) return std::nullopt;
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 > line.size()) return std::nullopt;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        Process p{line.substr(open + 1, close - open - 1)};
        rest >> state >> p.parent;
        return p;
    }
    // The process of that name this process started, itself or through the session bus that
    // runs it (dbus-run-session starts xfwm4, marco and metacity).
    static pid_t pidOf(const std::string& name) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
            const auto p = process(entry.path());
            if (!p || p->name != name) continue;
            const auto parent = process(std::filesystem::path("/proc") / std::to_string(p->parent));
            if (p->parent == ::getpid() || (parent && parent->parent == ::getpid()))
                return std::stoi(entry.path().filename().string());
        }
        return 0;
    }

    pid_t pid_ = 0;
    std::thread resume_;
};

} // namespace platform::testing
