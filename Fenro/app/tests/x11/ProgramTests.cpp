// The whole program as a process on a private desktop: Xvfb, openbox and trayer as the tray.

#include "ProgramDesktop.h"

#include "fenro/windows/Screens.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"

#include "../../../../Platform/qt/tests/PrivateBus.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

namespace fs = std::filesystem;
using platform::testing::XvfbSession;

using platform::testing::DesktopReader;
using platform::testing::onPath;
using platform::testing::readFile;
// A rectangle in root coordinates.
using Frame = platform::testing::Frame;

// One `fenro` process with its own folders, its standard error kept in a file.
class Program : public platform::testing::ProgramProcess {
public:
    Program(const std::string& display, const fs::path& home, const std::string& name, const std::vector<std::string>& args = {},
            const std::vector<std::string>& environment = {})
        // The system D-Bus library keeps a buffer until exit that the leak checker reports; the
        // suppressions name that library alone, so our own leaks still fail the exit status.
        : ProgramProcess(Start{fenro::testing::built::program(), display, home, name, args, with(environment)}) {}
    // The stalls it logged fail the test that ran it (see ProgramStalls.h).
    ~Program() { platform::testing::expectNoStalls(*this); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

private:
    static std::vector<std::string> with(std::vector<std::string> environment) {
        environment.insert(environment.begin(), fenro::testing::built::leakChecks());
        return environment;
    }
};

// The readings of the server the tests below make on a connection (see DesktopReader).
std::string textProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    return DesktopReader(c).property(w, property, XCB_GET_PROPERTY_TYPE_ANY);
}

// A managed window's outer frame (the window manager's decorations included) in root coordinates.
std::optional<Frame> outerFrame(xcb_connection_t* c, xcb_window_t, xcb_window_t w) { return DesktopReader(c).frame(w); }

// The outer frames of `windows`, for a failure message: " x,y widthxheight" each.
std::string describeFrames(xcb_connection_t* c, xcb_window_t root, const std::vector<xcb_window_t>& windows) {
    std::string out;
    for (const auto w : windows) {
        const auto f = outerFrame(c, root, w).value_or(Frame{});
        out += " " + std::to_string(f.x) + "," + std::to_string(f.y) + " " + std::to_string(f.width) + "x" + std::to_string(f.height);
    }
    return out;
}

// A window of whole character cells in a target spanning the usable height shares the rows left
// over out above and below it.
bool centredInHeight(const Frame& f, const Frame& usable) {
    return std::abs(f.y - (usable.y + (usable.height - f.height + 1) / 2)) <= 1;
}

// The private desktop of the program tests (see ProgramDesktop.h), the program onboarded already so
// the first-run guide opens no window of its own over the desktop.
class ProgramTest : public fenro::program::ProgramDesktop {
protected:
    // Its tests share one desktop (each starts and stops its own programs and clients); the suites
    // below that start a desktop of their own kind keep their own.
    bool sharesDesktop() const override { return true; }
    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        onboarded();
    }

    std::unique_ptr<Program> start(const std::string& name, const std::vector<std::string>& args = {},
                                   const std::vector<std::string>& environment = {}) {
        return std::make_unique<Program>(session->display(), home, name, args, environment);
    }
    // The usable area: the screen below trayer's strut at the top, inside the window manager's
    // own work area where it keeps one (its own panel or toolbar left out).
    std::optional<Frame> usable() { return reader->usable(); }

    // The screens' identifiers as the program will read them.
    std::vector<std::string> screenIds() {
        platform::SimClock clock;
        platform::SimMainQueue queue(clock);
        const auto desktop = platform::x11::X11Desktop::open(queue, session->display(), nullptr);
        return desktop ? fenro::Screens::displayIdentifiers(*desktop) : std::vector<std::string>{};
    }
    // Opens `n` xterms side by side, a little lower each; whether all of them came.
    bool openXterms(int n) {
        for (int i = 0; i < n; ++i)
            session->spawn({"xterm", "-geometry", "60x20+" + std::to_string(60 + 200 * i) + "+" + std::to_string(120 + 40 * i)});
        return XvfbSession::waitFor([&] { return clients("XTerm").size() == static_cast<std::size_t>(n); }, 20.0);
    }
    // The clients of a class bottom to top, as the server stacks their frames.
    std::vector<xcb_window_t> stacked(const std::string& wmClass) { return reader->stacked(wmClass); }
    std::optional<xcb_window_t> client(const std::string& wmClass) { return reader->client(wmClass); }
    // Whether another client holds Control+Alt+Super with the key: our own grab of it is refused.
    bool held(xcb_keysym_t symbol) { return reader->held(symbol, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4); }

    // Whether the running `program` holds the key (see shortcutsTaken).
    bool registered(platform::testing::ProgramProcess& program, xcb_keysym_t symbol) {
        if (!XvfbSession::waitFor([&] { return iconInTray(); }, 20.0)) return false;
        return fenro::x11tests::shortcutsTaken(program, *reader, 20.0, symbol);
    }

    bool xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        return platform::testing::runBeside(session->display(), std::move(args));
    }

    // Clicks the tray icon once it shows.
    bool clickIcon() {
        if (!XvfbSession::waitFor([&] { return iconShown(); }, 20.0)) return false;
        const auto icon = reader->trayIcon("fenro");
        if (!icon) return false;
        auto at = xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, *icon, root, 4, 4), nullptr);
        if (!at) return false;
        const int px = at->dst_x, py = at->dst_y;
        std::free(at);
        click(px, py);
        return true;
    }
    // The tray icon's panel while it shows: the program's mapped window 320 wide, and its size.
    std::optional<std::pair<xcb_window_t, Frame>> panelShown() {
        for (xcb_window_t w : clients("fenro")) {
            auto attributes = xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, w), nullptr);
            const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
            auto g = xcb_get_geometry_reply(x, xcb_get_geometry(x, w), nullptr);
            const Frame size{0, 0, g ? g->width : 0, g ? g->height : 0};
            std::free(g);
            if (viewable && size.width == 320) return std::pair{w, size};
        }
        return std::nullopt;
    }
    // Opens the panel with a click on the icon and clicks at `at` inside it; a negative
    // coordinate counts from the panel's far edge.
    bool clickInPanel(int dx, int dy) {
        if (!clickIcon()) return false;
        std::optional<std::pair<xcb_window_t, Frame>> panel;
        if (!XvfbSession::waitFor([&] { return (panel = panelShown()).has_value(); }, 30.0)) return false;
        // Let it settle where it grows in: the same size at two looks a fifth of a second apart.
        XvfbSession::waitFor([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto now = panelShown();
            const bool still = now && now->second == panel->second;
            if (now) panel = now;
            return still;
        }, 30.0);
        const int px = dx < 0 ? panel->second.width + dx : dx, py = dy < 0 ? panel->second.height + dy : dy;
        auto at = xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, panel->first, root, std::int16_t(px), std::int16_t(py)),
                                                  nullptr);
        if (!at) return false;
        const int rx = at->dst_x, ry = at->dst_y;
        std::free(at);
        click(rx, ry);
        return true;
    }
    // Flips the panel's shortcuts switch (its header's trailing end) and waits for `program` to
    // log `line`, then closes the panel with a second click on the icon. (A program that handles
    // the switch's press only once the pointer has gone on to the icon takes the release as one
    // off the switch: the click would be lost.)
    bool toggleShortcutsFromThePanel(Program& program, const std::string& line) {
        return clickInPanel(-16 - 19, 16 + 12) && XvfbSession::waitFor([&] { return program.logHas(line); }, 20.0) && clickIcon() &&
               XvfbSession::waitFor([&] { return !panelShown().has_value(); }, 15.0);
    }
};

TEST_F(ProgramTest, RunsAsOneTrayAgentAndStopsCleanlyOnSignals) {
    auto fenro = start("first");
    ASSERT_TRUE(fenro->started());
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconInTray(); }, 20.0))
        << "no icon in the tray; the program said:\n" << fenro->log();
    EXPECT_TRUE(fenro->running());

    // A second start finds the first, hands over its address and exits at once.
    for (const std::vector<std::string>& args : {std::vector<std::string>{}, {"fenro://pause"}}) {
        auto second = start("second", args);
        EXPECT_EQ(second->exitWithin(10.0), 0) << second->log();
        EXPECT_TRUE(second->logHas("already running")) << second->log();
        EXPECT_TRUE(fenro->running()) << "the first copy keeps running";
    }
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("url sender pid none, app none"); }))
        << "the forwarded address reaches the first copy:\n" << fenro->log();

    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
    EXPECT_TRUE(fenro->logHas("quitting on SIGTERM")) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !iconInTray(); }, 5.0));

    // Once it has gone, a new start runs (nothing stale keeps it out), and Ctrl+C quits it too:
    // once its own icon shows (the tray may show the earlier copy's a while yet), it has its
    // handler of the signal.
    auto again = start("again");
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        const auto icon = trayIcon();
        return icon && cardinals(*icon, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL) == std::vector<std::uint32_t>{std::uint32_t(again->pid())};
    }, 20.0)) << again->log();
    ::kill(again->pid(), SIGINT);
    EXPECT_EQ(again->exitWithin(20.0), 0) << again->log();
    EXPECT_TRUE(again->logHas("quitting on SIGINT")) << again->log();
}

constexpr xcb_keysym_t keyLeft = 0xff51;
constexpr xcb_keysym_t keyRight = 0xff53;

// Every line the program writes, Qt's messages among them, carries its local time to the
// millisecond, the program's name and a category; its windows' class is "Fenro", the name the
// desktop entry gives the task bar to group them under.
TEST_F(ProgramTest, ItsLogLinesCarryTheTimeAndItsWindowsTheTaskBarsName) {
    auto fenro = start("first");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus") && iconInTray(); }, 20.0))
        << fenro->log();
    const auto icon = trayIcon();
    ASSERT_TRUE(icon);
    EXPECT_EQ(wmClass(*icon), std::string("fenro\0Fenro\0", 12)) << "instance fenro, class Fenro";
    auto second = start("second");
    EXPECT_EQ(second->exitWithin(10.0), 0) << second->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();

    const std::regex format(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} fenro \[[a-z0-9 .-]+\] .*)");
    for (const std::string& log : {fenro->log(), second->log()}) {
        std::istringstream lines(log);
        int count = 0;
        for (std::string line; std::getline(lines, line);) {
            if (line.empty()) continue;
            ++count;
            EXPECT_TRUE(std::regex_match(line, format)) << line;
        }
        EXPECT_GT(count, 0);
    }
    EXPECT_TRUE(second->logHas(" fenro [fenro] already running; this copy exits")) << second->log();
    EXPECT_TRUE(fenro->logHas(" fenro [fenro] quitting on SIGTERM")) << fenro->log();
    EXPECT_TRUE(fenro->logHas(" fenro [fenro] tray icon ink: ")) << fenro->log();
}

// The window manager's edge flip is read where the window manager itself reads it, not in the
// program's own home (the program here has a home of its own, as it may beside a window manager
// started elsewhere): openbox's file, the one it names on the root window, which sets no edge flip
// (openbox's default, on); xfwm4's channel, with it off; the init file the session's fluxbox
// reads in its own home, with it off.
TEST_F(ProgramTest, TheWindowManagersEdgeFlipIsReadFromItsOwnSettings) {
    const std::string wm = session->windowManager(), managersHome = session->home();
    const std::map<std::string, std::string> said{
        {"openbox", "Openbox on (screenEdgeWarpTime in " + managersHome + "/rc.xml)"},
        {"xfwm4", "xfwm4 off (xfconf xfwm4 /general/wrap_windows)"},
        {"fluxbox", "Fluxbox off (session.screen0.workspacewarping in " + managersHome + "/.fluxbox/init)"}};
    const auto line = said.find(wm);
    if (line == said.end()) GTEST_SKIP() << wm << " has no edge flip the program reads";
    auto fenro = start("flip", {}, {"HOME=" + home.string()});
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("window manager edge flip: " + line->second); }, 20.0))
        << fenro->log();
    // Stopped once it has started whole (its handler of the signal in place).
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus") && iconInTray(); }, 20.0))
        << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

// What a double-click on a title bar does is read from the window manager's own setting and
// followed as it changes: marco's and metacity's through GSettings, here its key file in the
// program's home. The program logs the action once read and again when it changes; the Windows
// tab's note says the same.
TEST_F(ProgramTest, TheWindowManagersTitleBarDoubleClickIsReadAndFollowed) {
    const std::map<std::string, std::string> groups{{"marco", "org/mate/marco/general"},
                                                    {"metacity", "org/gnome/desktop/wm/preferences"}};
    const auto group = groups.find(session->windowManager());
    if (group == groups.end()) GTEST_SKIP() << session->windowManager() << "'s title-bar setting is not read through GSettings";
    const fs::path keyfile = home / "config" / "glib-2.0" / "settings" / "keyfile";
    fs::create_directories(keyfile.parent_path());
    const auto write = [&](const char* action) {
        std::ofstream(keyfile.string() + ".new") << "[" << group->second << "]\naction-double-click-titlebar='" << action << "'\n";
        fs::rename(keyfile.string() + ".new", keyfile);
    };
    write("minimize");
    auto fenro = start("titlebar", {}, {"GSETTINGS_BACKEND=keyfile"});
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("window manager title-bar double-click: minimize"); }, 20.0))
        << fenro->log();
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus") && iconInTray(); }, 20.0))
        << fenro->log();
    write("none");
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("window manager title-bar double-click: nothing"); }, 20.0))
        << fenro->log();
    EXPECT_TRUE(fenro->stop()) << fenro->log();
    fs::remove(keyfile);
}

// trayer tinted dark, as xfce4-panel's dark panel is: the icon is drawn in light ink, and the
// log says why.
class DarkTrayTest : public ProgramTest {
protected:
    bool sharesDesktop() const override { return false; }
    void SetUp() override {
        trayOptions = {"--transparent", "true", "--alpha", "0", "--tint", "0x2b2b2b"};
        ProgramTest::SetUp();
    }
};

TEST_F(DarkTrayTest, TheIconIsDrawnInLightInk) {
    auto fenro = start("first");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconShown() && fenro->logHas("tray icon ink: light, on a dark tray"); }, 20.0))
        << fenro->log();
    // Its outline's pixels are light; the tray around them dark. The icon's place is read at each
    // look: trayer shows an icon it takes in before it gives it its size and place.
    int light = 0, dark = 0;
    std::optional<Frame> at;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        light = dark = 0;
        const auto icon = trayIcon();
        at = icon ? inner(*icon) : std::nullopt;
        if (!at) return false;
        for (int y = at->y; y < at->y + at->height; ++y)
            for (int x = at->x; x < at->x + at->width; ++x)
                if (const auto p = pixel(x, y)) {
                    const int sum = int((*p >> 16) & 0xff) + int((*p >> 8) & 0xff) + int(*p & 0xff);
                    if (sum > 600) ++light;
                    else if (sum < 200) ++dark;
                }
        return light > 20 && dark > 20;
    }, 10.0)) << light << " light and " << dark << " dark pixels in the icon at "
               << (at ? std::to_string(at->x) + "," + std::to_string(at->y) + " " + std::to_string(at->width) + "x" + std::to_string(at->height) : "nowhere")
               << "\n" << fenro->log();
}

// The program's shortcuts, and its panel's commands, on xterms: a suite of its own (on a desktop
// of its own) so that it and the rest of the program's tests run side by side.
class ProgramShortcuts : public ProgramTest {};

// A shortcut held down while the server repeats its key acts once, as a key held on a menu
// does: the left half is taken once, not cycled through the other sizes at every repeat; let go
// and pressed again, it acts again.
TEST_F(ProgramShortcuts, AShortcutHeldDownActsOnceWhileItsKeyRepeats) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0)) << "no xterm";
    auto fenro = start("held");
    ASSERT_TRUE(registered(*fenro, keyLeft)) << "the shortcut was not registered; the program said:\n" << fenro->log();
    // Repeats from 40 ms after the press, fifty a second.
    ASSERT_TRUE(platform::testing::runBeside(session->display(), {"xset", "r", "on", "r", "rate", "40", "50"}));

    ASSERT_TRUE(xdotool({"keydown", "ctrl+alt+super+Left"}));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("leftHalf: "); }, 10.0)) << fenro->log();
    // Held on as a user holds a key: some twenty repeats.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(xdotool({"keyup", "ctrl+alt+super+Left"}));
    EXPECT_TRUE(fenro->settle()) << fenro->log();
    EXPECT_EQ(fenro->logCount("leftHalf: "), 1) << fenro->log();

    ASSERT_TRUE(xdotool({"key", "ctrl+alt+super+Left"}));
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logCount("leftHalf: ") == 2; }, 10.0)) << fenro->log();
}

// The left-half shortcut moves the front xterm; pausing from the tray's panel lets every
// combination go (and the pause outlives a restart); SIGTERM lets go of them all.
TEST_F(ProgramShortcuts, AShortcutMovesTheXtermAndPausingLetsTheKeysGo) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0)) << "no xterm";
    const xcb_window_t xterm = *client("XTerm");
    auto fenro = start("first");
    ASSERT_TRUE(registered(*fenro, keyLeft)) << "the shortcut was not registered; the program said:\n" << fenro->log();
    ASSERT_TRUE(trayMadeRoom()) << "trayer made no room for the icon; the program said:\n" << fenro->log();

    const auto area = usable();
    ASSERT_TRUE(area);
    const Frame u = *area;
    const auto hints = cardinals(xterm, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    const int widthStep = hints.size() > 10 ? static_cast<int>(hints[9]) : 1;
    const int heightStep = hints.size() > 10 ? static_cast<int>(hints[10]) : 1;

    for (int press = 1; press <= 2; ++press) {
        ASSERT_TRUE(xdotool({"key", "ctrl+alt+super+Left"}));
        Frame f;
        EXPECT_TRUE(XvfbSession::waitFor([&] {
            f = outerFrame(x, root, xterm).value_or(Frame{});
            return f.x == u.x && u.width / 2 - f.width >= 0 && u.width / 2 - f.width < widthStep &&
                   u.height - f.height >= 0 && u.height - f.height < heightStep && centredInHeight(f, u);
        }, 10.0)) << "press " << press << ": " << f.x << "," << f.y << " " << f.width << "x" << f.height
                  << " (usable " << u.x << "," << u.y << " " << u.width << "x" << u.height << ", steps " << widthStep << "x" << heightStep << ")\n" << fenro->log();
    }
    // The line comes once the command has read the window back, which may be after the move.
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("leftHalf: "); }, 10.0)) << fenro->log();

    ASSERT_TRUE(toggleShortcutsFromThePanel(*fenro, "shortcuts paused")) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !held(keyLeft) && !held(keyRight); }))
        << "paused: the keys are free for other applications";

    // Stopped while paused, a new run keeps the keys free.
    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
    auto again = start("again");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return iconInTray(); }, 20.0)) << again->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return !held(keyLeft) && !held(keyRight); }))
        << "the pause outlives a restart\n" << again->log();

    // The line is written just after the keys are taken again; probing before it could take a key
    // from under the program's own grab. A start takes its keys once the window manager has taken
    // its own, so the pause is lifted after that.
    ASSERT_TRUE(XvfbSession::waitFor([&] { return again->logHas("shortcuts registered: "); }, 20.0)) << again->log();
    ASSERT_TRUE(toggleShortcutsFromThePanel(*again, "shortcuts back on")) << again->log();
    EXPECT_TRUE(held(keyLeft) && held(keyRight)) << again->log();

    ::kill(again->pid(), SIGTERM);
    EXPECT_EQ(again->exitWithin(20.0), 0) << again->log();
    EXPECT_FALSE(held(keyLeft)) << "every grab goes with the program";
}

// A maximized window is taken out of that state and placed, at every press: the writes wait for
// the window manager on a thread of their own, so no press is lost while one is out.
TEST_F(ProgramShortcuts, AShortcutOnAMaximizedXtermUnmaximizesAndPlacesItAtEveryPress) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0)) << "no xterm";
    const xcb_window_t xterm = *client("XTerm");
    auto fenro = start("maximized");
    ASSERT_TRUE(registered(*fenro, keyLeft)) << "the shortcut was not registered; the program said:\n" << fenro->log();
    ASSERT_TRUE(trayMadeRoom()) << "trayer made no room for the icon; the program said:\n" << fenro->log();
    const Frame u = *usable();
    const xcb_atom_t state = atom("_NET_WM_STATE");
    const xcb_atom_t vert = atom("_NET_WM_STATE_MAXIMIZED_VERT"), horz = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    auto maximized = [&] {
        const auto states = cardinals(xterm, state, XCB_ATOM_ATOM);
        return std::find(states.begin(), states.end(), vert) != states.end() &&
               std::find(states.begin(), states.end(), horz) != states.end();
    };
    auto maximize = [&] {
        xcb_client_message_event_t m{};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = xterm;
        m.type = state;
        m.data.data32[0] = 1; // add
        m.data.data32[1] = vert;
        m.data.data32[2] = horz;
        m.data.data32[3] = 2; // from a pager
        xcb_send_event(x, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&m));
        xcb_flush(x);
    };
    constexpr int presses = 30;
    int placed = 0;
    std::string misses;
    for (int press = 1; press <= presses; ++press) {
        maximize();
        if (!XvfbSession::waitFor(maximized, 10.0)) {
            misses += "\n press " + std::to_string(press) + ": the window manager did not maximize the xterm";
            continue;
        }
        const auto lines = fenro->logCount("leftHalf: ");
        leftHalf();
        Frame f;
        const bool inHalf = XvfbSession::waitFor([&] {
            f = outerFrame(x, root, xterm).value_or(Frame{});
            return !maximized() && f.x == u.x && f.width <= u.width / 2 + 1 && f.width > u.width / 2 - 40;
        }, 10.0);
        if (inHalf && XvfbSession::waitFor([&] { return fenro->logCount("leftHalf: ") > lines; }, 10.0)) {
            ++placed;
        } else {
            misses += "\n press " + std::to_string(press) + ": " + std::to_string(f.x) + "," + std::to_string(f.y) + " " +
                      std::to_string(f.width) + "x" + std::to_string(f.height) + (maximized() ? " maximized" : "");
        }
    }
    EXPECT_EQ(placed, presses) << misses << "\n" << fenro->log();
}

// Beside marco and metacity, whose own keys tile the front window to a side (bound here to
// Control+Alt+Shift with the arrows, in the settings file they read): a window one of them put
// in its left or right half that way.
class WindowManagersOwnKeys : public ProgramTest {
protected:
    bool sharesDesktop() const override { return false; }
    void SetUp() override {
        const char* wm = std::getenv("FENRO_TEST_WM");
        manager = wm && *wm ? wm : "openbox";
        if (manager != "marco" && manager != "metacity")
            GTEST_SKIP() << manager << " has no tiled state of its own that a key of its own puts a window in";
        ProgramTest::SetUp();
    }
    void beforeServer() override {
        std::ofstream(fs::path(serverOptions.configHome) / "glib-2.0" / "settings" / "keyfile", std::ios::app)
            << "\n[org/mate/marco/window-keybindings]\n"
               "move-to-workspace-left='disabled'\n"
               "move-to-workspace-right='disabled'\n"
               "tile-to-side-w='<Control><Alt><Shift>Left'\n"
               "tile-to-side-e='<Control><Alt><Shift>Right'\n\n"
               "[org/gnome/metacity/keybindings]\n"
               "toggle-tiled-left=['<Control><Alt><Shift>Left']\n"
               "toggle-tiled-right=['<Control><Alt><Shift>Right']\n";
    }
    static constexpr std::uint32_t shift = 0xffe1, right = 0xff53;
    std::string manager;
    xcb_window_t xterm = 0;
    Frame u, f;
    // An xterm in front, and the program started.
    std::unique_ptr<Program> startBesideAnXterm() {
        session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
        if (!XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0)) return nullptr;
        xterm = *client("XTerm");
        return start("tiled");
    }
    // Whether the xterm fills the usable area's left or right half (a terminal keeps whole
    // character cells: its width may fall short of the half's by less than a cell), waiting a
    // while for it.
    bool inHalf(bool leftSide, double seconds = 10.0) {
        return XvfbSession::waitFor([&] {
            f = outerFrame(x, root, xterm).value_or(Frame{});
            const bool wide = f.width <= u.width / 2 + 1 && f.width > u.width / 2 - 40;
            return wide && (leftSide ? f.x == u.x : std::abs(f.x + f.width - (u.x + u.width)) <= 1);
        }, seconds);
    }
    bool maximizedVertically() {
        const auto states = cardinals(xterm, atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
        return std::find(states.begin(), states.end(), atom("_NET_WM_STATE_MAXIMIZED_VERT")) != states.end();
    }
    std::string where() const {
        return std::to_string(f.x) + "," + std::to_string(f.y) + " " + std::to_string(f.width) + "x" + std::to_string(f.height);
    }
};

// The window its key put in a half is moved by our half shortcuts, press after press, and its
// key still moves it after ours. Marco lets the window go when asked to take it out of its
// maximized state; metacity holds it there against every request of another client, and the
// program lets it go as a drag by the pointer does. Each press of ours is logged as the move it
// made, from the half the window manager's key put the window in.
TEST_F(WindowManagersOwnKeys, AWindowItsTileKeyPlacedMovesOnOurHalfShortcuts) {
    auto fenro = startBesideAnXterm();
    ASSERT_TRUE(fenro) << "no xterm";
    ASSERT_TRUE(registered(*fenro, keyLeft)) << "the shortcut was not registered; the program said:\n" << fenro->log();
    ASSERT_TRUE(trayMadeRoom()) << "trayer made no room for the icon; the program said:\n" << fenro->log();
    u = *usable();
    std::string misses;
    constexpr int rounds = 4;
    for (int round = 1; round <= rounds; ++round) {
        const std::string at = "\n round " + std::to_string(round) + ": ";
        const bool theirsLeft = round % 2 == 0;
        chord({control, alt, shift, theirsLeft ? left : right});
        // Tiled by the window manager's key: in that half (where our shortcut may have put it
        // already) and maximized vertically.
        if (!inHalf(theirsLeft) || !XvfbSession::waitFor([&] { return maximizedVertically(); }, 10.0) || !inHalf(theirsLeft)) {
            misses += at + session->windowManager() + "'s own key left it at " + where();
            continue;
        }
        const std::string line = theirsLeft ? "rightHalf: " : "leftHalf: ";
        const auto lines = fenro->logCount(line);
        chord({control, alt, super, theirsLeft ? right : left});
        if (!inHalf(!theirsLeft) || !XvfbSession::waitFor([&] { return fenro->logCount(line) > lines; }, 10.0)) {
            misses += at + "our " + line + "left it at " + where() + (maximizedVertically() ? ", maximized vertically" : "");
            continue;
        }
        if (maximizedVertically()) misses += at + "our " + line + "left the window maximized vertically";
        // "<command>: <frame before> to <frame after>": two different frames.
        const std::string log = fenro->log();
        const auto from = log.rfind(line);
        const std::string moved = log.substr(from + line.size(), log.find('\n', from) - from - line.size());
        const auto to = moved.find(" to ");
        if (to == std::string::npos || moved.substr(0, to) == moved.substr(to + 4))
            misses += at + "our " + line + "was logged as " + moved;
    }
    EXPECT_TRUE(misses.empty()) << misses << "\n" << fenro->log();
}

// Beside marco and metacity, both started at the same moment as the program, as a session
// starts them: the window manager's own Control+Alt+arrows switch its desktops every time, and
// the program names them as held by it (its shortcuts wait until the window manager has taken
// its keys).
class KeysAfterTheWindowManager : public ProgramTest {
protected:
    bool sharesDesktop() const override { return false; }
    void SetUp() override {
        const char* wm = std::getenv("FENRO_TEST_WM");
        manager = wm && *wm ? wm : "openbox";
        if (manager != "marco" && manager != "metacity")
            GTEST_SKIP() << manager << " does not switch desktops with Control+Alt+arrows taken a moment after it starts";
        if (!onPath(manager)) GTEST_SKIP() << manager << " is not installed";
        serverOptions.windowManager = false; // started by the test, beside the program
        ProgramTest::SetUp();
    }
    std::string manager;

    // The window manager's current desktop, as it publishes it.
    std::optional<std::uint32_t> desktop() {
        const auto v = cardinals(root, atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
        return v.empty() ? std::nullopt : std::optional<std::uint32_t>(v.front());
    }
    // The program's first line naming keys as held by the window manager (by the name the window
    // manager gives itself); empty before there is one.
    std::string firstHeld(Program& fenro) {
        std::istringstream lines(fenro.log());
        for (std::string line; std::getline(lines, line);) {
            std::string lower = line;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
            if (lower.find("keys held by " + manager + ": ") != std::string::npos) return line;
        }
        return {};
    }
    // The program's last line naming keys as held by another program.
    static std::string lastHeld(Program& fenro) {
        std::string last;
        std::istringstream lines(fenro.log());
        for (std::string line; std::getline(lines, line);)
            if (line.find("keys held by ") != std::string::npos) last = line;
        return last;
    }

    // The program's pass after the window manager took its keys names Control+Alt+Left and Right
    // as held by it, and the window manager's own Control+Alt+Right (or Left, on its last desktop)
    // switches its desktop.
    void keysStayTheWindowManagers(Program& fenro, const std::string& at, std::string& misses) {
        if (!XvfbSession::waitFor([&] { return !firstHeld(fenro).empty(); }, 20.0))
            misses += "\n" + at + "no keys named as held by " + manager;
        else if (firstHeld(fenro).find("Ctrl+Alt+\u2190") == std::string::npos || firstHeld(fenro).find("Ctrl+Alt+\u2192") == std::string::npos)
            misses += "\n" + at + "named: " + firstHeld(fenro);
        const auto before = desktop();
        if (!before) {
            misses += "\n" + at + manager + " published no current desktop";
            return;
        }
        const bool back = *before > 0;
        chord({control, alt, back ? left : 0xff53u});
        if (!XvfbSession::waitFor([&] { return desktop() && *desktop() != *before; }, 10.0))
            misses += "\n" + at + manager + "'s own Control+Alt+" + (back ? "Left" : "Right") + " did not switch its desktop";
    }

    // The window manager's Control+Alt+Left is taken off its binding in its settings while both
    // run: ours are registered again, take it and name only the others as held; its
    // Control+Alt+Right stays its own.
    void aKeyGivenUpIsTaken(Program& fenro, const std::string& at, std::string& misses) {
        const int passes = fenro.logCount("shortcuts registered: ");
        const bool marco = manager == "marco";
        const std::vector<std::string> gsettings{
            "gsettings", "set", marco ? "org.mate.Marco.global-keybindings" : "org.gnome.desktop.wm.keybindings",
            // (metacity keeps its grab for a binding emptied: it is given another key instead)
            "switch-to-workspace-left", marco ? "disabled" : "['<Super>Page_Up']"};
        const std::vector<std::string> environment{"DISPLAY=" + session->display(), "HOME=" + home.string(),
                                                   "XDG_CONFIG_HOME=" + serverOptions.configHome,
                                                   platform::testing::EdgeTilingOff::keyFileSettings};
        if (!platform::testing::runToEnd(gsettings, environment, 20.0)) {
            misses += "\n" + at + "gsettings could not change " + manager + "'s binding";
        } else if (!XvfbSession::waitFor([&] { return fenro.logCount("shortcuts registered: ") > passes; }, 20.0)) {
            misses += "\n" + at + "not registered again after " + manager + "'s bindings changed";
        } else if (!XvfbSession::waitFor([&] { return lastHeld(fenro).find("Ctrl+Alt+\u2190") == std::string::npos; }, 10.0) ||
                   lastHeld(fenro).find("Ctrl+Alt+\u2192") == std::string::npos) {
            misses += "\n" + at + "named after the change: " + lastHeld(fenro);
        } else if (!reader->held(0xff51, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1)) {
            misses += "\n" + at + "Control+Alt+Left not taken after " + manager + " gave it up";
        } else {
            const auto from = desktop();
            const auto count = cardinals(root, atom("_NET_NUMBER_OF_DESKTOPS"), XCB_ATOM_CARDINAL);
            if (!from || count.empty() || *from + 1 >= count.front()) {
                misses += "\n" + at + manager + " has no desktop to the right of its current one";
            } else {
                chord({control, alt, 0xff53u});
                if (!XvfbSession::waitFor([&] { return desktop() == *from + 1; }, 10.0))
                    misses += "\n" + at + manager + "'s own Control+Alt+Right did not switch its desktop after the change";
            }
        }
    }
};

TEST_F(KeysAfterTheWindowManager, TheWindowManagersOwnKeysStayItsWhenBothStartAtOnce) {
    // The shelf on: its keys are Control+Alt with the arrows, the window manager's desktop keys.
    const auto ids = screenIds();
    ASSERT_FALSE(ids.empty());
    writeSettings(R"({"shelf": {"displays": [")" + ids[0] + R"("]}})");
    std::vector<std::string> command{manager, "--no-composite"};
    if (manager == "marco") command.push_back("--no-force-fullscreen");
    constexpr int rounds = 10;
    std::string misses;
    for (int round = 1; round <= rounds; ++round) {
        const std::string at = "round " + std::to_string(round) + ": ";
        const pid_t wm = session->spawn(command);
        // The program reads the window manager's settings where the window manager does (the
        // key file), so it hears them change.
        auto fenro = start("round" + std::to_string(round), {}, {platform::testing::EdgeTilingOff::keyFileSettings});
        keysStayTheWindowManagers(*fenro, at, misses);
        // Last, a key the window manager gives up while both run.
        if (round == rounds && misses.empty()) aKeyGivenUpIsTaken(*fenro, at, misses);
        ::kill(fenro->pid(), SIGTERM);
        EXPECT_EQ(fenro->exitWithin(20.0), 0) << at << fenro->log();
        if (!misses.empty() && misses.find(at) != std::string::npos) misses += "\n" + fenro->log();
        session->stop(wm);
    }
    EXPECT_TRUE(misses.empty()) << misses;
}

// Every file under a folder with what tells a rewrite: its inode (a store writes a new file and
// renames it into place), its last change and its size.
std::map<std::string, std::tuple<ino_t, std::int64_t, std::uintmax_t>> filesUnder(const fs::path& folder) {
    std::map<std::string, std::tuple<ino_t, std::int64_t, std::uintmax_t>> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        struct stat s {};
        if (::stat(it->path().c_str(), &s) != 0 || !S_ISREG(s.st_mode)) continue;
        out[it->path().string()] = {s.st_ino, std::int64_t(s.st_mtim.tv_sec) * 1000000000 + s.st_mtim.tv_nsec, std::uintmax_t(s.st_size)};
    }
    return out;
}

// Shortcuts that move the front xterm change nothing the program stores, so they write no file:
// not the defaults (the accessibility mark among them), not the settings.
TEST_F(ProgramShortcuts, AShortcutPressWritesNoFileWhenNothingStoredChanged) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0)) << "no xterm";
    const xcb_window_t xterm = *client("XTerm");
    auto fenro = start("first");
    ASSERT_TRUE(registered(*fenro, keyLeft)) << "the shortcut was not registered; the program said:\n" << fenro->log();
    // The first press, after which every file the launch writes is there.
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+super+Left"}));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("leftHalf: "); }, 10.0)) << fenro->log();
    // The program's own folder: beside xfwm4 its settings service writes its channels under
    // config/xfce4 on a clock of its own, seconds after the window manager started.
    const fs::path config = home / "config" / "app.fenro.Fenro";
    const auto before = filesUnder(config);
    const auto data = filesUnder(home / "data");
    ASSERT_TRUE(before.contains((config / "defaults.json").string()));

    for (const char* keys : {"ctrl+alt+super+Right", "ctrl+alt+super+Left", "ctrl+alt+super+Right"})
        ASSERT_TRUE(xdotool({"key", keys}));
    // The last press's move, read back and logged.
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        const auto f = outerFrame(x, root, xterm);
        return f && f->x > 400 && fenro->log().find("rightHalf: ") != fenro->log().rfind("rightHalf: ");
    }, 10.0)) << fenro->log();
    EXPECT_EQ(filesUnder(config), before) << fenro->log();
    EXPECT_EQ(filesUnder(home / "data"), data) << fenro->log();

    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
}

// A shortcut that moves the front xterm flashes the snap outline around its new frame (the
// default settings have it, and nothing here asks for less motion): an overlay of the program's
// is mapped over the frame grown by the outline's margin.
TEST_F(ProgramShortcuts, AShortcutFlashesTheSnapOutlineAroundTheMovedXterm) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0)) << "no xterm";
    const xcb_window_t xterm = *client("XTerm");
    auto fenro = start("first");
    ASSERT_TRUE(registered(*fenro, keyLeft)) << "the shortcut was not registered; the program said:\n" << fenro->log();
    // Every window mapped from here on, told on a connection of the test's own.
    xcb_connection_t* watch = session->connect();
    ASSERT_NE(watch, nullptr);
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    std::free(xcb_request_check(watch, xcb_change_window_attributes_checked(watch, root, XCB_CW_EVENT_MASK, &mask)));

    ASSERT_TRUE(xdotool({"key", "ctrl+alt+super+Left"}));
    Frame moved;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        moved = outerFrame(x, root, xterm).value_or(Frame{});
        return moved.x < 100 && fenro->logHas("leftHalf: ");
    }, 10.0)) << fenro->log();
    std::optional<Frame> outline;
    XvfbSession::waitFor([&] {
        while (xcb_generic_event_t* e = xcb_poll_for_event(watch)) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
                auto name = xcb_get_property_reply(
                    x, xcb_get_property(x, 0, m->window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
                const bool overlay = name && std::string(static_cast<const char*>(xcb_get_property_value(name)),
                                                         xcb_get_property_value_length(name)) == "overlay";
                std::free(name);
                if (m->override_redirect && overlay)
                    outline = outerFrame(x, root, m->window);
            }
            std::free(e);
        }
        return outline.has_value();
    }, 5.0);
    xcb_disconnect(watch);
    ASSERT_TRUE(outline) << "no overlay was mapped\n" << fenro->log();
    // The xterm's size is read again once the outline shows: some window managers place a window
    // first and size it a moment later, so the frame read when it reached the left edge can still
    // have its earlier size.
    XvfbSession::waitFor([&] {
        moved = outerFrame(x, root, xterm).value_or(Frame{});
        return outline->width == moved.width + 44 && outline->height == moved.height + 44;
    }, 5.0);
    EXPECT_EQ(outline->x, moved.x - 22);
    EXPECT_EQ(outline->y, moved.y - 22);
    EXPECT_EQ(outline->width, moved.width + 44);
    EXPECT_EQ(outline->height, moved.height + 44);
}

// The tray icon's panel: its Left half tile puts the front xterm on the left half, and its Quit
// ends the program, which lets go of every key on the way out.
TEST_F(ProgramShortcuts, ThePanelsTileMovesTheXtermAndItsQuitEndsTheProgram) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0)) << "no xterm";
    const xcb_window_t xterm = *client("XTerm");
    auto fenro = start("first");
    ASSERT_TRUE(registered(*fenro, keyLeft)) << fenro->log();
    ASSERT_TRUE(xdotool({"windowactivate", "--sync", std::to_string(xterm)}));
    ASSERT_TRUE(trayMadeRoom()) << "trayer made no room for the icon; the program said:\n" << fenro->log();
    const auto area = usable();
    ASSERT_TRUE(area);
    const Frame u = *area;

    // The Left half tile: the first of the page's first row, under the header.
    ASSERT_TRUE(clickInPanel(16 + 21, 89 + 15)) << fenro->log();
    Frame f;
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        f = outerFrame(x, root, xterm).value_or(Frame{});
        return f.x == u.x && centredInHeight(f, u) && std::abs(f.width - u.width / 2) <= 20;
    }, 10.0)) << f.x << "," << f.y << " " << f.width << "x" << f.height << "\n" << fenro->log();
    EXPECT_TRUE(panelShown().has_value()) << "a tile leaves the panel open";

    // Quit, at the footer's trailing end.
    ASSERT_TRUE(clickIcon() && XvfbSession::waitFor([&] { return !panelShown().has_value(); }, 5.0));
    ASSERT_TRUE(clickInPanel(-16 - 28, -16 - 13)) << fenro->log();
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
    EXPECT_FALSE(held(keyLeft)) << "every grab goes with the program";
}

constexpr xcb_keysym_t keyT = 0x74;

bool overlap(const Frame& a, const Frame& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Tile all (Control+Alt+Super+T) gives three xterms three tiles of their own.
TEST_F(ProgramShortcuts, TileAllGivesThreeXtermsTilesThatDoNotOverlap) {
    for (const char* at : {"80x24+40+60", "80x24+140+160", "80x24+240+260"}) session->spawn({"xterm", "-geometry", at});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return clients("XTerm").size() == 3; }, 20.0)) << "no three xterms";
    const auto xterms = clients("XTerm");
    auto fenro = start("first");
    ASSERT_TRUE(registered(*fenro, keyT)) << fenro->log();

    ASSERT_TRUE(xdotool({"key", "ctrl+alt+super+t"}));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("tileAll: 3 windows"); }, 10.0)) << fenro->log();
    std::vector<Frame> frames;
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        frames.clear();
        for (const auto w : xterms) frames.push_back(outerFrame(x, root, w).value_or(Frame{}));
        for (std::size_t i = 0; i < frames.size(); ++i)
            for (std::size_t j = i + 1; j < frames.size(); ++j)
                if (overlap(frames[i], frames[j])) return false;
        // Each tile is far larger than the 80 × 24 window it was.
        return std::all_of(frames.begin(), frames.end(), [](const Frame& f) { return f.width > 700 && f.height > 300; });
    }, 10.0)) << fenro->log();
}

// Next in stack (Control+Alt+Super+S) on two xterms lying on one spot brings the back one forward.
TEST_F(ProgramShortcuts, NextInStackSwapsTheStackingOfTwoXtermsOnOneSpot) {
    session->spawn({"xterm", "-geometry", "80x24+200+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return clients("XTerm").size() == 1; }, 20.0)) << "no xterm";
    session->spawn({"xterm", "-geometry", "80x24+200+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return clients("XTerm").size() == 2; }, 20.0)) << "no second xterm";
    auto fenro = start("first");
    ASSERT_TRUE(registered(*fenro, keyT)) << fenro->log();

    const auto before = stacked("XTerm");
    ASSERT_EQ(before.size(), 2u);
    ASSERT_TRUE(xdotool({"key", "ctrl+alt+super+s"}));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("stack of 2: next"); }, 10.0)) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        return stacked("XTerm") == std::vector<xcb_window_t>{before[1], before[0]};
    }, 10.0)) << fenro->log();
}

} // namespace

// With new-window placement on (left half), a window another program opens is put into the left
// half of the screen a moment after it appears, from the program's first window on.
TEST_F(ProgramTest, NewWindowsArePlacedAsTheyOpen) {
    fs::create_directories(home / "data" / "app.fenro.Fenro");
    std::ofstream(home / "data" / "app.fenro.Fenro" / "settings.json")
        << R"({"triggers": {"newWindowsOn": true, "newWindowsCommand": "leftHalf"}})";
    auto fenro = start("placing");
    ASSERT_TRUE(registered(*fenro, keyLeft)) << "the program did not start; it said:\n" << fenro->log();
    ASSERT_TRUE(trayMadeRoom()) << "trayer made no room for the icon; the program said:\n" << fenro->log();
    const auto area = usable();
    ASSERT_TRUE(area);
    const Frame u = *area;

    const auto opened = session->openClient({"--geometry", "400x300+700+400"});
    ASSERT_TRUE(opened);
    Frame f;
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        f = outerFrame(x, root, opened->window).value_or(Frame{});
        return f.x == u.x && f.y == u.y && f.width == u.width / 2 && f.height == u.height;
    }, 10.0)) << f.x << "," << f.y << " " << f.width << "x" << f.height << " (usable " << u.x << "," << u.y << " " << u.width << "x" << u.height << ")\n" << fenro->log();
}

// A second start hands over an address: the running copy asks in a window titled Fenro, Return
// allows it and the xterm goes to the right half. Over a private session bus, fenroctl then moves it to the left half.
TEST_F(ProgramTest, AnAddressIsAskedAboutAndFenroctlMovesTheFrontWindow) {
    session->spawnInFront({"xterm", "-geometry", "80x24+300+200"});
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0)) << "no xterm";
    const xcb_window_t xterm = *client("XTerm");
    // Onboarded already (see SetUp), so the only window of Fenro's that opens is the question.
    auto fenro = start("first");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus"); }, 20.0)) << fenro->log();

    auto second = start("second", {"fenro://do/rightHalf"});
    EXPECT_EQ(second->exitWithin(10.0), 0) << second->log();
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("fenro").has_value(); }, 10.0)) << "no question\n" << fenro->log();
    EXPECT_FALSE(fenro->logHas("url from")) << "nothing runs before the answer";
    EXPECT_EQ(textProperty(x, *client("fenro"), XCB_ATOM_WM_NAME), "Fenro") << "the question is titled with the display name";
    ASSERT_TRUE(xdotool({"windowactivate", "--sync", std::to_string(*client("fenro"))}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("url from an unnamed app: fenro://do/rightHalf"); }, 10.0))
        << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        const auto f = outerFrame(x, root, xterm);
        return f && f->x > 400;
    }, 10.0)) << fenro->log();

    EXPECT_TRUE(platform::testing::runBeside(session->display(), {fenro::testing::built::control(), "move", "leftHalf"})) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        const auto f = outerFrame(x, root, xterm);
        return f && f->x < 100;
    }, 10.0)) << fenro->log();

    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
}

// A workspace whose application is not running opens it from its desktop entry (a command line
// with a quoted argument, run without a shell) and puts its window into the left half when the
// window appears.
TEST_F(ProgramTest, AWorkspaceOpensXtermFromItsDesktopEntryAndPlacesItsWindow) {
    // The entry the desktop knows xterm by; ours, in the user's folder, hides the system's.
    fs::create_directories(home / "data" / "applications");
    std::ofstream(home / "data" / "applications" / "debian-xterm.desktop")
        << "[Desktop Entry]\nType=Application\nName=XTerm\nStartupWMClass=XTerm\n"
           "Exec=xterm -geometry 60x10+700+500 -title \"opened by a workspace\" %U\n";
    fs::create_directories(home / "data" / "app.fenro.Fenro");
    // Control, option and command with W (key code 13) runs the workspace.
    std::ofstream(home / "data" / "app.fenro.Fenro" / "settings.json")
        << R"({"workspaces": [{"id": "0000abcd", "name": "Terminal", "launch": true,
               "shortcut": {"keyCode": 13, "modifiers": 11},
               "entries": [{"bundleId": "debian-xterm", "name": "XTerm", "place": "leftHalf"}]}]})";
    ASSERT_TRUE(clients("XTerm").empty());
    auto fenro = start("workspace");
    constexpr xcb_keysym_t keyW = 0x77;
    ASSERT_TRUE(registered(*fenro, keyW)) << "the workspace shortcut was not registered; the program said:\n" << fenro->log();
    // The half is the one of the work area beside the program's icon: trayer widens for it a
    // moment after it shows it.
    ASSERT_TRUE(trayMadeRoom()) << "trayer made no room for the icon; the program said:\n" << fenro->log();
    const auto area = usable();
    ASSERT_TRUE(area);
    const Frame u = *area;

    ASSERT_TRUE(xdotool({"key", "ctrl+alt+super+w"}));
    ASSERT_TRUE(XvfbSession::waitFor([&] { return client("XTerm").has_value(); }, 20.0))
        << "no xterm opened; the program said:\n" << fenro->log();
    const xcb_window_t xterm = *client("XTerm");
    EXPECT_EQ(textProperty(x, xterm, XCB_ATOM_WM_NAME), "opened by a workspace");
    const auto hints = cardinals(xterm, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
    const int widthStep = hints.size() > 10 ? static_cast<int>(hints[9]) : 1;
    const int heightStep = hints.size() > 10 ? static_cast<int>(hints[10]) : 1;
    Frame f;
    EXPECT_TRUE(XvfbSession::waitFor([&] {
        f = outerFrame(x, root, xterm).value_or(Frame{});
        return f.x == u.x && u.width / 2 - f.width >= 0 && u.width / 2 - f.width < widthStep &&
               u.height - f.height >= 0 && u.height - f.height < heightStep && centredInHeight(f, u);
    }, 10.0)) << f.x << "," << f.y << " " << f.width << "x" << f.height << " (usable " << u.x << "," << u.y << " " << u.width << "x" << u.height << ")\n" << fenro->log();
    // The program logs the placement after it moves the window, so the line may trail the move.
    EXPECT_TRUE(fenro->logHas("workspace workspace.0000abcd: 0 placed, 0 skipped, 1 opened")) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("workspace: a window of debian-xterm took its place"); }, 10.0))
        << fenro->log();
}

// The shelf in the program: settings listing the screen start it, four xterms become columns and
// those out of view are parked; killed with SIGKILL, the next start (with the shelf off) puts every
// xterm back at its home, those in view as those parked, and marks the session ended.
TEST_F(ProgramTest, TheShelfParksXtermsAndTheNextStartPutsThemBackAfterAKill) {
    if (session->keepsWindowsOnScreen())
        GTEST_SKIP() << session->windowManager() << " keeps every window an application moves wholly on screen: the shelf's "
                        "parked windows wait in view at the corner, not out of it";
    const auto ids = screenIds();
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_TRUE(openXterms(4)) << "no four xterms";
    const auto xterms = clients("XTerm");
    std::vector<Frame> homes;
    for (const auto w : xterms) homes.push_back(outerFrame(x, root, w).value_or(Frame{}));

    const fs::path data = home / "data" / "app.fenro.Fenro";
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"shelf": {"displays": [")" << ids[0] << R"("], "menuCount": true}})";
    auto fenro = start("shelf");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("shelf on"); }, 20.0)) << fenro->log();
    // Half-wide columns: two in view, two parked at the bottom-right corner (openbox keeps a tenth
    // of a window on screen).
    auto parked = [&] {
        int n = 0;
        for (const auto w : xterms)
            if (const auto f = outerFrame(x, root, w); f && f->x > 1500 && f->y > 800) ++n;
        return n;
    };
    ASSERT_TRUE(XvfbSession::waitFor([&] { return parked() == 2; }, 20.0))
        << parked() << " parked; the xterms:" << describeFrames(x, root, xterms) << "\n" << fenro->log();
    const fs::path sessionFile = data / "shelf-session.json";
    ASSERT_TRUE(XvfbSession::waitFor([&] { return readFile(sessionFile).find("\"running\": true") != std::string::npos ||
                                                  readFile(sessionFile).find("\"running\":true") != std::string::npos; }, 10.0))
        << readFile(sessionFile);

    // The session file says where each parked xterm really waits.
    auto recorded = [&] {
        const std::string text = readFile(sessionFile);
        std::map<std::string, int> wanted;
        for (const auto w : xterms)
            if (const auto f = outerFrame(x, root, w); f && f->x > 1500 && f->y > 800)
                ++wanted["\"parked\":[[" + std::to_string(f->x) + "," + std::to_string(f->y) + "]"];
        for (const auto& [spot, n] : wanted) {
            int found = 0;
            for (auto at = text.find(spot); at != std::string::npos; at = text.find(spot, at + 1)) ++found;
            if (found < n) return false;
        }
        return true;
    };
    EXPECT_TRUE(XvfbSession::waitFor(recorded, 10.0)) << readFile(sessionFile);
    ::kill(fenro->pid(), SIGKILL);
    EXPECT_EQ(fenro->exitWithin(10.0), 128 + SIGKILL);
    EXPECT_EQ(parked(), 2) << "a killed program leaves its parked windows where they are; the xterms:"
                           << describeFrames(x, root, xterms);
    // What the next start has to go by, and where the xterms wait, for a failure below.
    const std::string left = readFile(sessionFile) + "\nthe xterms:" + describeFrames(x, root, xterms);

    std::ofstream(data / "settings.json") << R"({"shelf": {"displays": []}})";
    auto again = start("again");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return again->logHas("windows put back after an unclean end"); }, 20.0))
        << again->log();
    EXPECT_TRUE(again->logHas("shelf: 4 windows put back after an unclean end")) << again->log() << "\nleft by the kill: " << left;
    for (std::size_t i = 0; i < xterms.size(); ++i) {
        Frame f;
        EXPECT_TRUE(XvfbSession::waitFor([&] {
            f = outerFrame(x, root, xterms[i]).value_or(Frame{});
            return std::abs(f.x - homes[i].x) <= 2 && std::abs(f.y - homes[i].y) <= 2 &&
                   std::abs(f.width - homes[i].width) <= 2 && std::abs(f.height - homes[i].height) <= 2;
        }, 10.0)) << "xterm " << i << " at " << f.x << "," << f.y << " " << f.width << "x" << f.height << ", home "
                  << homes[i].x << "," << homes[i].y << " " << homes[i].width << "x" << homes[i].height << "\n"
                  << again->log() << "\nleft by the kill: " << left;
    }
    const std::string ended = readFile(sessionFile);
    EXPECT_TRUE(ended.find("\"running\": false") != std::string::npos || ended.find("\"running\":false") != std::string::npos)
        << ended;
    EXPECT_FALSE(again->logHas("shelf on")) << "the shelf is off in the settings now";
    ::kill(again->pid(), SIGTERM);
    EXPECT_EQ(again->exitWithin(20.0), 0) << again->log();
}

namespace {

// What the test client reporting its buttons has heard ("P7 R7 " for a press and release of 7).
std::string buttonsReported(xcb_connection_t* x, xcb_window_t client) {
    const char* name = "_FENRO_TEST_BUTTONS";
    auto* a = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = a ? a->atom : 0;
    std::free(a);
    auto* r = xcb_get_property_reply(x, xcb_get_property(x, 0, client, atom, XCB_ATOM_STRING, 0, 1024), nullptr);
    std::string text;
    if (r) text.assign(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
    std::free(r);
    return text;
}

// Whether another client holds the sideways wheel with Control and Alt: a probe's grab of the same
// is refused (one granted is given up at once).
bool wheelHeldByAnother(xcb_connection_t* x, xcb_window_t root, platform::testing::XTestInput& fake) {
    const std::uint32_t mask = XCB_INPUT_XI_EVENT_MASK_BUTTON_PRESS;
    std::uint32_t mods = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    auto* r = xcb_input_xi_passive_grab_device_reply(
        x,
        xcb_input_xi_passive_grab_device(x, XCB_CURRENT_TIME, root, XCB_NONE, 7, XCB_INPUT_DEVICE_ALL_MASTER, 1, 1,
                                         XCB_INPUT_GRAB_TYPE_BUTTON, XCB_INPUT_GRAB_MODE_22_ASYNC,
                                         XCB_INPUT_GRAB_MODE_22_ASYNC, 0, &mask, &mods),
        nullptr);
    const bool refused = r && xcb_input_xi_passive_grab_device_modifiers_length(r) > 0;
    std::free(r);
    if (!refused) xcb_input_xi_passive_ungrab_device(x, root, 7, XCB_INPUT_DEVICE_ALL_MASTER, 1, XCB_INPUT_GRAB_TYPE_BUTTON, &mods);
    fake.sync();
    return refused;
}

// Presses Control and Alt until the program holds the wheel with them, probing seldom and a little
// after each press; the keys stay down when it does. Whether it came to hold it.
bool pressUntilTheWheelIsHeld(xcb_connection_t* x, xcb_window_t root, platform::testing::XTestInput& fake,
                              xcb_keycode_t control, xcb_keycode_t alt) {
    for (int press = 0; press < 4; ++press) {
        fake.key(control, true);
        fake.key(alt, true);
        for (int probe = 0; probe < 12; ++probe) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            if (wheelHeldByAnother(x, root, fake)) return true;
        }
        fake.key(alt, false);
        fake.key(control, false);
    }
    return false;
}

} // namespace

// Sideways wheel presses with Control and Alt held scroll the shelf, and the window under the
// pointer hears none of them; without the keys it hears them all.
TEST_F(ProgramTest, WheelPressesWithTheSwipeKeysScrollTheShelfAndNeverReachTheWindowUnderThePointer) {
    if (session->keepsWindowsOnScreen())
        GTEST_SKIP() << session->windowManager() << " keeps every window an application moves wholly on screen: the shelf's "
                        "parked windows wait in view at the corner, not out of it";
    const auto ids = screenIds();
    ASSERT_EQ(ids.size(), 1u);
    // Four xterms: two columns in view, two parked; a dock the shelf leaves alone reports the
    // buttons it gets.
    ASSERT_TRUE(openXterms(4)) << "no four xterms";
    const auto dock = session->openClient({"--type", "dock", "--geometry", "300x40+600+700", "--report-buttons"});
    ASSERT_TRUE(dock);
    const auto xterms = clients("XTerm");
    // Where each xterm was before the shelf took it: its columns lie in that order, left to right.
    std::map<xcb_window_t, int> wasAt;
    for (const auto w : xterms) wasAt[w] = outerFrame(x, root, w).value_or(Frame{}).x;
    const fs::path data = home / "data" / "app.fenro.Fenro";
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << R"({"shelf": {"displays": [")" << ids[0] << R"("]}})";
    auto fenro = start("swipes");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("shelf on"); }, 20.0)) << fenro->log();
    auto parked = [&] {
        std::set<xcb_window_t> out;
        for (const auto w : xterms)
            if (const auto f = outerFrame(x, root, w); f && f->x > 1500 && f->y > 800) out.insert(w);
        return out;
    };
    ASSERT_TRUE(XvfbSession::waitFor([&] { return parked().size() == 2; }, 20.0)) << parked().size() << " parked\n"
                                                                                   << fenro->log();
    const auto parkedBefore = parked();

    platform::testing::XTestInput fake(x);
    auto buttons = [&] { return buttonsReported(x, dock->window); };
    // Where the window manager put the dock (i3 puts docks at the screen's edge).
    const auto dockFrame = outerFrame(x, root, dock->window);
    ASSERT_TRUE(dockFrame);
    fake.moveTo(dockFrame->x + dockFrame->width / 2, dockFrame->y + dockFrame->height / 2);
    fake.button(7, true);
    fake.button(7, false);
    fake.button(6, true);
    fake.button(6, false);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return buttons() == "P7 R7 P6 R6 "; })) << buttons();
    EXPECT_EQ(parked(), parkedBefore) << "scrolling without the keys leaves the shelf alone";

    // Control and Alt held: once the program holds the wheel with them (a probe's grab of the
    // same is refused), presses scroll the shelf on. A probe that grabs at the very moment the
    // program does leaves the program only listening, so probing waits a little and runs seldom,
    // and the keys are pressed again (the program then grabs again) when no hold shows.
    const xcb_keycode_t control = keycode(0xffe3), alt = keycode(0xffe9);
    const auto holdTheWheel = [&] { return pressUntilTheWheelIsHeld(x, root, fake, control, alt); };
    std::set<xcb_window_t> now;
    const auto scrolled = [&] {
        now = parked();
        return now.size() == 2 && now != parkedBefore;
    };
    // The shelf starts with the front window's column in view, so the room to scroll may lie
    // either way: towards the parked columns first (left when they were left of those in view,
    // button 6; else right, 7), then the other way. A scroll towards no room moves nothing, and
    // nothing says so but the wait running out. The wheel's steps are one gesture for as long as
    // the keys are held: the shelf settles when they are let go.
    const bool roomLeft = std::all_of(parkedBefore.begin(), parkedBefore.end(), [&](xcb_window_t p) {
        return std::all_of(xterms.begin(), xterms.end(), [&](xcb_window_t w) { return parkedBefore.contains(w) || wasAt[p] < wasAt[w]; });
    });
    for (const int button : roomLeft ? std::vector<int>{6, 7} : std::vector<int>{7, 6}) {
        ASSERT_TRUE(holdTheWheel()) << fenro->log();
        for (int i = 0; i < 40; ++i) {
            fake.button(button, true);
            fake.button(button, false);
        }
        fake.key(alt, false);
        fake.key(control, false);
        if (XvfbSession::waitFor(scrolled, 5.0)) break;
    }
    EXPECT_TRUE(XvfbSession::waitFor(scrolled, 10.0)) << now.size() << " parked; the xterms:" << describeFrames(x, root, xterms) << "\n" << fenro->log();
    EXPECT_EQ(buttons(), "P7 R7 P6 R6 ") << "the dock under the pointer heard none of the presses";
    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
}
