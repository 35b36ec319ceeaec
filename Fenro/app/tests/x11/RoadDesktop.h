#pragma once

// The desktop the road tests drive the built program on, as a user would: a private X server with
// a window manager, trayer as the tray and a session bus of its own, the program started as a
// process with a settings file written before, and only keys and the pointer (through XTest), a
// second start, fenroctl and fenro:// addresses to drive it. What the tests read comes from the X
// server (frames, mapped windows, the active window, names and classes), the program's files and
// its log.

#include "DesktopReader.h"
#include "ImageReader.h"
#include "ProgramProcess.h"
#include "SettingsDaemon.h"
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

using Frame = platform::testing::Frame;
std::string text(const Frame& f);
std::string text(const std::optional<Frame>& f);

using platform::testing::readFile;

// One `fenro` process with the desktop's folders, its standard error kept in a file; the stalls it
// logged fail the test that ran it (see ProgramStalls.h), a suite's program at each test's end.
class Program : public platform::testing::ProgramProcess {
public:
    using ProgramProcess::ProgramProcess;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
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

// The reading of the desktop (windows, frames, focus, the usable area, keys held) is the shared
// one of the X11 program tests (DesktopReader); the road's own readings are added here.
class RoadDesktop : public platform::testing::DesktopReader {
public:
    // How long a road waits for what it expects to see: long enough for a desktop on a machine
    // busy with a dozen other tests. A wait ends as soon as what it waits for shows.
    static constexpr double patience = 30.0;

    // The desktop, or none with the reason (no Xvfb, trayer or dbus-daemon here).
    static std::unique_ptr<RoadDesktop> start(std::string* why);
    ~RoadDesktop();
    RoadDesktop(const RoadDesktop&) = delete;
    RoadDesktop& operator=(const RoadDesktop&) = delete;

    XvfbSession& session() { return *session_; }
    const std::string& windowManager() const { return session_->windowManager(); }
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
    bool ready(Program& program, double seconds = 2 * patience);
    // Runs a tool to its end (at most `seconds`) with this desktop's display and session bus.
    ToolRun run(std::vector<std::string> argv, double seconds = patience) const;
    ToolRun fenroctl(const std::vector<std::string>& args) const;

    // ---- windows as the server shows them ----
    // The managed windows of the program's (class "fenro") that are shown.
    std::vector<xcb_window_t> ownWindows();
    // The shown window of the program's whose name is `name`.
    std::optional<xcb_window_t> ownWindow(const std::string& name);
    // The program's shown windows that the window manager does not manage.
    std::vector<Overlay> overlays();
    // The screens' identifiers as the program reads them.
    std::vector<std::string> screenIds();
    // Whether `f` fills `target` as well as a window keeping to `steps` can: its edges within 2
    // points, or short of it by less than a step where the window manager centres what is left.
    static bool fills(const Frame& f, const Frame& target, std::pair<int, int> steps = {1, 1});
    // Whether the window manager gave `w` a title bar to drag (KWin without a theme gives none).
    bool hasTitleBar(xcb_window_t w);
    // Where to press to drag `w` by its title bar, in root coordinates.
    std::pair<int, int> titleBarPoint(xcb_window_t w);
    // Waits until `w`'s frame fills `target` (see fills); whether it did, and its frame at the end
    // in `last`.
    bool lands(xcb_window_t w, const Frame& target, std::optional<Frame>* last = nullptr);

    // ---- opening windows ----
    // An xterm at `geometry` (columns x rows + x + y), the active window once it returns; none
    // when it did not come or did not come to the front.
    std::optional<xcb_window_t> openXterm(const std::string& geometry, const std::string& title = "");
    std::optional<XvfbSession::Client> openClient(const std::vector<std::string>& args);
    bool bringToFront(xcb_window_t w, double seconds = patience) { return session_->bringToFront(w, seconds); }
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
    // Two clicks at a place, the second once the window manager is done with the first (see
    // XTestInput::pointerFree), within the desktop's double-click time.
    void doubleClick(int x, int y);
    // Publishes the desktop's double-click time through a settings daemon of the session's own, as
    // a desktop's settings daemon does: a program started afterwards counts double-clicks by it.
    void publishDoubleClickTime(int milliseconds);
    // Presses the left button at `from`, moves to `to` in steps of at most `step` points a few
    // milliseconds apart (the first few small, as a hand starts, unless it is a flick), and lets
    // go unless told to keep holding.
    void drag(std::pair<int, int> from, std::pair<int, int> to, bool release = true, int step = 20, bool flick = false);
    // Moves the pointer by (dx, dy) in steps, as a hand would.
    void glide(int dx, int dy, int step = 12);
    std::optional<std::uint32_t> keysym(const std::string& name) const;

    // The program's icon in the tray, while it shows.
    std::optional<Frame> trayIcon();
    // The tray icon's panel while it shows: the program's shown window 320 wide.
    std::optional<std::pair<xcb_window_t, Frame>> panel();
    // Clicks the tray icon; whether there was one to click.
    bool clickIcon();
    // Opens the panel with a click on the icon; the panel once it shows, before it has grown in.
    std::optional<std::pair<xcb_window_t, Frame>> showPanel();
    // The same, and waits for it to settle where it grows in: once it is `height` high when given
    // (the height its twin has), else once its frame keeps still.
    std::optional<std::pair<xcb_window_t, Frame>> openPanel(std::optional<int> height = std::nullopt);
    // The panel once its frame keeps still (for a change of its content's whose height is not
    // known); none when it is not open.
    std::optional<std::pair<xcb_window_t, Frame>> panelAtRest();

    // ---- the look ----
    // Writes the root window, the window manager's decorations included, as a PNG under the
    // desktop gallery: <road>.png beside openbox, <road>@<window manager>.png beside the others.
    void shot(const std::string& road);

    // Polls every 10 ms until `condition` holds or `seconds` have passed on the clock (however
    // long each look takes).
    template <class F>
    static bool waitFor(F condition, double seconds = patience) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (condition()) return true;
            pause(0.01);
        }
        return condition();
    }
    static void pause(double seconds);

private:
    RoadDesktop(std::unique_ptr<platform::testing::ProcessBus> bus, std::unique_ptr<XvfbSession> session, fs::path home,
                xcb_connection_t* x);
    bool iconInTray() { return trayIcon().has_value(); }

    std::unique_ptr<platform::testing::ProcessBus> bus_;  // outlives the desktop's processes
    std::unique_ptr<XvfbSession> session_;
    fs::path home_;
    std::unique_ptr<XTestInput> input_;
    // The shots' pixels, through a segment kept between them.
    std::unique_ptr<platform::testing::ImageReader> pictures_;
    std::vector<pid_t> opened_;
    std::unique_ptr<platform::testing::SettingsDaemon> settingsDaemon_;
    // The double-click time the program counts by: its own default without a settings daemon.
    double doubleClickTime_ = 0.4;
};

} // namespace fenro::roads
