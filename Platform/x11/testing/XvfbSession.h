#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace platform::testing {

// Runs a program with the environment `env` to its end, for at most `seconds` (then it is
// killed), its output thrown away; whether it ended well.
bool runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds);

// How a program run to its end by `runToEndWithOutput` ended: whether well, its exit status or
// signal in words, and what it wrote to its standard output and error, in the order written.
struct RunOutcome {
    bool ok = false;
    std::string ending;
    std::string output;
};
// As `runToEnd`, keeping what the program wrote and how it ended, for a failure message.
RunOutcome runToEndWithOutput(const std::vector<std::string>& argv, const std::vector<std::string>& env, double seconds);

// A private X server (Xvfb) with an EWMH window manager (openbox unless told otherwise), for
// tests that drive real clients. Everything it starts is stopped when it is destroyed.
class XvfbSession {
public:
    // A display of the server, in root coordinates.
    struct Monitor {
        int x = 0;
        int y = 0;
        int width = 1920;
        int height = 1080;
        friend bool operator==(const Monitor&, const Monitor&) = default;
    };

    struct Options {
        int width = 1920;
        int height = 1080;
        // Displays as RandR monitors, the primary one first; none: one display of `width` ×
        // `height`. Xvfb keeps to one, so with these the server is Xorg with the dummy video
        // driver instead, its root as large as all of them together (`width` and `height` are
        // not used then).
        std::vector<Monitor> monitors;
        bool windowManager = true;
        // Which window manager: "openbox", "xfwm4", "icewm", "fluxbox", "marco", "metacity",
        // "mutter", "kwin" or "i3"; empty means $FENRO_TEST_WM, else openbox. i3 floats every
        // window but those of the class "tiled", which it tiles.
        std::string windowManagerName;
        // Extra text for openbox's rc.xml <keyboard> section (key bindings of the peer benchmark).
        std::string openboxKeyboard;
        // Beside icewm: leave its Super keys bound to its menus (its default, Win95Keys=1), which
        // shadows every shortcut with Super; off by default so the tests' shortcuts can arrive.
        bool icewmWin95Keys = false;
        // The window manager's keys as a new user gets them: openbox with the system's own
        // rc.xml, icewm with its Super keys (Win95Keys=1), fluxbox with the system's keys file
        // (the others always run with their own default keys). Off, openbox binds no key and
        // fluxbox only its own built-in ones.
        bool ownKeys = false;
        // The folder given as XDG_CONFIG_HOME to the window manager and the programs started
        // beside the server; empty: one in the session's own folder.
        std::string configHome;
        // Variables ("NAME=value") set for the window manager and those programs, over the rest.
        std::vector<std::string> environment;
        // Whether a window manager that wants a session bus (xfwm4, marco, metacity, mutter,
        // kwin) gets one of its own; off, it talks to the caller's (DBUS_SESSION_BUS_ADDRESS), so
        // the caller's settings services are the ones it reads.
        bool windowManagerOwnBus = true;
        // Whether a window manager with a compositor of its own (xfwm4, marco) runs it, as its
        // desktop's session starts it; off, it runs with its compositor switched off.
        bool windowManagerCompositor = false;
        friend bool operator==(const Options&, const Options&) = default;
    };

    // A window opened by the test client: its process and its X window id.
    struct Client {
        pid_t pid = 0;
        xcb_window_t window = 0;
    };

    // Starts the server (and the window manager); nothing when that is not possible here, with the
    // reason in `whyNot` (no Xvfb installed, the server did not come up...).
    static std::unique_ptr<XvfbSession> start(const Options& options, std::string* whyNot);
    static std::unique_ptr<XvfbSession> start(std::string* whyNot) { return start(Options{}, whyNot); }

    ~XvfbSession();
    XvfbSession(const XvfbSession&) = delete;
    XvfbSession& operator=(const XvfbSession&) = delete;

    // A process as /proc tells it.
    struct Process {
        pid_t pid = 0;
        std::string name; // the first 15 characters of its program's name
        char state = 0;   // 'Z' once it ended and waits to be reaped
        pid_t parent = 0;
        pid_t group = 0;
        bool running() const { return state != 'Z'; }
    };
    // Every process there is now.
    static std::vector<Process> processes();

    // ":N", for DISPLAY.
    const std::string& display() const { return display_; }
    // The private folder given as HOME to the programs started beside the server.
    const std::string& home() const { return home_; }
    // The window manager running on it (empty without one).
    const std::string& windowManager() const { return windowManager_; }
    // The window manager's own process, past the session bus it may run under; 0 when there is none.
    pid_t windowManagerProcess() const;
    // The X server's own process.
    pid_t serverProcess() const { return server_; }
    // Whether the window manager keeps every window an application moves wholly on screen (icewm,
    // marco, metacity, mutter): nothing waits out of view beside it.
    bool keepsWindowsOnScreen() const;

    // Runs a program with DISPLAY set to this server; it is killed when the session ends.
    pid_t spawn(const std::vector<std::string>& argv);
    // Runs a program as `spawn` does and waits until a window of its process is the active one
    // (see bringToFront: a window manager that leaves the new window unfocused, as xfwm4 does now
    // and then on a loaded machine, is asked to activate it). The process either way; whether its
    // window came to the front is for the caller to check.
    pid_t spawnInFront(const std::vector<std::string>& argv);
    // Waits until `window` is the active window: once the window manager has taken it in (its
    // WM_STATE shown, or minimized) and it is not the active one, the window manager is asked to
    // activate it, as a pager would. Whether it became active within `seconds`.
    bool bringToFront(xcb_window_t window, double seconds = 10.0);
    // Runs our test client with the given arguments (see TestClient.cpp) and waits until its
    // window is mapped and managed; nothing when it did not come up within twenty seconds.
    std::optional<Client> openClient(const std::vector<std::string>& args);
    // Stops one program started by this session and waits for it.
    void stop(pid_t pid);
    // The programs started by this session and still running (the window manager's process
    // group among them), first started first.
    const std::vector<pid_t>& started() const { return children_; }
    // Whether the server still runs, and the window manager where the session started one.
    bool running() const;

    // A new connection of the test's own to this server (closed by the caller).
    xcb_connection_t* connect() const;

    // Polls `condition` every 10 ms until it holds or `seconds` have passed on the clock (however
    // long each look takes, and however late a loaded machine wakes the test); whether it held.
    template <class F>
    static bool waitFor(F condition, double seconds = 5.0);

private:
    XvfbSession() = default;
    // The steps of `start`: the window manager asked for ($FENRO_TEST_WM, else openbox, where the
    // options name none) and what of the programs needed is not installed (empty when all are);
    // the server started (why not, empty when it did), its keys left unrepeated; the window
    // manager's settings written (the openbox settings file to start it with); and whether the
    // window manager came up.
    static std::string windowManagerFor(const Options& options);
    static std::string missingFor(const Options& options, const std::string& wm);
    std::string startServer(const Options& options);
    void keyRepeatOff();
    std::string writeWindowManagerSettings(const Options& options, const std::string& wm);
    bool windowManagerUp(const std::string& wm);
    static bool sleepMs(int ms);
    pid_t spawn(const std::vector<std::string>& argv, bool ownGroup);
    void stopWindowManager();
    std::string display_;
    std::string home_;
    std::string configHome_;
    std::vector<std::string> environment_;
    std::string windowManager_;
    std::string windowManagerProgram_;
    pid_t server_ = 0;
    // The window manager's command, leader of a process group of its own (0 without one).
    pid_t windowManagerGroup_ = 0;
    std::vector<pid_t> children_;
};

template <class F>
bool XvfbSession::waitFor(F condition, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        sleepMs(10);
    }
    return condition();
}

} // namespace platform::testing
