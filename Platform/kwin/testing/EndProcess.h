#pragma once

// Ends a process the tests' session started: SIGTERM, three seconds to end, then SIGKILL; waits
// for it either way. Nothing for a pid of 0 (one that never started).

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace platform::testing {

inline void endProcess(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    // By the clock: counting pauses, a loaded machine (each wake-up late) stretched the three seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace platform::testing
