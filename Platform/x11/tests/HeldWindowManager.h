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
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace platform::testing {

class HeldWindowManager {
public:
    HeldWindowManager(const XvfbSession& session, std::chrono::milliseconds delay) : pid_(pidOf(session.windowManagerProgram())) {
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
    // The process of that name this process started, directly or through another (a session
    // bus).
    static pid_t pidOf(const std::string& name) {
        struct Process {
            pid_t parent = 0;
            std::string name;
        };
        std::map<pid_t, Process> processes;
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
            Process p;
            rest >> state >> p.parent;
            p.name = line.substr(open + 1, close - open - 1);
            processes[std::stoi(line.substr(0, open))] = p;
        }
        auto ours = [&](pid_t pid) {
            for (int depth = 0; depth < 8 && pid > 1; ++depth) {
                const auto it = processes.find(pid);
                if (it == processes.end()) return false;
                if (it->second.parent == ::getpid()) return true;
                pid = it->second.parent;
            }
            return false;
        };
        for (const auto& [pid, p] : processes)
            if (p.name == name.substr(0, 15) && ours(pid)) return pid;
        return 0;
    }

    pid_t pid_ = 0;
    std::thread resume_;
};

} // namespace platform::testing
