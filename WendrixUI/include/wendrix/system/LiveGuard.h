#pragma once

#include <string_view>

namespace wendrix {

// Keeps tests away from the real system: every live system call asks `check` first, and under
// a test host the process stops with the call's own words followed by " under the test host:
// a test reached the live system calls".
struct LiveGuard {
    static constexpr std::string_view reached = " under the test host: a test reached the live system calls";

    // Stops the process when `testHost`; otherwise returns.
    static void check(std::string_view call, bool testHost);
    [[noreturn]] static void stop(std::string_view message);
};

} // namespace wendrix
