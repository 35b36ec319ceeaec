#include "KWinSession.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

extern char** environ;

namespace platform::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kwinBinary = "/usr/bin/kwin_wayland";
constexpr const char* socketName = "wayland-fenro-test";
constexpr const char* busDaemon = "/usr/bin/dbus-daemon";

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// This process's environment with `add` over it ("NAME=value" each).
std::vector<std::string> withEnvironment(const std::vector<std::string>& add) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const auto& a : add) replaced = replaced || a.rfind(name, 0) == 0;
        if (!replaced && name != "DISPLAY=" && name != "QT_QPA_PLATFORM=") out.push_back(entry);
    }
    out.insert(out.end(), add.begin(), add.end());
    return out;
}

pid_t spawn(std::vector<std::string> argv, std::vector<std::string> env, const fs::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    auto a = pointers(argv), e = pointers(env);
    pid_t pid = 0;
    if (posix_spawn(&pid, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void end(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

} // namespace

bool KWinSession::installed() { return ::access(kwinBinary, X_OK) == 0 && ::access(busDaemon, X_OK) == 0; }

std::unique_ptr<KWinSession> KWinSession::start(std::string* why, int width, int height) {
    if (!installed()) {
        if (why) *why = "kwin_wayland (package kwin-wayland) or dbus-daemon is not installed";
        return nullptr;
    }
    std::unique_ptr<KWinSession> session(new KWinSession);
    char folder[] = "/tmp/fenro-kwin-XXXXXX";
    if (!::mkdtemp(folder)) {
        if (why) *why = "no temporary folder";
        return nullptr;
    }
    session->folder_ = folder;
    for (const char* sub : {"runtime", "home", "config", "data"}) {
        fs::create_directories(session->folder_ / sub);
        fs::permissions(session->folder_ / sub, fs::perms::owner_all, fs::perm_options::replace);
    }
    // The session's own bus, on a socket in its folder.
    const fs::path busSocket = session->folder_ / "runtime" / "bus";
    session->bus_ = spawn({busDaemon, "--session", "--nofork", "--nopidfile", "--address=unix:path=" + busSocket.string()},
                          withEnvironment({}), session->folder_ / "bus.log");
    session->busAddress_ = "unix:path=" + busSocket.string();
    for (int i = 0; i < 1000 && !fs::exists(busSocket); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (session->bus_ <= 0 || !fs::exists(busSocket)) {
        if (why) *why = "the session bus did not start: " + readAll(session->folder_ / "bus.log");
        return nullptr;
    }
    // The packaged binary carries a capability the container cannot grant: a copy runs.
    std::error_code ec;
    fs::copy_file(kwinBinary, session->folder_ / "kwin_wayland", ec);
    if (ec) {
        if (why) *why = "cannot copy kwin_wayland: " + ec.message();
        return nullptr;
    }
    session->kwin_ = spawn({(session->folder_ / "kwin_wayland").string(), "--virtual", "--socket", socketName, "--width",
                            std::to_string(width), "--height", std::to_string(height), "--no-lockscreen"},
                           withEnvironment({"DBUS_SESSION_BUS_ADDRESS=" + session->busAddress_,
                                            "XDG_RUNTIME_DIR=" + (session->folder_ / "runtime").string(),
                                            "HOME=" + (session->folder_ / "home").string(),
                                            "XDG_CONFIG_HOME=" + (session->folder_ / "config").string(),
                                            "XDG_DATA_HOME=" + (session->folder_ / "data").string(),
                                            "QT_LOGGING_RULES=kwin_scripting=true", "WAYLAND_DISPLAY=",
                                            // Fake input (FakeInput) for every client of the session, and
                                            // the tests' pictures of it.
                                            "KWIN_WAYLAND_NO_PERMISSION_CHECKS=1", "KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1"}),
                           session->folder_ / "kwin.log");
    if (session->kwin_ <= 0) {
        if (why) *why = "kwin_wayland did not start";
        return nullptr;
    }
    // Up once its scripting answers on the bus.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(session->kwin_, nullptr, WNOHANG) == session->kwin_) {
            session->kwin_ = 0;
            if (why) *why = "kwin_wayland ended at start:\n" + session->log();
            return nullptr;
        }
        if (fs::exists(session->folder_ / "runtime" / socketName) &&
            session->call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.isScriptLoaded", "string:none"}))
            return session;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (why) *why = "kwin_wayland's scripting did not answer within a minute:\n" + session->log();
    return nullptr;
}

KWinSession::~KWinSession() {
    for (const pid_t c : clients_) end(c);
    end(trayHost_);
    end(kwin_);
    end(bus_);
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
}

std::vector<std::string> KWinSession::environment() const {
    // The display by its whole path: the program keeps a runtime folder of its own.
    return {"DBUS_SESSION_BUS_ADDRESS=" + busAddress_, "WAYLAND_DISPLAY=" + (folder_ / "runtime" / socketName).string(), "XDG_SESSION_TYPE=wayland",
            "XDG_CURRENT_DESKTOP=KDE"};
}

const std::string& KWinSession::busAddress() const { return busAddress_; }

std::filesystem::path KWinSession::socket() const { return folder_ / "runtime" / socketName; }

std::string KWinSession::log() const { return readAll(folder_ / "kwin.log"); }

pid_t KWinSession::openClient(const std::string& title, int width, int height) {
    const pid_t pid = spawn({FENRO_WAYLAND_CLIENT, title, std::to_string(width), std::to_string(height)},
                            withEnvironment({"WAYLAND_DISPLAY=" + std::string(socketName),
                                             "XDG_RUNTIME_DIR=" + (folder_ / "runtime").string(), "QT_QPA_PLATFORM=wayland",
                                             "DBUS_SESSION_BUS_ADDRESS=" + busAddress_}),
                            folder_ / ("client-" + title + ".log"));
    if (pid > 0) clients_.push_back(pid);
    return pid;
}

std::string KWinSession::clientCommand(const std::string& title, int width, int height, const std::string& appId) {
    return std::string(FENRO_WAYLAND_CLIENT) + " \"" + title + "\" " + std::to_string(width) + " " + std::to_string(height) + " " + appId;
}

bool KWinSession::startTrayHost(std::string* why) {
    const fs::path out = folder_ / "tray-host.log";
    trayHost_ = spawn({FENRO_TRAY_HOST}, withEnvironment({"DBUS_SESSION_BUS_ADDRESS=" + busAddress_}), out);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (trayHost_ > 0 && std::chrono::steady_clock::now() < deadline) {
        if (readAll(out).find("tray-host ready") != std::string::npos) return true;
        if (::waitpid(trayHost_, nullptr, WNOHANG) == trayHost_) {
            trayHost_ = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (why) *why = "the notification area did not start: " + readAll(out);
    return false;
}

std::optional<std::pair<std::string, std::string>> KWinSession::trayItem(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const std::regex line(R"(tray-item (\S+) (\S+))");
    do {
        const std::string all = readAll(folder_ / "tray-host.log");
        std::smatch m;
        if (std::regex_search(all, m, line)) return std::make_pair(m[1].str(), m[2].str());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool KWinSession::clickTrayIcon(int x, int y) {
    const auto item = trayItem(0);
    return item && call({"--dest=" + item->first, item->second, "org.kde.StatusNotifierItem.Activate", "int32:" + std::to_string(x),
                         "int32:" + std::to_string(y)});
}

bool KWinSession::shot(const fs::path& file, std::string* why) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const fs::path out = folder_ / "shot.log";
    const pid_t pid = spawn({FENRO_KWIN_SHOT, file.string()}, withEnvironment({"DBUS_SESSION_BUS_ADDRESS=" + busAddress_}), out);
    int status = 0;
    while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool taken = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!taken && why) *why = readAll(out);
    return taken;
}

std::optional<std::string> KWinSession::call(const std::vector<std::string>& arguments) {
    const fs::path out = folder_ / "call.out";
    std::error_code ec;
    fs::remove(out, ec);
    std::vector<std::string> argv{"/usr/bin/dbus-send", "--print-reply", "--reply-timeout=5000", "--bus=" + busAddress_};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const pid_t pid = spawn(argv, withEnvironment({}), out);
    if (pid <= 0) return std::nullopt;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return readAll(out);
}

bool KWinSession::runScript(const std::string& name, const std::string& text) {
    const bool ran = keepScript(name, text);
    call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.unloadScript", "string:" + name});
    return ran;
}

bool KWinSession::keepScript(const std::string& name, const std::string& text) {
    const fs::path file = folder_ / (name + ".js");
    std::ofstream(file) << text;
    const auto loaded = call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + file.string(), "string:" + name});
    std::smatch m;
    if (!loaded || !std::regex_search(*loaded, m, std::regex("int32 (-?[0-9]+)")) || std::stoi(m[1]) < 0) return false;
    // The script's object: /Scripting/Script<n> on KWin 6, /<n> on KWin 5.
    return call({"--dest=org.kde.KWin", "/Scripting/Script" + m[1].str(), "org.kde.kwin.Script.run"}).has_value() ||
           call({"--dest=org.kde.KWin", "/" + m[1].str(), "org.kde.kwin.Script.run"}).has_value();
}

std::optional<std::map<std::string, KWinSession::Frame>> KWinSession::frames(double seconds) {
    const std::string tag = "fenro-frames-" + std::to_string(++queries_);
    const std::string script = "var list = workspace.windowList ? workspace.windowList() : workspace.clientList();\n"
                               "var out = [];\n"
                               "for (var i = 0; i < list.length; i++) { var g = list[i].frameGeometry;\n"
                               "  out.push(String(list[i].caption) + '=' + g.x + ',' + g.y + ',' + g.width + ',' + g.height); }\n"
                               "print('" + tag + " ' + out.join(';') + ' " + tag + "-end');\n";
    if (!runScript(tag, script)) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const std::regex line(tag + " (.*) " + tag + "-end");
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string all = log();
        std::smatch m;
        if (std::regex_search(all, m, line)) {
            std::map<std::string, Frame> out;
            std::stringstream items(m[1].str());
            for (std::string item; std::getline(items, item, ';');) {
                const auto eq = item.rfind('=');
                if (eq == std::string::npos) continue;
                Frame f;
                if (std::sscanf(item.c_str() + eq + 1, "%d,%d,%d,%d", &f.x, &f.y, &f.width, &f.height) == 4) out[item.substr(0, eq)] = f;
            }
            return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return std::nullopt;
}

std::optional<KWinSession::Frame> KWinSession::waitFrame(const std::string& title, double seconds) {
    return waitFor(title, seconds, std::nullopt);
}

std::optional<KWinSession::Frame> KWinSession::waitFrame(const std::string& title, double seconds, const Frame& want) {
    return waitFor(title, seconds, want);
}

std::optional<KWinSession::Frame> KWinSession::waitFor(const std::string& title, double seconds, const std::optional<Frame>& want) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (const auto all = frames(); all) {
            if (const auto it = all->find(title); it != all->end())
                if (!want || it->second == *want) return it->second;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

} // namespace platform::testing
