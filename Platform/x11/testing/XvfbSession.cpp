#include "XvfbSession.h"

#include <xcb/xcb_icccm.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>
#include <utility>

extern char** environ;

namespace platform::testing {

namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> environmentWith(const std::vector<std::pair<std::string, std::string>>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        bool replaced = false;
        for (const auto& [k, v] : overrides) {
            if (entry.rfind(k + "=", 0) == 0) replaced = true;
        }
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [k, v] : overrides) env.push_back(k + "=" + v);
    return env;
}

// Starts argv[0] from PATH with the given environment; `stdoutFd` (if >= 0) becomes its standard
// output and `extraFd` (if >= 0) its descriptor 3; with `ownGroup` it leads a process group of its
// own, which the programs it starts join (unless they leave it). Returns the pid or 0.
pid_t spawnWith(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdoutFd, int extraFd,
                bool ownGroup = false, int stderrFd = -1) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (stderrFd >= 0) posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    else posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : 0;
}

// Reads one line from `fd` within `ms` milliseconds.
std::optional<std::string> readLine(int fd, int ms) {
    std::string line;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (::poll(&p, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0) return std::nullopt;
        if (c == '\n') return line;
        line.push_back(c);
    }
    return std::nullopt;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    auto reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The 32-bit values of a window's property of the given type; empty when it is not set.
std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t root, xcb_atom_t property, xcb_atom_t type) {
    std::vector<uint32_t> out;
    auto reply = xcb_get_property_reply(c, xcb_get_property(c, 0, root, property, type, 0, 4096), nullptr);
    if (reply && reply->type == type && reply->format == 32) {
        auto* v = static_cast<uint32_t*>(xcb_get_property_value(reply));
        out.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return out;
}

std::vector<xcb_window_t> windowList(xcb_connection_t* c, xcb_window_t root, xcb_atom_t property) {
    return cardinals(c, root, property, XCB_ATOM_WINDOW);
}

bool viewable(xcb_connection_t* c, xcb_window_t w) {
    auto attributes = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    return shown;
}

bool hasProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    auto reply = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr);
    const bool has = reply && reply->type != XCB_ATOM_NONE;
    std::free(reply);
    return has;
}

const char* rcXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <keyboard>%KEYBOARD%</keyboard>
</openbox_config>
)";

// Where Debian keeps the window managers' own default key bindings.
const char* systemOpenboxRc = "/etc/xdg/openbox/rc.xml";
const char* systemFluxboxKeys = "/etc/X11/fluxbox/keys";

// How each window manager's own session starts it: a session bus where it needs one, its
// compositor off where it has a switch for that (unless asked for it). The GTK ones run without their accessibility
// bridge (NO_AT_BRIDGE): nothing here reads it, and it started a bus of its own beside each (a
// launcher, a second bus daemon and a registry, a fifth of a second of processor time a start).
std::vector<std::string> windowManagerCommand(const std::string& name, const std::string& rcPath, bool ownBus = true,
                                              bool compositor = false) {
    if (!ownBus) {
        auto command = windowManagerCommand(name, rcPath, true, compositor);
        if (command.size() > 2 && command[0] == "dbus-run-session") command.erase(command.begin(), command.begin() + 2);
        return command;
    }
    if (name == "openbox") return {"openbox", "--sm-disable", "--config-file", rcPath};
    if (name == "xfwm4")
        return {"dbus-run-session", "--", "env", "NO_AT_BRIDGE=1", "xfwm4", compositor ? "--compositor=on" : "--compositor=off",
                "--sm-client-disable"};
    if (name == "icewm") return {"icewm"};
    if (name == "fluxbox") return {"fluxbox"};
    if (name == "marco")
        return {"dbus-run-session", "--", "env", "NO_AT_BRIDGE=1", "marco", compositor ? "--composite" : "--no-composite",
                "--no-force-fullscreen"};
    if (name == "metacity") return {"dbus-run-session", "--", "env", "NO_AT_BRIDGE=1", "metacity", "--no-composite"};
    if (name == "mutter") return {"dbus-run-session", "--", "env", "NO_AT_BRIDGE=1", "mutter", "--x11"};
    if (name == "kwin") return {"dbus-run-session", "--", "env", "KWIN_COMPOSE=N", "kwin_x11"};
    if (name == "i3") return {"i3"};
    return {};
}

// The window manager's own program in such a command: past the session bus and the environment.
std::string programOf(const std::vector<std::string>& command) {
    for (const auto& word : command)
        if (word != "dbus-run-session" && word != "--" && word != "env" && word.find('=') == std::string::npos) return word;
    return {};
}

// Whether a process of the group `group` is still running (one that ended but is not yet reaped
// counts as gone: its parent may be a process that never reaps).
bool groupRuns(pid_t group) {
    const auto all = XvfbSession::processes();
    return std::any_of(all.begin(), all.end(), [&](const auto& p) { return p.group == group && p.running(); });
}

const std::string kDock[] = {"--type", "dock"};

// xfwm4 copies its defaults into its settings channel at its first start on a configuration
// folder, a property at a time, and reads its settings and theme again after each change it hears
// of: on a fresh folder it came up a second or two late, having spent about a second of processor
// time on it. So its channel is written whole before it starts: every default (a boolean, a whole
// number or text, as xfwm4 writes them), and what the folder's channel holds already in place of
// the default.
void writeXfwm4Channel(const std::string& configHome) {
    std::ifstream defaults("/usr/share/xfwm4/defaults");
    if (!defaults) return;
    const std::filesystem::path file = std::filesystem::path(configHome) / "xfce4" / "xfconf" / "xfce-perchannel-xml" / "xfwm4.xml";
    // The properties the file holds, by name: each a line of its own.
    std::vector<std::pair<std::string, std::string>> kept;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            const auto start = line.find("<property name=\"");
            // Properties of one line alone: one with values of its own lines (an array) is left out.
            if (start == std::string::npos || line.find("type=\"empty\"") != std::string::npos || line.find("/>") == std::string::npos)
                continue;
            const auto name = start + 16;
            const auto end = line.find('"', name);
            if (end != std::string::npos) kept.emplace_back(line.substr(name, end - name), line);
        }
    }
    auto escaped = [](const std::string& text) {
        std::string out;
        for (const char c : text) {
            if (c == '&') out += "&amp;";
            else if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else if (c == '"') out += "&quot;";
            else out += c;
        }
        return out;
    };
    std::ostringstream properties;
    for (std::string line; std::getline(defaults, line);) {
        const auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
        const std::string name = line.substr(0, equals), value = line.substr(equals + 1);
        if (std::any_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == name; })) continue;
        const bool number = !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos &&
                            value.find('-', 1) == std::string::npos && value != "-";
        // The title's shadows are named ("false", "under", "frame"), not switched.
        const bool text = name.rfind("title_shadow_", 0) == 0;
        const char* type = text ? "string" : value == "true" || value == "false" ? "bool" : number ? "int" : "string";
        properties << "    <property name=\"" << escaped(name) << "\" type=\"" << type << "\" value=\"" << escaped(value) << "\"/>\n";
    }
    for (const auto& [name, line] : kept) properties << line << "\n";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<channel name=\"xfwm4\" version=\"1.0\">\n"
                           "  <property name=\"general\" type=\"empty\">\n"
                        << properties.str() << "  </property>\n"
                                               "</channel>\n";
}

} // namespace

namespace {

// How the child `pid` ended (its wait status), once it ended within `limit` on the clock and was
// waited for; nothing while it still runs. One that is no child to wait for (any more) counts as
// ended, with a status of 0.
std::optional<int> reapedWithin(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != 0) return status;
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Runs a program to its end, for at most `seconds`, its standard output and error into `outputFd`
// (thrown away when -1): whether it ended well, and how it ended.
std::pair<bool, std::string> endOf(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds,
                                   int outputFd) {
    const pid_t pid = spawnWith(argv, env, outputFd, -1, false, outputFd);
    if (pid == 0) return {false, "could not be started"};
    if (const auto status = reapedWithin(pid, std::chrono::milliseconds(static_cast<long>(seconds * 1000)))) {
        if (WIFEXITED(*status)) return {WEXITSTATUS(*status) == 0, "exit status " + std::to_string(WEXITSTATUS(*status))};
        return {false, "killed by signal " + std::to_string(WTERMSIG(*status))};
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    std::ostringstream why;
    why << "still running after " << seconds << " s: killed";
    return {false, why.str()};
}

} // namespace

bool runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds) {
    return endOf(argv, env, seconds, -1).first;
}

RunOutcome runToEndWithOutput(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds) {
    RunOutcome out;
    char name[] = "/tmp/fenro-output-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) {
        out.ending = "no file for its output";
        return out;
    }
    ::unlink(name);
    std::tie(out.ok, out.ending) = endOf(argv, env, seconds, fd);
    ::lseek(fd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) out.output.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return out;
}

namespace {

// The dummy driver's configuration for a root of `width` × `height`, with no input devices but
// the server's own (the tests' input comes through XTEST).
std::string dummyConfig(int width, int height) {
    std::ostringstream out;
    out << "Section \"ServerFlags\"\n  Option \"AutoAddDevices\" \"false\"\n  Option \"AutoAddGPU\" \"false\"\nEndSection\n"
        << "Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n  VideoRam 256000\nEndSection\n"
        << "Section \"Monitor\"\n  Identifier \"monitor\"\n  HorizSync 5.0 - 1000.0\n  VertRefresh 5.0 - 200.0\nEndSection\n"
        << "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n  Monitor \"monitor\"\n  DefaultDepth 24\n"
        << "  SubSection \"Display\"\n    Depth 24\n    Virtual " << width << " " << height << "\n  EndSubSection\nEndSection\n";
    return out.str();
}

// The xrandr commands that lay out the monitors over a root of `width` × `height`: the first,
// primary, takes the dummy driver's output (so the server's own monitor for it goes), the others
// none.
std::vector<std::vector<std::string>> monitorCommands(const std::vector<XvfbSession::Monitor>& monitors, int width,
                                                      int height) {
    std::vector<std::vector<std::string>> out{{"xrandr", "--fb", std::to_string(width) + "x" + std::to_string(height)}};
    auto mm = [](int pixels) { return std::to_string(pixels * 254 / 960); };
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const XvfbSession::Monitor& m = monitors[i];
        const std::string geometry = std::to_string(m.width) + "/" + mm(m.width) + "x" + std::to_string(m.height) + "/" +
                                     mm(m.height) + "+" + std::to_string(m.x) + "+" + std::to_string(m.y);
        out.push_back({"xrandr", "--setmonitor", (i == 0 ? "*M" : "M") + std::to_string(i + 1), geometry,
                       i == 0 ? "DUMMY0" : "none"});
    }
    return out;
}

} // namespace

bool XvfbSession::sleepMs(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return true;
}

std::string XvfbSession::windowManagerFor(const Options& options) {
    std::string wm = options.windowManagerName;
    if (wm.empty() && std::getenv("FENRO_TEST_WM")) wm = std::getenv("FENRO_TEST_WM");
    if (wm.empty()) wm = "openbox";
    return wm;
}

std::string XvfbSession::missingFor(const Options& options, const std::string& wm) {
    const bool dummy = !options.monitors.empty();
    if (!dummy && !onPath("Xvfb")) return "Xvfb is not installed (scripts/setup installs it)";
    if (dummy && (!onPath("Xorg") || !onPath("xrandr") || !std::filesystem::exists("/usr/lib/xorg/modules/drivers/dummy_drv.so")))
        return "Xorg with the dummy video driver, or xrandr, is not installed (scripts/setup --test installs them)";
    const auto command = windowManagerCommand(wm, "");
    if (options.windowManager && command.empty()) return "unknown window manager " + wm;
    const std::string program = command.empty() ? wm : programOf(command);
    if (options.windowManager && !onPath(program))
        return program + " is not installed (scripts/setup --test installs openbox and those scripts/test runs beside; scripts/wm-matrix the others)";
    return {};
}

std::unique_ptr<XvfbSession> XvfbSession::start(const Options& options, std::string* whyNot) {
    auto fail = [&](std::string why) -> std::unique_ptr<XvfbSession> {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    const std::string wm = windowManagerFor(options);
    if (auto missing = missingFor(options, wm); !missing.empty()) return fail(std::move(missing));
    const auto command = windowManagerCommand(wm, "");
    const std::string program = command.empty() ? wm : programOf(command);

    std::unique_ptr<XvfbSession> session(new XvfbSession);
    char tmpl[] = "/tmp/fenro-xvfb-XXXXXX";
    if (!::mkdtemp(tmpl)) return fail("no temporary folder");
    session->home_ = tmpl;
    session->configHome_ = options.configHome.empty() ? session->home_ + "/config" : options.configHome;
    session->environment_ = options.environment;
    if (auto why = session->startServer(options); !why.empty()) return fail(std::move(why));
    session->keyRepeatOff();
    if (options.windowManager) {
        const std::string rcPath = session->writeWindowManagerSettings(options, wm);
        session->windowManagerGroup_ = session->spawn(windowManagerCommand(wm, rcPath, options.windowManagerOwnBus, options.windowManagerCompositor), true);
        session->windowManager_ = wm;
        session->windowManagerProgram_ = program;
        if (!session->windowManagerUp(wm)) return fail(wm + " did not come up on " + session->display_);
    }
    return session;
}

std::string XvfbSession::startServer(const Options& options) {
    const bool dummy = !options.monitors.empty();
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const std::string serverName = dummy ? "Xorg" : "Xvfb";
    int rootWidth = 0, rootHeight = 0;
    for (const Monitor& m : options.monitors) {
        rootWidth = std::max(rootWidth, m.x + m.width);
        rootHeight = std::max(rootHeight, m.y + m.height);
    }
    if (dummy) {
        const std::string config = home_ + "/xorg.conf";
        std::ofstream(config) << dummyConfig(rootWidth, rootHeight);
        server_ = spawnWith({"Xorg", "-displayfd", "3", "-config", config, "-logfile", home_ + "/xorg.log",
                             "-nolisten", "tcp", "-noreset", "-novtswitch", "-sharevts"},
                            environmentWith({}), -1, fds[1]);
    } else {
        const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x24";
        // Nothing here draws with OpenGL: without GLX the server does not load the software
        // renderer, which is half of what each of the suite's many servers costs to start.
        // The screen's 8 MB are taken from the C library's allocator and filled as the root is
        // mapped: page by page, each a fault, that fill was a third of the server's own time to
        // start. Told to, the allocator asks for transparent huge pages, and the fill takes a
        // handful (a start costs about a quarter less processor time, the server's and its
        // keymap compiler's together).
        const char* tunables = std::getenv("GLIBC_TUNABLES");
        const std::string hugePages =
            (tunables && *tunables ? std::string(tunables) + ":" : std::string()) + "glibc.malloc.hugetlb=1";
        server_ = spawnWith({"Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
                             "-extension", "GLX"},
                            environmentWith({{"GLIBC_TUNABLES", hugePages}}), -1, fds[1]);
    }
    ::close(fds[1]);
    if (server_ == 0) {
        ::close(fds[0]);
        return serverName + " did not start";
    }
    const auto number = readLine(fds[0], 20000);
    ::close(fds[0]);
    if (!number || number->empty()) return serverName + " did not report a display";
    display_ = ":" + *number;
    if (dummy) {
        for (const auto& command : monitorCommands(options.monitors, rootWidth, rootHeight))
            if (!runToEnd(command, environmentWith({{"DISPLAY", display_}}), 20.0))
                return "xrandr could not lay out the monitors on " + display_;
    }
    return {};
}

void XvfbSession::keyRepeatOff() {
    // A test's key press lasts a few milliseconds by its own clock, but on a loaded machine the
    // server may read the release past its repeat delay and repeat the key meanwhile: a typed
    // letter twice, a shortcut run twice. No test here holds a key to repeat it.
    if (xcb_connection_t* c = connect()) {
        const std::uint32_t off = XCB_AUTO_REPEAT_MODE_OFF;
        xcb_generic_error_t* error = xcb_request_check(c, xcb_change_keyboard_control_checked(c, XCB_KB_AUTO_REPEAT_MODE, &off));
        std::free(error);
        xcb_disconnect(c);
    }
}

std::string XvfbSession::writeWindowManagerSettings(const Options& options, const std::string& wm) {
    std::string rc = rcXml;
    rc.replace(rc.find("%KEYBOARD%"), 10, options.openboxKeyboard);
    std::string rcPath = home_ + "/rc.xml";
    std::ofstream(rcPath) << rc;
    if (options.ownKeys && std::filesystem::exists(systemOpenboxRc)) rcPath = systemOpenboxRc;
    // The tests' tray is trayer: a window manager's own panel keeps its tray to itself.
    std::filesystem::create_directories(home_ + "/.icewm");
    std::ofstream(home_ + "/.icewm/preferences")
        << "TaskBarEnableSystemTray=0\nWin95Keys=" << (options.icewmWin95Keys || options.ownKeys ? "1" : "0") << "\n";
    std::filesystem::create_directories(home_ + "/.fluxbox");
    // Fluxbox also turns a window dragged past a screen edge over to the next workspace and
    // takes the pointer to the other edge: the drop at an edge is ours.
    // The version mark keeps it from rewriting the file with its update script at each start.
    std::ofstream(home_ + "/.fluxbox/init") << "session.configVersion: 13\n"
                                               "session.screen0.toolbar.tools: workspacename, iconbar, clock\n"
                                               "session.screen0.workspacewarping: false\n";
    // Its style's wallpaper would be scaled onto the root by programs of its own that may
    // outlive the session; the tests need no wallpaper. "unset", not "none": with "none" it
    // still runs its wallpaper script (a shell, fbsetbg -z and the tools that script runs) at
    // every start to put back the last wallpaper, of which there is none here.
    std::ofstream(home_ + "/.fluxbox/overlay") << "background: unset\n";
    std::error_code ignored;
    if (options.ownKeys)
        std::filesystem::copy_file(systemFluxboxKeys, home_ + "/.fluxbox/keys",
                                   std::filesystem::copy_options::overwrite_existing, ignored);
    // i3 floats every window but those of the class "tiled" (see Options): window commands
    // move floating windows only.
    std::filesystem::create_directories(configHome_ + "/i3");
    std::ofstream(configHome_ + "/i3/config") << "# i3 config file (v4)\nfont pango:monospace 8\n"
                                                 "for_window [class=\"^(?!tiled$)\"] floating enable\n";
    if (wm == "xfwm4") writeXfwm4Channel(configHome_);
    return rcPath;
}

bool XvfbSession::windowManagerUp(const std::string& wm) {
    xcb_connection_t* c = connect();
    // The window manager is ready once it has published its client list (after taking over
    // the windows that already exist); its check window alone comes earlier. Some (xfwm4)
    // publish no list while they manage nothing: their supported list stands in.
    const std::string ready = wm == "openbox" ? "_NET_CLIENT_LIST" : "_NET_SUPPORTED";
    const xcb_window_t root = c ? xcb_setup_roots_iterator(xcb_get_setup(c)).data->root : 0;
    bool up = c && waitFor([&] {
        return !windowList(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK")).empty() && hasProperty(c, root, atom(c, ready.c_str()));
    }, 20.0);
    // A window manager with a panel of its own (icewm's taskbar, fluxbox's toolbar) publishes
    // its work area only once the panel is in place: tests that began earlier would take the
    // whole screen for usable.
    if (up && (wm == "icewm" || wm == "fluxbox")) {
        const xcb_atom_t workArea = atom(c, "_NET_WORKAREA");
        up = waitFor([&] { return !cardinals(c, root, workArea, XCB_ATOM_CARDINAL).empty(); }, 20.0);
    }
    if (c) xcb_disconnect(c);
    return up;
}

XvfbSession::~XvfbSession() {
    const std::vector<pid_t> children = children_;
    for (auto it = children.rbegin(); it != children.rend(); ++it) stop(*it);
    if (server_) {
        // A server still there seconds after the signal (one blocked on a keymap compiler it
        // started, say) is killed: the test is over, and its end must not wait on the server.
        ::kill(server_, SIGTERM);
        if (!reapedWithin(server_, std::chrono::seconds(5))) {
            std::fprintf(stderr, "[desktop] the X server of %s did not end within 5 s of SIGTERM: killed\n", display_.c_str());
            ::kill(server_, SIGKILL);
            ::waitpid(server_, nullptr, 0);
        }
    }
    std::error_code ec;
    if (!home_.empty()) std::filesystem::remove_all(home_, ec);
}

pid_t XvfbSession::spawn(const std::vector<std::string>& argv) { return spawn(argv, false); }

pid_t XvfbSession::spawn(const std::vector<std::string>& given, bool ownGroup) {
    // A terminal here is a window to place, not a login: without -ut xterm runs the system's
    // setgid login-record helper (utempter) at each start, and again as it ends.
    std::vector<std::string> argv = given;
    if (!argv.empty() && argv.front() == "xterm") argv.insert(argv.begin() + 1, "-ut");
    std::vector<std::pair<std::string, std::string>> variables{
        {"DISPLAY", display_}, {"HOME", home_}, {"XDG_CONFIG_HOME", configHome_}, {"XDG_CACHE_HOME", home_ + "/cache"}};
    for (const auto& entry : environment_)
        if (const auto at = entry.find('='); at != std::string::npos) {
            std::erase_if(variables, [&](const auto& v) { return v.first == entry.substr(0, at); });
            variables.emplace_back(entry.substr(0, at), entry.substr(at + 1));
        }
    const pid_t pid = spawnWith(argv, environmentWith(variables), -1, -1, ownGroup);
    if (pid) children_.push_back(pid);
    return pid;
}

pid_t XvfbSession::spawnInFront(const std::vector<std::string>& argv) {
    const pid_t pid = spawn(argv);
    xcb_connection_t* c = pid ? connect() : nullptr;
    if (!c) return pid;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmPid = atom(c, "_NET_WM_PID");
    xcb_window_t window = 0;
    waitFor([&] {
        for (const xcb_window_t w : windowList(c, root, clientList)) {
            const auto owner = cardinals(c, w, wmPid, XCB_ATOM_CARDINAL);
            if (!owner.empty() && static_cast<pid_t>(owner.front()) == pid && viewable(c, w)) window = w;
        }
        return window != 0;
    }, 20.0);
    xcb_disconnect(c);
    if (window) bringToFront(window, 7.0);
    return pid;
}

bool XvfbSession::bringToFront(xcb_window_t window, double seconds) {
    xcb_connection_t* c = connect();
    if (!c) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto left = [&] { return std::max(0.0, std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count()); };
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t activeWindow = atom(c, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    auto active = [&] {
        const auto list = windowList(c, root, activeWindow);
        return !list.empty() && list.front() == window;
    };
    // A window manager decides whether to focus a window as it takes it in and maps it, which it
    // marks with the window's WM_STATE: shown (or minimized, which it also answers a pager for).
    // Before that a request would find a window it does not manage yet.
    auto managed = [&] {
        const auto state = cardinals(c, window, wmState, wmState);
        if (state.empty()) return false;
        return state.front() == XCB_ICCCM_WM_STATE_ICONIC || (state.front() == XCB_ICCCM_WM_STATE_NORMAL && viewable(c, window));
    };
    bool front = false;
    waitFor([&] { return (front = active()) || managed(); }, left());
    if (!front) {
        // Managed and not in front: asked for as a pager would (source 2), which every window
        // manager tested here honours. One that was about to focus it anyway does the same.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = activeWindow;
        message.data.data32[0] = 2;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        front = waitFor(active, left());
    }
    xcb_disconnect(c);
    return front;
}

std::optional<XvfbSession::Client> XvfbSession::openClient(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    std::vector<std::string> argv{FENRO_TEST_CLIENT};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = spawnWith(argv, environmentWith({{"DISPLAY", display_}}), fds[1], -1);
    ::close(fds[1]);
    if (!pid) {
        ::close(fds[0]);
        return std::nullopt;
    }
    children_.push_back(pid);
    const auto line = readLine(fds[0], 20000);
    ::close(fds[0]);
    if (!line || line->rfind("window ", 0) != 0) return std::nullopt;
    const auto window = static_cast<xcb_window_t>(std::strtoul(line->c_str() + 7, nullptr, 0));

    // Managed: listed by the window manager and put into its frame (kwin lists a window first).
    // A dock is managed once its state is set: mutter puts it in no frame, i3 lists it nowhere. A
    // window that opens full screen is only listed: metacity and marco give it no frame.
    const bool fullScreen = std::adjacent_find(args.begin(), args.end(), [](const std::string& a, const std::string& b) {
                                return a == "--state" && b == "fullscreen";
                            }) != args.end();
    xcb_connection_t* c = connect();
    if (!c) return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t clientList = atom(c, "_NET_CLIENT_LIST");
    const bool dock = std::search(args.begin(), args.end(), std::begin(kDock), std::end(kDock)) != args.end();
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    // And shown, unless it starts minimized: mutter frames and lists a window before it maps it,
    // and presses on its place meanwhile reach no window.
    auto shown = [&] {
        if (viewable(c, window)) return true;
        auto state = xcb_get_property_reply(c, xcb_get_property(c, 0, window, wmState, wmState, 0, 1), nullptr);
        const bool iconic = state && xcb_get_property_value_length(state) >= 4 &&
                            *static_cast<const uint32_t*>(xcb_get_property_value(state)) == XCB_ICCCM_WM_STATE_ICONIC;
        std::free(state);
        return iconic;
    };
    const bool managed = waitFor([&] {
        if (dock) return hasProperty(c, window, wmState) && shown();
        const auto list = windowList(c, root, clientList);
        if (std::find(list.begin(), list.end(), window) == list.end()) return false;
        if (!shown()) return false;
        if (fullScreen) return true;
        auto tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        const bool framed = tree && tree->parent != root;
        std::free(tree);
        return framed;
    }, 20.0);
    xcb_disconnect(c);
    if (!managed) return std::nullopt;
    return Client{pid, window};
}

std::vector<XvfbSession::Process> XvfbSession::processes() {
    std::vector<Process> out;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string file = entry.path().filename();
        if (file.empty() || file.find_first_not_of("0123456789") != std::string::npos) continue;
        // "pid (name) state parent group ...": the name may hold spaces and parentheses.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        const auto open = line.find('('), close = line.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close + 2 > line.size()) continue;
        Process p;
        p.pid = std::stoi(file);
        p.name = line.substr(open + 1, close - open - 1);
        std::istringstream rest(line.substr(close + 2));
        rest >> p.state >> p.parent >> p.group;
        out.push_back(std::move(p));
    }
    return out;
}

pid_t XvfbSession::windowManagerProcess() const {
    if (windowManagerProgram_.empty()) return 0;
    // The kernel keeps the first 15 characters of a program's name.
    const std::string name = windowManagerProgram_.substr(0, 15);
    auto ours = [&](pid_t pid) { return std::find(children_.begin(), children_.end(), pid) != children_.end(); };
    for (const Process& p : processes()) {
        // Started by this session: its parent, or the session bus runner in between.
        if (p.name == name && (ours(p.parent) || ours(p.pid))) return p.pid;
    }
    return 0;
}

bool XvfbSession::running() const {
    if (server_ <= 0 || ::kill(server_, 0) != 0) return false;
    for (const Process& p : processes())
        if (p.pid == server_ && !p.running()) return false;
    return windowManagerProgram_.empty() || windowManagerProcess() != 0;
}

bool XvfbSession::keepsWindowsOnScreen() const {
    return windowManager_ == "icewm" || windowManager_ == "marco" || windowManager_ == "metacity" || windowManager_ == "mutter";
}

void XvfbSession::stop(pid_t pid) {
    if (pid <= 0) return;
    if (pid == windowManagerGroup_) {
        stopWindowManager();
        return;
    }
    ::kill(pid, SIGTERM);
    if (!reapedWithin(pid, std::chrono::seconds(2))) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    std::erase(children_, pid);
}

// The window manager goes with everything it started: the session bus a window manager runs
// under, and what that bus started for it (kwin's shortcut daemon), are in its process group.
// Stopping the bus runner alone left the window manager itself running until the server went;
// kwin then crashed on its broken connection and started itself again a second later, and that
// kwin took the window manager's place (by force, killing the one there) on the next server that
// got the same display number: a test beside it saw its windows left unmanaged.
void XvfbSession::stopWindowManager() {
    const pid_t group = windowManagerGroup_;
    windowManagerGroup_ = 0;
    std::erase(children_, group);
    // Waited for by the clock: a look through the process table takes tens of milliseconds on a
    // loaded machine. Fluxbox locks up in its own handler of the terminate signal, so the
    // window manager gets half a second before it is killed.
    const auto goneWithin = [&](std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        for (;;) {
            ::waitpid(group, nullptr, WNOHANG);
            if (!groupRuns(group)) return true;
            if (std::chrono::steady_clock::now() >= end) return false;
            sleepMs(10);
        }
    };
    ::kill(-group, SIGTERM);
    if (!goneWithin(std::chrono::milliseconds(500))) {
        ::kill(-group, SIGKILL);
        goneWithin(std::chrono::seconds(2));
    }
    ::waitpid(group, nullptr, 0);
}

xcb_connection_t* XvfbSession::connect() const {
    xcb_connection_t* c = xcb_connect(display_.c_str(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    return c;
}

} // namespace platform::testing
