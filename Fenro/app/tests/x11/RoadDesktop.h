#pragma once

// The desktop the road tests drive the built program on, as a user would: a private X server with
// a window manager, trayer as the tray and a session bus of its own, the program started as a
// process with a settings file written before, and only keys and the pointer (through XTest), a
// second start, fenroctl and fenro:// addresses to drive it. What the tests read comes from the X
// server (frames, mapped windows, the active window, names and classes), the program's files and
// its log.

#include "XTestInput.h"
#include "XvfbSession.h"

#include "../../../../Platform/qt/tests/PrivateBus.h"

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <xcb/xcb.h>

namespace fenro::roads {

namespace fs = std::filesystem;
using platform::testing::XTestInput;
using platform::testing::XvfbSession;

// A rectangle in root coordinates.
struct Frame {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
    bool contains(int px, int py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    friend bool operator==(const Frame&, const Frame&) = default;
};
std::string text(const Frame& f);
std::string text(const std::optional<Frame>& f);

// Reads a whole file; empty when there is none.
std::string readFile(const fs::path& path);

// One `fenro` process with the desktop's folders, its standard error kept in a file.
class Program {
public:
    Program(const std::string& display, const fs::path& home, const std::string& name, const std::vector<std::string>& args);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    std::string log() const { return readFile(log_); }
    bool logHas(const std::string& line) const { return log().find(line) != std::string::npos; }
    // How many times `line` is in the log.
    int logCount(const std::string& line) const;
    bool running();
    // The exit status once it ended within `seconds` (a signal's end is 128 + the signal).
    std::optional<int> exitWithin(double seconds);
    // SIGTERM, and whether it then ended well within 20 seconds.
    bool stop();
    // Waits (at most `seconds`) until the program has been nearly idle for a fifth of a second,
    // as a user waits for the desktop to settle after a window opened; whether it came to rest.
    bool settle(double seconds = 5.0);

private:
    fs::path log_;
    pid_t pid_ = 0;
    std::optional<int> status_;
};

// The finished run of a tool: its exit status and what it printed.
struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
    bool ok() const { return status == 0; }
};

// A window of the program's that the window manager does not manage (an overlay), as the server
// shows it.
struct Overlay {
    xcb_window_t window = 0;
    std::string name;
    Frame frame;
};

class RoadDesktop {
public:
    // The desktop, or none with the reason (no Xvfb, trayer or dbus-daemon here).
    static std::unique_ptr<RoadDesktop> start(std::string* why);
    ~RoadDesktop();
    RoadDesktop(const RoadDesktop&) = delete;
    RoadDesktop& operator=(const RoadDesktop&) = delete;

    XvfbSession& session() { return *session_; }
    const std::string& windowManager() const { return session_->windowManager(); }
    xcb_connection_t* connection() const { return x_; }
    xcb_window_t root() const { return root_; }
    XTestInput& input() { return *input_; }
    const fs::path& home() const { return home_; }

    // ---- the program's files ----
    fs::path settingsFile() const { return home_ / "data" / "app.fenro.Fenro" / "settings.json"; }
    fs::path defaultsFile() const { return home_ / "config" / "app.fenro.Fenro" / "defaults.json"; }
    // Writes the settings file the next start reads.
    void writeSettings(const std::string& json) const;
    std::string settingsText() const { return readFile(settingsFile()); }
    std::string defaultsText() const { return readFile(defaultsFile()); }
    // The settings file's value at a JSON pointer ("/drag/on"), as JSON text; empty when the file
    // or the value is not there.
    std::string setting(const std::string& pointer) const;
    // The same of the defaults file.
    std::string defaultsValue(const std::string& pointer) const;

    // ---- the program ----
    std::unique_ptr<Program> launch(const std::string& name, const std::vector<std::string>& args = {});
    // Waits until a started program is ready for the user: its icon in the tray and its keys
    // held (the left-half shortcut's grab is taken); whether it came to that.
    bool ready(Program& program, double seconds = 30.0);
    // Runs a tool to its end (at most `seconds`) with this desktop's display and session bus.
    ToolRun run(std::vector<std::string> argv, double seconds = 30.0) const;
    ToolRun fenroctl(const std::vector<std::string>& args) const;

    // ---- windows as the server shows them ----
    std::vector<xcb_window_t> clients(const std::string& wmClass);
    std::optional<xcb_window_t> client(const std::string& wmClass);
    // The managed windows of the program's (class "fenro") that are shown.
    std::vector<xcb_window_t> ownWindows();
    // The shown window of the program's whose name is `name`.
    std::optional<xcb_window_t> ownWindow(const std::string& name);
    // The program's shown windows that the window manager does not manage.
    std::vector<Overlay> overlays();
    std::optional<Frame> frame(xcb_window_t w);  // the outer frame, decorations included
    std::optional<Frame> inner(xcb_window_t w);  // the window itself, in root coordinates
    bool viewable(xcb_window_t w);
    std::string name(xcb_window_t w);
    std::string wmClass(xcb_window_t w);
    std::optional<xcb_window_t> active();
    // The clients of a class bottom to top, as the server stacks their frames.
    std::vector<xcb_window_t> stacked(const std::string& wmClass);
    // The screens' identifiers as the program reads them.
    std::vector<std::string> screenIds();
    // The screen minus trayer's strut and the window manager's own panels.
    Frame usable();
    // The width and height steps a window keeps to (1 when it keeps to none).
    std::pair<int, int> steps(xcb_window_t w);
    // Whether `f` fills `target` as well as a window keeping to `steps` can: its edges within 2
    // points, or short of it by less than a step where the window manager centres what is left.
    static bool fills(const Frame& f, const Frame& target, std::pair<int, int> steps = {1, 1});
    // Whether the window manager gave `w` a title bar to drag (KWin without a theme gives none).
    bool hasTitleBar(xcb_window_t w);
    // Where to press to drag `w` by its title bar, in root coordinates.
    std::pair<int, int> titleBarPoint(xcb_window_t w);

    // ---- opening windows ----
    // An xterm at `geometry` (columns x rows + x + y), brought to the front; none when it did not come.
    std::optional<xcb_window_t> openXterm(const std::string& geometry, const std::string& title = "");
    std::optional<XvfbSession::Client> openClient(const std::vector<std::string>& args);
    bool bringToFront(xcb_window_t w) { return session_->bringToFront(w); }
    // Closes every window opened through this desktop since the last call.
    void closeOpened();

    // ---- keys and the pointer, through XTest ----
    // Presses and lets go of a chord such as "ctrl+alt+super+Left" ("ctrl", "alt", "super",
    // "shift", then one key by its X key-symbol name or a character).
    void press(const std::string& chord);
    // Holds the chord's keys down, or lets them go (last first).
    void hold(const std::string& chord, bool down);
    // Types plain text: letters, digits, spaces and a few signs.
    void type(const std::string& text);
    void moveTo(int x, int y) { input_->moveTo(x, y); }
    void click(int x, int y, std::uint8_t button = 1);
    void doubleClick(int x, int y);
    // Presses the left button at `from`, moves to `to` in steps of at most `step` points a few
    // milliseconds apart (the first few small, as a hand starts, unless it is a flick), and lets
    // go unless told to keep holding.
    void drag(std::pair<int, int> from, std::pair<int, int> to, bool release = true, int step = 20, bool flick = false);
    // Moves the pointer by (dx, dy) in steps, as a hand would.
    void glide(int dx, int dy, int step = 12);
    std::uint8_t keycode(std::uint32_t keysym);
    std::optional<std::uint32_t> keysym(const std::string& name) const;

    // The program's icon in the tray, while it shows.
    std::optional<Frame> trayIcon();
    // The tray icon's panel while it shows: the program's shown window 320 wide.
    std::optional<std::pair<xcb_window_t, Frame>> panel();
    // Clicks the tray icon; whether there was one to click.
    bool clickIcon();
    // Opens the panel with a click on the icon and waits for it to settle where it grows in.
    std::optional<std::pair<xcb_window_t, Frame>> openPanel();

    // Whether another client holds Control+Alt+Super with the key: a grab of ours is refused.
    bool held(std::uint32_t keysym, std::uint16_t mods);

    // ---- the look ----
    // Writes the root window, the window manager's decorations included, as a PNG under the
    // desktop gallery: <road>.png beside openbox, <road>@<window manager>.png beside the others.
    void shot(const std::string& road);

    // Polls every 10 ms until `condition` holds or `seconds` have passed on the clock (however
    // long each look takes).
    template <class F>
    static bool waitFor(F condition, double seconds = 10.0) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (condition()) return true;
            pause(0.01);
        }
        return condition();
    }
    static void pause(double seconds);

private:
    RoadDesktop() = default;
    xcb_atom_t atom(const char* name);
    std::vector<std::uint32_t> cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type);
    std::string property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type);
    bool iconInTray() { return trayIcon().has_value(); }

    std::unique_ptr<platform::testing::ProcessBus> bus_;  // outlives the desktop's processes
    std::unique_ptr<XvfbSession> session_;
    fs::path home_;
    xcb_connection_t* x_ = nullptr;
    xcb_window_t root_ = 0;
    std::unique_ptr<XTestInput> input_;
    std::vector<pid_t> opened_;
    std::map<std::string, xcb_atom_t> atoms_;
};

} // namespace fenro::roads
