#pragma once

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace platform::testing {

// A message bus of the test's own: a session dbus-daemon started for the test and stopped with
// this object. None when dbus-daemon is not installed or did not start.
struct PrivateBus {
    std::string address;
    pid_t pid = 0;

    static std::unique_ptr<PrivateBus> start() {
        FILE* out = ::popen("dbus-daemon --session --fork --print-address=1 --print-pid=1 2>/dev/null", "r");
        if (!out) return nullptr;
        char line[512] = {};
        auto bus = std::make_unique<PrivateBus>();
        if (std::fgets(line, sizeof line, out)) bus->address = line;
        if (std::fgets(line, sizeof line, out)) bus->pid = static_cast<pid_t>(std::atoi(line));
        ::pclose(out);
        while (!bus->address.empty() && (bus->address.back() == '\n' || bus->address.back() == '\r')) bus->address.pop_back();
        if (bus->address.empty() || bus->pid <= 0) return nullptr;
        return bus;
    }
    ~PrivateBus() {
        if (pid > 0) ::kill(pid, SIGTERM);
    }
};

} // namespace platform::testing
