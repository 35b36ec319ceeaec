// The shelf through changes of the desktop under it: the window manager replaced while the shelf
// runs keeps every window where the shelf has it, the session file whole throughout, and the
// shelf turned off afterwards brings every window home; the screen changed in size and back
// keeps its one shelf, laid out for each size, which the toggle turns off; the program killed
// again and again with the shelf on leaves every window its own place, and a session file that
// could not be written is written once the data folder takes files again.

#include "ProgramDesktop.h"

#include "fenro/controller/shelf/ShelfEngine.h"
#include "fenro/shelf/ShelfSession.h"
#include "fenro/windows/Screens.h"
#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"
#include "platform/x11/X11Desktop.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

namespace {

namespace fs = std::filesystem;
using platform::testing::Frame;
using platform::testing::readFile;
using platform::testing::XvfbSession;

// How many window entries a session file holds.
int shelfSessionEntries(const std::string& text) {
    int n = 0;
    for (auto at = text.find("\"home\""); at != std::string::npos; at = text.find("\"home\"", at + 1)) ++n;
    return n;
}

// The outer frames of `windows`, for a failure message: " x,y widthxheight" each.
std::string framesOf(platform::testing::DesktopReader& reader, const std::vector<xcb_window_t>& windows) {
    std::string out;
    for (const auto w : windows) {
        const auto f = reader.frame(w).value_or(Frame{});
        out += " " + std::to_string(f.x) + "," + std::to_string(f.y) + " " + std::to_string(f.width) + "x" +
               std::to_string(f.height);
    }
    return out;
}

// What both suites do: xterms opened where they call home, the screen's identifiers as the
// shelf's settings name them, and the check that the shelf turned off brought every xterm home.
class ShelfDesktop : public fenro::program::ProgramDesktop {
protected:
    struct Xterms {
        std::vector<xcb_window_t> windows;
        std::vector<Frame> homes;
    };

    // `count` xterms opened side by side and down the screen, with the frames they opened at.
    Xterms openXterms(int count) {
        for (int i = 0; i < count; ++i)
            session->spawn({"xterm", "-geometry", "60x20+" + std::to_string(60 + 150 * i) + "+" + std::to_string(120 + 40 * i)});
        Xterms out;
        EXPECT_TRUE(XvfbSession::waitFor([&] { return clients("XTerm").size() == std::size_t(count); }, 20.0))
            << "not " << count << " xterms";
        out.windows = clients("XTerm");
        for (const auto w : out.windows) out.homes.push_back(frame(w).value_or(Frame{}));
        return out;
    }

    // The settings with a shelf on the display `id` alone.
    void writeShelfOn(const std::string& id) { writeSettings(R"({"shelf": {"displays": [")" + id + R"("]}})"); }

    std::vector<std::string> screenIds() {
        platform::SimClock clock;
        platform::SimMainQueue queue(clock);
        const auto desktop = platform::x11::X11Desktop::open(queue, session->display(), nullptr);
        return desktop ? fenro::Screens::displayIdentifiers(*desktop) : std::vector<std::string>{};
    }

    // Parked: waiting at the screen's bottom-right corner, mostly out of view.
    static bool isParked(const Frame& f) { return f.x > 1500 && f.y > 800; }
    // In view: wholly on the 1920 × 1080 screen.
    static bool inView(const Frame& f) { return f.x >= 0 && f.y >= 0 && f.x + f.width <= 1922 && f.y + f.height <= 1082; }

    // Which windows are parked now (none when a window cannot be read or is neither parked nor in view).
    std::optional<std::vector<bool>> parkedNow(const std::vector<xcb_window_t>& windows) {
        std::vector<bool> out;
        for (const auto w : windows) {
            const auto f = frame(w);
            if (!f || !(isParked(*f) || inView(*f))) return std::nullopt;
            out.push_back(isParked(*f));
        }
        return out;
    }

    // Every xterm back at its home (its size too, with `size`).
    void expectHome(platform::testing::ProgramProcess& fenro, const Xterms& xterms, bool size) {
        for (std::size_t i = 0; i < xterms.windows.size(); ++i) {
            const Frame& home = xterms.homes[i];
            Frame f;
            EXPECT_TRUE(XvfbSession::waitFor([&] {
                f = frame(xterms.windows[i]).value_or(Frame{});
                return std::abs(f.x - home.x) <= 2 && std::abs(f.y - home.y) <= 2 &&
                       (!size || (std::abs(f.width - home.width) <= 2 && std::abs(f.height - home.height) <= 2));
            }, 20.0)) << "xterm " << i << " at " << f.x << "," << f.y << " " << f.width << "x" << f.height << ", home " << home.x
                      << "," << home.y << " " << home.width << "x" << home.height << "\n" << fenro.log();
        }
    }
};

class ShelfThroughChanges : public ShelfDesktop {
protected:
    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (session->windowManager() != "openbox") GTEST_SKIP() << "replaces openbox, not " << session->windowManager();
        if (!onPath("xfwm4") || !onPath("dbus-run-session")) GTEST_SKIP() << "xfwm4 is not installed";
        onboarded();
    }

    // The name the window manager answering now gives itself.
    std::string managerName() {
        const auto check = cardinals(root, atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
        if (check.empty()) return {};
        return text(check[0], atom("_NET_WM_NAME"), atom("UTF8_STRING"));
    }
};

// Openbox replaced by xfwm4 and xfwm4 by openbox, with six xterms on the shelf: each time every
// window ends in view or parked as the shelf had it, the session file lists all six throughout,
// and the shelf turned off brings all six home.
TEST_F(ShelfThroughChanges, AReplacedWindowManagerKeepsTheShelfsWindowsAndTheShelfOffBringsThemHome) {
    const auto ids = screenIds();
    ASSERT_EQ(ids.size(), 1u);
    const Xterms opened = openXterms(6);
    ASSERT_FALSE(HasFailure());
    const auto& xterms = opened.windows;

    writeShelfOn(ids[0]);
    auto fenro = start("shelf");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("shelf on"); }, 20.0)) << fenro->log();
    const fs::path sessionFile = home / "data" / "app.fenro.Fenro" / "shelf-session.json";
    // Half-wide columns: two in view, four parked.
    auto parkedCount = [&] {
        const auto p = parkedNow(xterms);
        return p ? static_cast<int>(std::count(p->begin(), p->end(), true)) : -1;
    };
    ASSERT_TRUE(XvfbSession::waitFor([&] { return parkedCount() == 4 && shelfSessionEntries(readFile(sessionFile)) == 6; }, 20.0))
        << parkedCount() << " parked; the xterms:" << framesOf(*reader, xterms) << "\n" << readFile(sessionFile) << "\n" << fenro->log();
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus"); }, 20.0)) << fenro->log();
    const std::vector<bool> shelved = *parkedNow(xterms);

    // Each window manager by the command that starts it and the name it gives itself.
    const struct {
        std::string name;
        std::vector<std::string> command;
        std::string calls;
    } managers[] = {
        {"xfwm4", {"dbus-run-session", "--", "xfwm4", "--replace", "--compositor=off", "--sm-client-disable"}, "Xfwm4"},
        {"openbox", {"openbox", "--replace", "--sm-disable"}, "Openbox"},
    };
    int round = 0;
    for (const auto& [name, command, calls] : managers) {
        const std::string at = "with " + name + ": ";
        // The shelf going on with this window manager, not with the one before it.
        const std::string settled = "shelf goes on: the window manager has its windows again (" + calls + ")";
        const auto settledBefore = fenro->log().size();
        session->spawn(command);
        // Until the new window manager has taken the windows in, and after, the session file
        // lists all six.
        int fewest = 6;
        std::string shortest;
        const bool done = XvfbSession::waitFor([&] {
            const std::string text = readFile(sessionFile);
            if (shelfSessionEntries(text) < fewest) {
                fewest = shelfSessionEntries(text);
                shortest = text;
            }
            return fenro->log().find(settled, settledBefore) != std::string::npos;
        }, 40.0);
        ASSERT_TRUE(done) << at << "the shelf did not go on; manager now \"" << managerName() << "\"\n" << fenro->log();
        EXPECT_EQ(fewest, 6) << at << "the session file lost windows on the way: " << shortest;
        EXPECT_NE(managerName().find(calls), std::string::npos) << at << managerName();
        // Every window where the shelf has it: the same two in view, the same four parked.
        EXPECT_TRUE(XvfbSession::waitFor([&] { return parkedNow(xterms) == shelved; }, 20.0))
            << at << "the xterms:" << framesOf(*reader, xterms) << "\n" << fenro->log();
        EXPECT_TRUE(XvfbSession::waitFor([&] { return shelfSessionEntries(readFile(sessionFile)) == 6; }, 10.0))
            << at << readFile(sessionFile);
        ++round;
    }
    EXPECT_EQ(round, 2);
    EXPECT_FALSE(fenro->logHas("shelf off")) << fenro->log();

    // The shelf off: all six go home.
    EXPECT_TRUE(platform::testing::runBeside(session->display(), {fenro::testing::built::control(), "shelf", "toggleShelf"})) << fenro->log();
    expectHome(*fenro, opened, true);
    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
}

// The screen as a real output of the dummy video driver (the only server here that changes its
// size): its size changed with xrandr, as a user's display settings change it.
class ShelfThroughResize : public ShelfDesktop {
protected:
    void SetUp() override {
        serverOptions.monitors = {{0, 0, 1920, 1080}};
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (session->windowManager() != "openbox") GTEST_SKIP() << "laid out beside openbox, not " << session->windowManager();
        onboarded();
        // The output's own monitor in place of the one the session laid over it, at 1920 × 1080.
        ASSERT_TRUE(platform::testing::runBeside(session->display(), {"xrandr", "--delmonitor", "M1"}));
        ASSERT_TRUE(resize(1920, 1080));
    }
    bool resize(int width, int height) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        if (!platform::testing::runBeside(session->display(), {"xrandr", "--output", "DUMMY0", "--mode", size, "--fb", size})) return false;
        return XvfbSession::waitFor([&] {
            xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(x, xcb_get_geometry(x, root), nullptr);
            const bool done = g && g->width == width && g->height == height;
            std::free(g);
            return done;
        }, 10.0);
    }
    std::string settingsText() { return readFile(home / "data" / "app.fenro.Fenro" / "settings.json"); }
    // How many displays the stored settings give a shelf.
    int storedShelves() {
        const std::string text = settingsText();
        const auto at = text.find("\"displays\"");
        if (at == std::string::npos) return 0;
        const auto open = text.find('[', at), close = text.find(']', at);
        int n = 0;
        for (auto q = text.find('"', open); q != std::string::npos && q < close; q = text.find('"', text.find('"', q + 1) + 1)) ++n;
        return n;
    }
};

// Four xterms on the shelf; the screen made 1280 × 800 and then 1920 × 1080 again: each time the
// parked ones wait at the new corner and the columns in view fit its height, the settings hold
// one shelf, and the toggle then turns that shelf off and brings every xterm home.
TEST_F(ShelfThroughResize, AScreenChangedInSizeKeepsItsOneShelfWhichTheToggleTurnsOff) {
    const Xterms opened = openXterms(4);
    ASSERT_FALSE(HasFailure());
    const auto& xterms = opened.windows;
    const auto ids = screenIds();
    ASSERT_EQ(ids.size(), 1u);
    writeShelfOn(ids[0]);
    auto fenro = start("resize");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus"); }, 20.0)) << fenro->log();
    ASSERT_TRUE(fenro->logHas("shelf on")) << fenro->log();

    // Laid out for a screen of `width` × `height`: each xterm either parked at its bottom-right
    // corner or a column on it as high as it is. A column the shelf has scrolled may run past
    // either edge, and how many are parked depends on the widths the columns kept: the shelf keeps
    // its scroll and its columns' widths through a change of size.
    auto laidOut = [&](int width, int height) {
        for (const auto w : xterms) {
            const auto f = frame(w);
            if (!f) return false;
            if (f->x > width - 400 && f->y > height - 300 && f->x < width) continue;
            if (!(f->x + f->width > 0 && f->x < width && f->y >= 0 && f->height > height - 100 && f->y + f->height <= height + 2))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(XvfbSession::waitFor([&] { return laidOut(1920, 1080); }, 20.0)) << framesOf(*reader, xterms) << "\n" << fenro->log();
    for (const auto& size : std::vector<std::pair<int, int>>{{1280, 800}, {1920, 1080}}) {
        const int width = size.first, height = size.second;
        const std::string at = "at " + std::to_string(width) + "x" + std::to_string(height) + ": ";
        ASSERT_TRUE(resize(width, height)) << at << "xrandr did not change the screen";
        EXPECT_TRUE(XvfbSession::waitFor([&] { return laidOut(width, height); }, 20.0))
            << at << framesOf(*reader, xterms) << "\n" << fenro->log();
        EXPECT_EQ(storedShelves(), 1) << at << settingsText();
    }

    EXPECT_TRUE(platform::testing::runBeside(session->display(), {fenro::testing::built::control(), "shelf", "toggleShelf"})) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("shelf off"); }, 10.0)) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return storedShelves() == 0; }, 10.0)) << settingsText();
    expectHome(*fenro, opened, false);
    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
}

// Six xterms on the shelf of a 1400 × 1050 screen, then of the same screen made 1024 × 768 (its
// columns kept as wide as they were): after each focusRight and focusLeft, once the shelf is at
// rest, no two xterms in view overlap and each lies inside the work area; the others wait parked.
TEST_F(ShelfThroughResize, ColumnsNeverOverlapNorLeaveTheWorkArea) {
    ASSERT_TRUE(resize(1400, 1050));
    const Xterms opened = openXterms(6);
    ASSERT_FALSE(HasFailure());
    const auto& xterms = opened.windows;
    const auto ids = screenIds();
    ASSERT_EQ(ids.size(), 1u);
    writeShelfOn(ids[0]);
    auto fenro = start("columns");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus"); }, 20.0)) << fenro->log();
    ASSERT_TRUE(fenro->logHas("shelf on")) << fenro->log();

    // Whether the xterms in view (their middle on the screen) lie inside the work area and apart,
    // with why not.
    std::string why;
    auto apart = [&](int width, int height) {
        const Frame u = usable();
        std::vector<Frame> shown;
        for (const auto w : xterms) {
            const auto f = frame(w);
            if (!f) {
                why = "an xterm could not be read";
                return false;
            }
            if (f->x + f->width / 2 >= width || f->y + f->height / 2 >= height) continue; // parked
            if (f->x < u.x - 2 || f->y < u.y - 2 || f->x + f->width > u.x + u.width + 2 || f->y + f->height > u.y + u.height + 2) {
                why = "an xterm in view leaves the work area";
                return false;
            }
            shown.push_back(*f);
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const int across = std::min(shown[i].x + shown[i].width, shown[j].x + shown[j].width) - std::max(shown[i].x, shown[j].x);
                const int down = std::min(shown[i].y + shown[i].height, shown[j].y + shown[j].height) - std::max(shown[i].y, shown[j].y);
                if (across > 2 && down > 2) {
                    why = "two xterms in view overlap";
                    return false;
                }
            }
        why = shown.empty() ? "no xterm in view" : "";
        return !shown.empty();
    };
    // At rest and apart: so at eight looks in a row a quarter of a second apart (a glide ends
    // within that), within twenty seconds.
    auto settledApart = [&](int width, int height) {
        int inARow = 0;
        return XvfbSession::waitFor([&] {
            inARow = apart(width, height) ? inARow + 1 : 0;
            if (inARow < 8) std::this_thread::sleep_for(std::chrono::milliseconds(250));
            return inARow >= 8;
        }, 20.0);
    };
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1400, 1050}, {1024, 768}}) {
        const std::string at = std::to_string(width) + "x" + std::to_string(height) + ": ";
        if (width == 1024) ASSERT_TRUE(resize(width, height)) << at << "xrandr did not change the screen";
        EXPECT_TRUE(settledApart(width, height)) << at << why << "; the xterms:" << framesOf(*reader, xterms) << "\n" << fenro->log();
        for (const std::string command : {"focusRight", "focusRight", "focusRight", "focusRight", "focusRight", "focusLeft",
                                          "focusLeft", "focusLeft", "focusLeft", "focusLeft"}) {
            // What the shelf made of the step is the test, not fenroctl's word on it (a step past
            // the last column is refused).
            const bool told = platform::testing::runBeside(session->display(), {fenro::testing::built::control(), "shelf", command});
            EXPECT_TRUE(settledApart(width, height)) << at << "after " << command << (told ? "" : " (fenroctl failed)") << ": " << why
                                                     << "; the xterms:" << framesOf(*reader, xterms) << "\n" << fenro->log();
        }
    }
    EXPECT_FALSE(fenro->logHas("tooNarrow")) << fenro->log();
    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
}

// The shelf's session file beside openbox, whose corner keeps parked windows out of view.
class ShelfSessionProgram : public ShelfDesktop {
protected:
    void SetUp() override {
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (session->windowManager() != "openbox") GTEST_SKIP() << "parks beside openbox, not " << session->windowManager();
        onboarded();
    }
    fs::path folder() const { return home / "data" / "app.fenro.Fenro"; }
    fs::path sessionFile() const { return folder() / "shelf-session.json"; }
    // The xterms as a new start will find them: each with its process and frame.
    std::vector<fenro::ShelfSession::Live> live(const std::vector<xcb_window_t>& windows) {
        std::vector<fenro::ShelfSession::Live> out;
        for (const auto w : windows) {
            const auto pid = cardinals(w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
            const auto f = frame(w);
            if (pid.empty() || !f) continue;
            out.push_back({static_cast<std::int32_t>(pid[0]), wendrix::Rect(f->x, f->y, f->width, f->height)});
        }
        return out;
    }
    // How many of the xterms the session file names where they are now (parked or in view).
    std::size_t recognised(const std::vector<xcb_window_t>& windows) {
        const auto saved = fenro::ShelfEngine::loadSession(sessionFile());
        if (!saved || !saved->running) return 0;
        return fenro::ShelfSession::putBackMoves(live(windows), *saved).size();
    }
    // The data folder made unwritable: a plain file in its place, as a full or read-only disk
    // fails every write there; and given back.
    void block() {
        fs::rename(folder(), home / "data" / "aside");
        std::ofstream(folder()) << "x";
    }
    void unblock() {
        fs::remove(folder());
        fs::rename(home / "data" / "aside", folder());
    }
    bool sessionSays(bool running) {
        const auto saved = fenro::ShelfEngine::loadSession(sessionFile());
        return saved && saved->running == running;
    }
};

// Six xterms on the shelf, some parked, the program killed ten times over and started again with
// the shelf on each time: every new start knows each xterm's own place from the file, and the
// shelf turned off at the end brings every xterm home at its own size.
TEST_F(ShelfSessionProgram, TenKillsWithTheShelfOnLeaveEveryXtermItsOwnPlace) {
    const auto ids = screenIds();
    ASSERT_EQ(ids.size(), 1u);
    const Xterms opened = openXterms(6);
    ASSERT_FALSE(HasFailure());
    const auto& xterms = opened.windows;
    writeShelfOn(ids[0]);
    for (int round = 1; round <= 10; ++round) {
        const std::string at = "start " + std::to_string(round) + ": ";
        auto fenro = start("kill" + std::to_string(round));
        // On, some parked, and the file names all six where they are (a parked window read again
        // where openbox left it).
        const bool laidOut = XvfbSession::waitFor([&] {
            const auto parked = parkedNow(xterms);
            return fenro->logHas("shelf on") && parked && std::count(parked->begin(), parked->end(), true) >= 2 &&
                   recognised(xterms) == xterms.size();
        }, 30.0);
        ASSERT_TRUE(laidOut) << at << "the xterms:" << framesOf(*reader, xterms) << "\n" << readFile(sessionFile()) << "\n"
                             << fenro->log();
        if (round > 1) EXPECT_TRUE(fenro->logHas("windows put back after an unclean end")) << at << fenro->log();
        EXPECT_FALSE(fenro->logHas("no longer where the shelf left them")) << at << fenro->log();
        ::kill(fenro->pid(), SIGKILL);
        ASSERT_EQ(fenro->exitWithin(10.0), 128 + SIGKILL) << at;
    }
    auto fenro = start("off");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus"); }, 30.0)) << fenro->log();
    ASSERT_TRUE(fenro->logHas("shelf on")) << fenro->log();
    EXPECT_TRUE(platform::testing::runBeside(session->display(), {fenro::testing::built::control(), "shelf", "toggleShelf"})) << fenro->log();
    EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("shelf off"); }, 10.0)) << fenro->log();
    expectHome(*fenro, opened, true);
    ::kill(fenro->pid(), SIGTERM);
    EXPECT_EQ(fenro->exitWithin(20.0), 0) << fenro->log();
}

// The shelf turned off while the data folder takes no file: once it takes files again the
// session file says the shelf is off, with nothing more done. A session file left saying the
// shelf runs (the program killed before the folder came back) names windows that are home by
// then: the next start moves none of them and says so.
TEST_F(ShelfSessionProgram, ASessionThatCouldNotBeWrittenIsWrittenOnceItCanAndAStaleOneMovesNothing) {
    const auto ids = screenIds();
    ASSERT_EQ(ids.size(), 1u);
    const Xterms opened = openXterms(4);
    ASSERT_FALSE(HasFailure());
    const auto& xterms = opened.windows;
    writeShelfOn(ids[0]);
    const std::vector<std::string> toggle{fenro::testing::built::control(), "shelf", "toggleShelf"};

    for (const bool killed : {false, true}) {
        const std::string at = killed ? "killed while blocked: " : "given back: ";
        writeShelfOn(ids[0]);
        auto fenro = start(killed ? "stale" : "blocked");
        ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("automation on the session bus") && recognised(xterms) == 4; }, 30.0))
            << at << readFile(sessionFile()) << "\n" << fenro->log();
        block();
        EXPECT_TRUE(platform::testing::runBeside(session->display(), toggle)) << at << fenro->log();
        EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("shelf session not saved: "); }, 10.0)) << at << fenro->log();
        expectHome(*fenro, opened, true);
        if (killed) {
            ::kill(fenro->pid(), SIGKILL);
            ASSERT_EQ(fenro->exitWithin(10.0), 128 + SIGKILL) << at;
            unblock();
            ASSERT_TRUE(sessionSays(true)) << at << readFile(sessionFile());
            writeSettings(R"({"shelf": {"displays": []}})");
            auto again = start("after-stale");
            EXPECT_TRUE(XvfbSession::waitFor([&] { return again->logHas("shelf session: 4 of 4 windows it names are no longer where the shelf left them; left alone"); }, 20.0))
                << at << again->log();
            EXPECT_FALSE(again->logHas("windows put back after an unclean end")) << at << again->log();
            EXPECT_TRUE(XvfbSession::waitFor([&] { return sessionSays(false); }, 10.0)) << at << readFile(sessionFile());
            expectHome(*again, opened, true);
            ::kill(again->pid(), SIGTERM);
            EXPECT_EQ(again->exitWithin(20.0), 0) << at << again->log();
        } else {
            unblock();
            // Tried again on its timer (every five seconds): within ten the file says the shelf is off.
            EXPECT_TRUE(XvfbSession::waitFor([&] { return sessionSays(false); }, 10.0)) << at << readFile(sessionFile()) << "\n" << fenro->log();
            // The line follows the file's rename a moment later.
            EXPECT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("shelf session saved after a failed save"); }, 5.0)) << at << fenro->log();
            ::kill(fenro->pid(), SIGTERM);
            EXPECT_EQ(fenro->exitWithin(20.0), 0) << at << fenro->log();
        }
    }
}

} // namespace
