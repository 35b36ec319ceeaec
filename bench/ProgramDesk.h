#pragma once

// The whole program on a private desktop beside a window manager of the caller's choice, as the
// benchmarks that drive the built `fenro` from outside meet it: Xvfb, the window manager with its
// own edge tiling off and its own left-half and right-half keys on Control+Alt+Shift with the
// arrows (the peer our Control+Alt+Super shortcuts race), trayer where it is installed, a session
// bus of its own that starts xfwm4's settings service, some xterms, and the program with its
// default settings. Key combinations go in through XTest.

#include "FrameWatch.h"
#include "Measures.h"
#include "OpenboxKeys.h"
#include "DesktopReader.h"
#include "EdgeTilingOff.h"
#include "PrivateBus.h"
#include "ProgramProcess.h"
#include "XvfbSession.h"
#include "platform/x11/X11Keyboard.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fenro::bench {

namespace desk_detail {
namespace fs = std::filesystem;

inline void write(const fs::path& file, const std::string& text, bool append = false) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, append ? std::ios::app : std::ios::trunc) << text;
}
} // namespace desk_detail

// Binds the window manager's own left-half and right-half moves to Control+Alt+Shift with the
// arrows, in the files it reads at start (written under `home`, `options` set to read them).
// Openbox: MoveResizeTo bindings; xfwm4: tile_left_key and tile_right_key in its xfconf channel;
// icewm: KeyWinTileLeft and KeyWinTileRight in a preferences file of its own; fluxbox: MoveTo with
// ResizeTo in a keys file of its own; marco: tile-to-side-w and -e, metacity: toggle-tiled-left
// and -right, in the GSettings key file. Call after EdgeTilingOff::write (it appends to its files).
inline void bindPeerHalfKeys(const std::string& wm, const std::filesystem::path& home,
                             platform::testing::XvfbSession::Options& options) {
    using desk_detail::write;
    namespace fs = std::filesystem;
    const fs::path config = options.configHome;
    if (wm == "openbox") options.openboxKeyboard = openboxHalfKeys;
    if (wm == "xfwm4")
        write(config / "xfce4" / "xfconf" / "xfce-perchannel-xml" / "xfce4-keyboard-shortcuts.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<channel name=\"xfce4-keyboard-shortcuts\" version=\"1.0\">\n"
              "  <property name=\"xfwm4\" type=\"empty\">\n"
              "    <property name=\"custom\" type=\"empty\">\n"
              "      <property name=\"override\" type=\"bool\" value=\"true\"/>\n"
              "      <property name=\"&lt;Primary&gt;&lt;Alt&gt;&lt;Shift&gt;Left\" type=\"string\" value=\"tile_left_key\"/>\n"
              "      <property name=\"&lt;Primary&gt;&lt;Alt&gt;&lt;Shift&gt;Right\" type=\"string\" value=\"tile_right_key\"/>\n"
              "    </property>\n"
              "  </property>\n"
              "</channel>\n");
    if (wm == "marco" || wm == "metacity")
        write(config / "glib-2.0" / "settings" / "keyfile",
              "\n[org/mate/marco/window-keybindings]\n"
              "move-to-workspace-left='disabled'\n" // its own default on these keys
              "move-to-workspace-right='disabled'\n"
              "tile-to-side-w='<Control><Alt><Shift>Left'\n"
              "tile-to-side-e='<Control><Alt><Shift>Right'\n\n"
              "[org/gnome/metacity/keybindings]\n"
              "toggle-tiled-left=['<Control><Alt><Shift>Left']\n"
              "toggle-tiled-right=['<Control><Alt><Shift>Right']\n",
              true);
    if (wm == "icewm" || wm == "fluxbox") {
        // A home of their own: they read their keys from files in it (the session's own home
        // holds the session's defaults, which bind none of these).
        const fs::path own = home / "wm-home";
        options.environment.push_back("HOME=" + own.string());
        options.environment.push_back("ICEWM_PRIVCFG=" + (own / ".icewm").string());
        write(own / ".icewm" / "preferences", "TaskBarEnableSystemTray=0\nWin95Keys=0\n"
                                              "KeySysWorkspacePrevTakeWin=\"\"\n" // its own default on these keys
                                              "KeySysWorkspaceNextTakeWin=\"\"\n"
                                              "KeyWinTileLeft=\"Ctrl+Alt+Shift+Left\"\n"
                                              "KeyWinTileRight=\"Ctrl+Alt+Shift+Right\"\n");
        write(own / ".fluxbox" / "init", "session.configVersion: 13\n"
                                         "session.screen0.toolbar.tools: workspacename, iconbar, clock\n"
                                         "session.screen0.workspacewarping: false\n");
        write(own / ".fluxbox" / "overlay", "background: none\n");
        write(own / ".fluxbox" / "keys", "Control Mod1 Shift Left :MacroCmd {MoveTo 0 0} {ResizeTo 50% 100%}\n"
                                         "Control Mod1 Shift Right :MacroCmd {MoveTo 50% 0} {ResizeTo 50% 100%}\n");
    }
}

// An xterm's window and its frame (the ancestor that is a child of the root).
struct Xterm {
    xcb_window_t window = 0;
    xcb_window_t frame = 0;
};

class ProgramDesk {
public:
    using Steady = std::chrono::steady_clock;

    struct Setup {
        std::string windowManager = "openbox";
        int xterms = 1;
        // The tray as a panel across the top edge, as a desktop's own panel is, rather than one as
        // wide as its icons in the top right corner: marco and metacity keep a window maximized
        // vertically clear of a band reserved only where the window lies below it, so beside a
        // corner band their usable height differs from one side of the screen to the other.
        bool trayAcross = false;
    };

    std::unique_ptr<platform::testing::PrivateBus> bus; // outlives the desktop's processes
    std::unique_ptr<platform::testing::XvfbSession> session;
    std::filesystem::path home;
    pid_t pid = 0; // the program's
    xcb_connection_t* inject = nullptr;
    std::unique_ptr<platform::x11::X11Keyboard> keyboard;
    xcb_window_t root = 0;
    std::vector<Xterm> xterms; // in the order they opened: the last one in front

    ProgramDesk() = default;
    ProgramDesk(const ProgramDesk&) = delete;
    ProgramDesk& operator=(const ProgramDesk&) = delete;
    ~ProgramDesk() {
        stopProgram();
        if (inject) xcb_disconnect(inject);
        session.reset();
        bus.reset();
        std::error_code ec;
        if (!home.empty()) std::filesystem::remove_all(home, ec);
    }

    // Nothing but the reason when the desk cannot be set up here.
    std::optional<std::string> start(const Setup& setup) {
        namespace fs = std::filesystem;
        using platform::testing::XvfbSession;
        if (!platform::testing::PrivateBus::installed()) return std::string("dbus-daemon is not installed (scripts/setup installs it)");
        if (!platform::testing::onPath(setup.windowManager)) return setup.windowManager + " is not installed";
        char tmpl[] = "/tmp/fenro-program-bench-XXXXXX";
        if (!::mkdtemp(tmpl)) return std::string("no temporary folder");
        home = tmpl;
        XvfbSession::Options options;
        options.windowManagerName = setup.windowManager;
        const auto tiling = platform::testing::EdgeTilingOff::write(home, options);
        bindPeerHalfKeys(setup.windowManager, home, options);
        std::string why;
        bus = platform::testing::PrivateBus::start(
            &why, platform::testing::PrivateBus::Activation{tiling.services, tiling.servicesEnvironment});
        if (!bus) return why;
        // The window manager talks to the desktop's bus (its settings service there).
        options.environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus->address);
        session = XvfbSession::start(options, &why);
        if (!session) return "no private desktop: " + why;
        if (platform::testing::onPath("trayer"))
            session->spawn({"trayer", "--edge", "top", "--align", "right", "--widthtype", setup.trayAcross ? "percent" : "request",
                            "--width", "100", "--height", "24", "--SetDockType", "true", "--SetPartialStrut", "true"});
        inject = session->connect();
        root = xcb_setup_roots_iterator(xcb_get_setup(inject)).data->root;
        keyboard = platform::x11::X11Keyboard::read(inject);
        if (!keyboard) return std::string("no keyboard");
        for (int i = 0; i < setup.xterms; ++i) {
            const std::string at = "80x24+" + std::to_string(100 + 90 * i) + "+" + std::to_string(80 + 60 * i);
            session->spawnInFront({"xterm", "-geometry", at});
        }
        platform::testing::DesktopReader reader(inject);
        const bool up = XvfbSession::waitFor([&] {
            int shown = 0;
            for (auto w : reader.clients("XTerm")) shown += reader.viewable(w) ? 1 : 0;
            return shown >= setup.xterms && reader.active() && reader.windowOfClass(*reader.active(), "XTerm");
        }, 30.0);
        if (!up) return "the xterms did not all open in front beside " + setup.windowManager;
        const xcb_window_t front = *reader.windowOfClass(*reader.active(), "XTerm");
        for (auto w : reader.clients("XTerm"))
            if (w != front) xterms.push_back({w, frameOf(w)});
        xterms.push_back({front, frameOf(front)});
        // Onboarded already, so no first-run window opens over the xterms; every setting its default.
        desk_detail::write(home / "config" / "app.fenro.Fenro" / "defaults.json", R"({"onboarded": true})");
        return startProgram();
    }

    // The ancestor of `w` that is a child of the root: the window manager's frame around it.
    xcb_window_t frameOf(xcb_window_t w) const {
        for (;;) {
            auto* tree = xcb_query_tree_reply(inject, xcb_query_tree(inject, w), nullptr);
            if (!tree) return w;
            const bool top = tree->parent == tree->root;
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (top) return w;
            w = parent;
        }
    }

    std::optional<std::string> startProgram() {
        namespace fs = std::filesystem;
        const char* other = std::getenv("FENRO_BENCH_PROGRAM");
        const std::string program = other && *other ? other : FENRO_PROGRAM;
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DISPLAY=", 0) && entry.rfind("XDG_", 0) && entry.rfind("QT_QPA_PLATFORM=", 0) &&
                entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) && entry.rfind("GSETTINGS_BACKEND=", 0))
                env.push_back(entry);
        }
        env.push_back("DISPLAY=" + session->display());
        env.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
        env.push_back("XDG_DATA_HOME=" + (home / "data").string());
        env.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
        env.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus->address);
        env.push_back(platform::testing::EdgeTilingOff::keyFileSettings);
        fs::create_directories(home / "runtime");
        fs::permissions(home / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        std::vector<std::string> argv{program};
        const std::string logFile = (home / "fenro.log").string();
        pid = spawnLogged(argv, env, logFile);
        if (!pid) return "cannot start " + program;
        std::fprintf(stderr, "fenro pid %d (%s)\n", int(pid), program.c_str());
        return std::nullopt;
    }

    // The environment the program runs with (for fenroctl beside it).
    std::vector<std::string> clientEnvironment() const {
        std::vector<std::string> env;
        for (char** e = environ; e && *e; ++e) {
            const std::string entry = *e;
            if (entry.rfind("DBUS_SESSION_BUS_ADDRESS=", 0) && entry.rfind("DISPLAY=", 0)) env.push_back(entry);
        }
        env.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus->address);
        env.push_back("DISPLAY=" + session->display());
        return env;
    }

    // Runs `argv` with `env`, its output in `logFile` (or nowhere); its process id, 0 when it did not start.
    static pid_t spawnLogged(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                             const std::string& logFile = "/dev/null") {
        std::vector<std::string> a0 = argv, e0 = env;
        std::vector<char*> a, e;
        for (auto& s : a0) a.push_back(s.data());
        a.push_back(nullptr);
        for (auto& s : e0) e.push_back(s.data());
        e.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        pid_t child = 0;
        const int failed = posix_spawn(&child, a[0], &actions, nullptr, a.data(), e.data());
        posix_spawn_file_actions_destroy(&actions);
        return failed ? 0 : child;
    }

    void stopProgram() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        for (int i = 0; i < 1000; ++i) {
            if (::waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = 0;
    }

    bool running() { return pid > 0 && ::waitpid(pid, nullptr, WNOHANG) == 0; }
    std::string log() const { return platform::testing::readFile(home / "fenro.log"); }
    double residentMiB() const { return fenro::bench::residentMiB(std::to_string(pid)); }
    double processorSeconds() const { return fenro::bench::processorSeconds(std::to_string(pid)); }

    void key(std::uint32_t keysym, bool down) {
        xcb_test_fake_input(inject, down ? XCB_KEY_PRESS : XCB_KEY_RELEASE, *keyboard->keycodeForKeysym(keysym),
                            XCB_CURRENT_TIME, root, 0, 0, 0);
    }
    void sync() { std::free(xcb_get_input_focus_reply(inject, xcb_get_input_focus(inject), nullptr)); }

    struct Sample {
        double ms = 0;
        int changes = 0;
        std::string frames; // the frame's geometries meanwhile (FrameWatch::seen)
    };
    // Waits (a second at most) until no other client holds the keyboard, as a user would before
    // pressing the next key: fluxbox now and then keeps it grabbed for a moment after its own key,
    // and a press then goes to fluxbox alone, the shortcut taken only at the key's first repeat.
    // Whether it had to wait.
    bool awaitFreeKeyboard() {
        const auto until = Steady::now() + std::chrono::seconds(1);
        for (bool waited = false;; waited = true) {
            auto* g = xcb_grab_keyboard_reply(inject, xcb_grab_keyboard(inject, 0, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                                        XCB_GRAB_MODE_ASYNC),
                                              nullptr);
            const bool free = g && g->status == XCB_GRAB_STATUS_SUCCESS;
            std::free(g);
            if (free) {
                xcb_ungrab_keyboard(inject, XCB_CURRENT_TIME);
                return waited;
            }
            if (Steady::now() > until) return waited;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    int keyboardWaits = 0; // presses that waited for another client's grab of the keyboard

    // One press on the front xterm, once no other client holds the keyboard: hold the modifiers
    // (Control+Alt and Super for ours, Shift for the window manager's), then time from the arrow's
    // press to the frame's last change (none for 60 ms after it, as `watch` sees it).
    std::optional<Sample> press(FrameWatch& watch, bool ours, bool left) {
        const std::vector<std::uint32_t> mods{XKB_KEY_Control_L, XKB_KEY_Alt_L,
                                              std::uint32_t(ours ? XKB_KEY_Super_L : XKB_KEY_Shift_L)};
        if (awaitFreeKeyboard()) ++keyboardWaits;
        for (auto m : mods) key(m, true);
        sync();
        watch.reset();
        const auto start = Steady::now();
        key(left ? XKB_KEY_Left : XKB_KEY_Right, true);
        xcb_flush(inject);
        const bool moved = watch.settled(std::chrono::milliseconds(60), start + std::chrono::seconds(3));
        key(left ? XKB_KEY_Left : XKB_KEY_Right, false);
        for (auto it = mods.rbegin(); it != mods.rend(); ++it) key(*it, false);
        sync();
        if (!moved) return std::nullopt;
        return Sample{std::chrono::duration<double, std::milli>(watch.lastAt() - start).count(), watch.changes(), watch.seen()};
    }
};

} // namespace fenro::bench
