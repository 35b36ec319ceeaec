#pragma once

// Whether the running program answers a query on the session bus in time. The query changes
// nothing and the program's main thread answers it: a program at rest by its threads' states may
// still be waiting on the window manager there, not free for the user's next step.

#include "ProgramProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace fenro::testing {

inline bool programAnswers(double seconds = 30.0) {
    std::vector<std::string> argv{"dbus-send", "--session", "--print-reply",
                                  "--reply-timeout=" + std::to_string(static_cast<int>(seconds * 1000)), "--dest=app.fenro.Fenro",
                                  "/app/fenro/Fenro", "app.fenro.Fenro.Actions.ShelfActions", "string:all", "array:string:"};
    auto env = platform::testing::environment({}, {});
    std::vector<char*> a, e;
    for (auto& s : argv) a.push_back(s.data());
    a.push_back(nullptr);
    for (auto& s : env) e.push_back(s.data());
    e.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool spawned = posix_spawnp(&pid, a[0], &quiet, nullptr, a.data(), e.data()) == 0;
    posix_spawn_file_actions_destroy(&quiet);
    if (!spawned) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds + 5);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace fenro::testing
