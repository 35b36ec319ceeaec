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
    // The process of that name this process started.
    static pid_t pidOf(const std::string& name) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line)) continue;
            // "pid (name) state parent ..."
            const auto open = line.find('('), close = line.rfind(')');
            if (open == std::string::npos || close == std::string::npos || close + 2 > line.size()) continue;
            std::istringstream rest(line.substr(close + 2));
            char state = 0;
            pid_t parent = 0;
            rest >> state >> parent;
            if (parent == ::getpid() && line.substr(open + 1, close - open - 1) == name) return std::stoi(line.substr(0, open));
        }
        return 0;
    }

    pid_t pid_ = 0;
    std::thread resume_;
};

} // namespace platform::testing
