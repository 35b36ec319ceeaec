#pragma once

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

// A message bus of the test's own: a session dbus-daemon listening on a socket in a folder of its
// own, started for the test and stopped with this object. None when dbus-daemon is not installed
// or did not start twice in a row; `why` then says what it printed.
//
// Tests that run the program must hand it such a bus: without DBUS_SESSION_BUS_ADDRESS the D-Bus
// library falls back to autolaunching `dbus-launch`, which fails now and then on a loaded machine
// ("dbus-launch terminated abnormally") and leaves daemons behind when it works.
struct PrivateBus {
    std::string address;
    pid_t pid = 0;
    std::filesystem::path folder;

    // Services the bus starts when a caller asks for a name no one owns: the service files in
    // `folder` (and no other), run with the environment `environment` ("NAME=value" each) beside
    // the daemon's own. Their standard error goes where the daemon's does (see `errors`).
    struct Activation {
        std::filesystem::path folder;
        std::vector<std::string> environment;
    };

    static std::unique_ptr<PrivateBus> start(std::string* why = nullptr, const std::optional<Activation>& activation = std::nullopt) {
        std::string reason;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            if (auto bus = startOnce(reason, activation)) return bus;
            if (attempt == 1)
                std::cerr << "private session bus did not start (" << reason << "); trying once more\n";
        }
        if (why) *why = "private session bus did not start twice: " + reason;
        return nullptr;
    }

    static bool installed() {
        const char* path = std::getenv("PATH");
        std::istringstream dirs(path ? path : "");
        for (std::string dir; std::getline(dirs, dir, ':');)
            if (::access((dir + "/dbus-daemon").c_str(), X_OK) == 0) return true;
        return false;
    }

    // What the daemon, and the services it started, wrote to standard error so far.
    std::string errors() const {
        std::ifstream in(folder / "daemon.err");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Ends the daemon, as a desktop's session bus ends, and starts a new one at the same address,
    // so every program on it must connect again; whether the new one came up (`why` says why not).
    bool restart(std::string* why = nullptr) {
        end();
        std::error_code ec;
        std::filesystem::remove(folder / "bus", ec);
        pid = 0;
        std::string reason;
        const bool up = run(*this, command, reason);
        if (!up && why) *why = reason;
        return up;
    }

    ~PrivateBus() {
        end();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }

private:
    // The shell command that starts the daemon, kept for `restart`.
    std::string command;

    void end() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        // The daemon forked away from us, so it cannot be reaped; wait for it to go.
        for (int i = 0; i < 200 && alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (alive(pid)) ::kill(pid, SIGKILL);
        for (int i = 0; i < 200 && alive(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    // Runs `command`, which forks the daemon and prints its address and process id; whether both
    // came.
    static bool run(PrivateBus& bus, const std::string& command, std::string& reason) {
        FILE* out = ::popen(command.c_str(), "r");
        if (!out) {
            reason = std::string("could not run dbus-daemon: ") + std::strerror(errno);
            return false;
        }
        char line[512] = {};
        if (std::fgets(line, sizeof line, out)) bus.address = trimmed(line);
        if (std::fgets(line, sizeof line, out)) bus.pid = static_cast<pid_t>(std::atoi(line));
        const int status = ::pclose(out);
        if (!bus.address.empty() && bus.pid > 0) return true;
        std::ifstream in(bus.folder / "daemon.err");
        std::stringstream text;
        text << in.rdbuf();
        reason = "exit status " + std::to_string(status) + (text.str().empty() ? "" : ", " + trimmed(text.str()));
        return false;
    }

    // Whether the process still runs: one that has ended but that its parent (here whoever
    // adopted the daemon) has not reaped yet is gone too.
    static bool alive(pid_t pid) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        if (!std::getline(stat, line)) return false;
        const auto close = line.rfind(')');
        return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z' && line[close + 2] != 'X';
    }

    static std::string trimmed(std::string s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
        return s;
    }

    // `text` as one word of the shell's.
    static std::string quoted(const std::string& text) {
        std::string out = "'";
        for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }

    static std::unique_ptr<PrivateBus> startOnce(std::string& reason, const std::optional<Activation>& activation) {
        char tmpl[] = "/tmp/fenro-bus-XXXXXX";
        if (!::mkdtemp(tmpl)) {
            reason = std::string("no folder for its socket: ") + std::strerror(errno);
            return nullptr;
        }
        auto bus = std::make_unique<PrivateBus>();
        bus->folder = tmpl;
        const auto errors = bus->folder / "daemon.err";
        // --fork returns once the daemon listens and has printed its address and process id, so
        // reading both lines is the wait for it to be ready.
        std::string daemon = "dbus-daemon --session";
        if (activation) {
            // A session bus like the standard one that finds services in the given folder alone.
            const auto config = bus->folder / "session.conf";
            std::ofstream(config) << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                     "<busconfig>\n"
                                     "  <type>session</type>\n"
                                     "  <keep_umask/>\n"
                                     "  <listen>unix:tmpdir=/tmp</listen>\n"
                                     "  <servicedir>" << activation->folder.string() << "</servicedir>\n"
                                     "  <policy context=\"default\">\n"
                                     "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                                     "    <allow eavesdrop=\"true\"/>\n"
                                     "    <allow own=\"*\"/>\n"
                                     "  </policy>\n"
                                     "  <limit name=\"service_start_timeout\">60000</limit>\n"
                                     "</busconfig>\n";
            // The daemon keeps its standard error (and so its services') only with debug output on.
            daemon = "env DBUS_DEBUG_OUTPUT=1";
            for (const auto& variable : activation->environment) daemon += " " + quoted(variable);
            daemon += " dbus-daemon --config-file=" + quoted(config.string());
        }
        bus->command = daemon + " --nosyslog --address=unix:path=" + (bus->folder / "bus").string() +
                       " --fork --print-address=1 --print-pid=1 2>>" + errors.string();
        if (run(*bus, bus->command, reason)) return bus;
        return nullptr;
    }
};

// The session bus of a test process that runs Qt on xcb itself. Qt's D-Bus thread connects to
// the session bus as the application starts; without an address the D-Bus library autolaunches
// one, forking from that thread, and the forked child can hang on a lock another thread held at
// the fork (seen in the sanitizer's allocator). While this lives DBUS_SESSION_BUS_ADDRESS names
// a private bus; it is put back as it was after.
struct ProcessBus {
    std::unique_ptr<PrivateBus> bus;
    std::optional<std::string> outer;

    // None, with `why`, when dbus-daemon is missing or did not start. With `activation`, the bus
    // starts those services alone (see PrivateBus::Activation).
    static std::unique_ptr<ProcessBus> start(std::string* why,
                                             const std::optional<PrivateBus::Activation>& activation = std::nullopt) {
        if (!PrivateBus::installed()) {
            if (why) *why = "dbus-daemon is not installed (scripts/setup installs it)";
            return nullptr;
        }
        auto bus = PrivateBus::start(why, activation);
        if (!bus) return nullptr;
        auto out = std::make_unique<ProcessBus>();
        if (const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS")) out->outer = before;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", bus->address.c_str(), 1);
        out->bus = std::move(bus);
        return out;
    }
    ~ProcessBus() {
        if (outer) ::setenv("DBUS_SESSION_BUS_ADDRESS", outer->c_str(), 1);
        else ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
};

} // namespace platform::testing
