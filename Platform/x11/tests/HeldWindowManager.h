#pragma once

// Holds up the window manager of a private desktop for a while, as a loaded machine does to a
// window manager that answers late: it is stopped at once and let go after the delay on a thread
// of its own, so the caller can write and read meanwhile.

#include "XvfbSession.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace platform::testing {

class HeldWindowManager {
public:
    HeldWindowManager(const XvfbSession& session, std::chrono::milliseconds delay) : pid_(session.windowManagerProcess()) {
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
    pid_t pid_ = 0;
    std::thread resume_;
};

} // namespace platform::testing
