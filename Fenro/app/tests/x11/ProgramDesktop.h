#pragma once

// The built `fenro` on a private desktop (Xvfb, openbox, trayer as the tray and a session bus of
// its own, the window manager's own edge tiling off), reached as a user reaches it: its binary,
// its settings file, keys and the pointer through XTest. What a test reads comes from the X server
// (windows, frames, pixels) and the program's log.

#include "BusAnswer.h"
#include "DesktopReader.h"
#include "EdgeTilingOff.h"
#include "ProgramProcess.h"
#include "ProgramStalls.h"
#include "ShortcutsTaken.h"
#include "XTestInput.h"
#include "XvfbSession.h"

#include "../../../../Platform/qt/tests/PrivateBus.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <xcb/xcb.h>

extern char** environ;

namespace fenro::program {

namespace fs = std::filesystem;
using platform::testing::XTestInput;
using platform::testing::XvfbSession;

inline std::string readAll(const fs::path& path) { return platform::testing::readFile(path); }

// A rectangle in root coordinates.
using Box = platform::testing::Frame;

// One `fenro` process with the desktop's folders; its standard error is kept in a file, every
// message of Qt's a log line of the category "qt" marked "qt-<kind>: " there.
class Fenro : public platform::testing::ProgramProcess {
public:
    Fenro(const std::string& display, const fs::path& home, const std::string& name, const std::vector<std::string>& args = {},
          const std::vector<std::string>& environment = {})
        : ProgramProcess(Start{fenro::testing::built::program(), display, home, name, args, with(environment)}) {}
    // The stalls it logged fail the test that ran it (see ProgramStalls.h).
    ~Fenro() { platform::testing::expectNoStalls(*this); }
    Fenro(const Fenro&) = delete;
    Fenro& operator=(const Fenro&) = delete;

    // The lines in which Qt warned.
    std::vector<std::string> qtWarnings() const {
        std::vector<std::string> out;
        std::istringstream lines(log());
        for (std::string line; std::getline(lines, line);)
            if (line.find("[qt] qt-warning: ") != std::string::npos || line.find("[qt] qt-critical: ") != std::string::npos)
                out.push_back(line);
        return out;
    }

private:
    static std::vector<std::string> with(const std::vector<std::string>& environment) {
        std::vector<std::string> all{"QT_MESSAGE_PATTERN=qt-%{type}: %{message}", platform::testing::EdgeTilingOff::keyFileSettings,
                                     fenro::testing::built::leakChecks()};
        all.insert(all.end(), environment.begin(), environment.end());
        return all;
    }
};

// The private desktop of a test, and the reading of its windows. A suite whose tests share one
// (`sharesDesktop`) starts the bus, the server, the window manager and the tray at its first test
// and keeps them to its end; each of its tests still starts from the desktop as it was then: the
// programs and clients it started stopped, the folders' files put back, the pointer in the middle
// of the screen and the root's own background shown.
class ProgramDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        if (startsTray() && !onPath("trayer")) GTEST_SKIP() << "trayer is not installed (scripts/setup installs it)";
        if (!platform::testing::PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
        sharing = sharesDesktop();
        auto& kept = shared();
        if (sharing && kept && !kept->session->running()) kept.reset();
        if (sharing && kept) {
            adopt(*kept);
        } else {
            std::string why;
            bool skip = false;
            std::unique_ptr<Desktop> fresh = startDesktop(why, skip);
            if (!fresh && skip) GTEST_SKIP() << why;
            ASSERT_NE(fresh, nullptr) << why;
            adopt(*fresh);
            const bool keep = sharing && fresh->settle(startsTray());
            if (sharing && !keep) std::cerr << "[desktop] not kept for the next test: trayer did not come up\n";
            if (keep) {
                kept = std::move(fresh);
            } else {
                // The test's own, or one not to keep (its tray did not come up).
                own = std::move(fresh);
            }
        }
        x = session->connect();
        ASSERT_NE(x, nullptr);
        root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        input = std::make_unique<XTestInput>(x);
        reader = std::make_unique<platform::testing::DesktopReader>(x);
    }
    // Whether the running test shares the suite's desktop: off unless a suite says so, and a test
    // about what a desktop starts with (or one that changes what the next test would start from)
    // keeps one of its own.
    virtual bool sharesDesktop() const { return false; }
    // Whether the desktop starts trayer as its tray: a test of another tray host starts its own.
    virtual bool startsTray() const { return true; }
    static void TearDownTestSuite() { shared().reset(); }
    // The name of the running test.
    static std::string testName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // What a test writes into the desktop's folders (`home`, `serverOptions.configHome`) before
    // the server and the window manager start, once the window manager's edge tiling is off.
    virtual void beforeServer() {}
    void TearDown() override {
        reader.reset();
        input.reset();
        if (x) xcb_disconnect(x);
        x = nullptr;
        auto& kept = shared();
        if (sharing && kept && session == kept->session.get())
            if (const std::string why = kept->reset(); !why.empty()) {
                std::cerr << "[desktop] not kept for the next test: " << why << "\n";
                kept.reset();
            }
        own.reset();
    }

    static bool onPath(const std::string& program) { return platform::testing::onPath(program); }

    // ---- the program's files ----
    void onboarded() { write(home / "config" / "app.fenro.Fenro" / "defaults.json", R"({"onboarded": true})"); }
    void writeSettings(const std::string& json) { write(home / "data" / "app.fenro.Fenro" / "settings.json", json); }
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::unique_ptr<Fenro> start(const std::string& name, const std::vector<std::string>& args = {},
                                 const std::vector<std::string>& environment = {}) {
        return std::make_unique<Fenro>(session->display(), home, name, args, environment);
    }

    // ---- the server (read as every X11 program test reads it) ----
    xcb_atom_t atom(const char* name) { return reader->atom(name); }
    std::vector<std::uint32_t> cardinals(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        return reader->cardinals(w, property, type);
    }
    std::string text(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) { return reader->property(w, property, type); }
    std::string wmClass(xcb_window_t w) { return reader->wmClass(w); }
    std::string name(xcb_window_t w) { return reader->name(w); }
    std::vector<xcb_window_t> clients(const std::string& cls) { return reader->clients(cls); }
    bool viewable(xcb_window_t w) { return reader->viewable(w); }
    // The program's shown managed window named `title`.
    std::optional<xcb_window_t> ownWindow(const std::string& title) {
        for (auto w : clients("fenro"))
            if (name(w) == title && viewable(w)) return w;
        return std::nullopt;
    }
    std::optional<xcb_window_t> active() { return reader->active(); }
    // The window itself in root coordinates.
    std::optional<Box> inner(xcb_window_t w) { return reader->inner(w); }
    // The outer frame, the window manager's title bar and borders included.
    std::optional<Box> frame(xcb_window_t w) { return reader->frame(w); }
    // The screen below trayer's strut, inside the window manager's work area.
    Box usable() { return reader->usable(); }
    // The xterm just started, once it is the first xterm and the active window; nothing when
    // none came in front within `seconds`.
    std::optional<xcb_window_t> xtermInFront(double seconds = 15.0) {
        std::optional<xcb_window_t> found;
        XvfbSession::waitFor([&] {
            const auto a = active();
            if (a && !clients("xterm").empty() && clients("xterm").front() == *a) found = a;
            return found.has_value();
        }, seconds);
        return found;
    }
    // Waits until the terminal lies at the left edge of `u`, as wide as its left half within one
    // of the terminal's character cells; `f` is the frame last read.
    bool inLeftHalfWithinACell(xcb_window_t terminal, const Box& u, Box& f) {
        const auto hints = cardinals(terminal, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
        const int widthStep = hints.size() > 10 ? std::max(1, int(hints[9])) : 1;
        return XvfbSession::waitFor([&] {
            f = frame(terminal).value_or(Box{});
            return std::abs(f.x - u.x) <= 1 && u.width / 2 - f.width >= -1 && u.width / 2 - f.width < widthStep + 1;
        }, 10.0);
    }
    bool iconInTray() { return trayIcon().has_value(); }
    // The icon as a user sees it, to click: in the tray and shown (trayer takes an icon in first
    // and maps it a moment later; a click before lands on trayer's own window).
    bool iconShown() {
        const auto icon = trayIcon();
        return icon && viewable(*icon);
    }
    // The program's icon window inside trayer's.
    std::optional<xcb_window_t> trayIcon() { return reader->trayIcon("fenro"); }
    // Whether trayer made room for the program's icon within `seconds`: the icon shown inside
    // trayer's window, the strut trayer sets as wide as the icon at least, and the usable area
    // ending before that strut or beyond it, not inside it. Trayer widens and sets its strut anew
    // a moment after it takes an icon in, and the window manager's work area follows the strut a
    // moment later still (marco and metacity leave out everything right of where a strut at the
    // top begins); an area read before then is the one beside the empty tray, two pixels wide.
    bool trayMadeRoom(double seconds = 20.0) {
        return XvfbSession::waitFor([&] {
            const auto icon = trayIcon();
            auto panel = reader->client("trayer");
            if (!panel) panel = reader->windowOfClass(root, "trayer");
            if (!icon || !panel || !viewable(*icon)) return false;
            const auto at = inner(*icon), tray = inner(*panel);
            if (!at || !tray || at->x < tray->x || at->right() > tray->right()) return false;
            // Left, right, top and bottom, then each side's first and last pixel: trayer's is at the top.
            const auto strut = cardinals(*panel, atom("_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL);
            if (strut.size() < 12 || strut[2] == 0 || strut[9] < strut[8]) return false;
            const int first = static_cast<int>(strut[8]), last = static_cast<int>(strut[9]);
            const int right = usable().right();
            return last - first + 1 >= at->width && (right <= first || right > last);
        }, seconds);
    }

    // ---- keys and the pointer ----
    std::uint8_t keycode(std::uint32_t keysym) { return reader->keycode(keysym); }
    // Presses the keys (key symbols, modifiers first) together and lets them go, last first.
    void chord(const std::vector<std::uint32_t>& keysyms) {
        std::vector<std::uint8_t> codes;
        for (auto k : keysyms) codes.push_back(keycode(k));
        for (auto c : codes) input->key(c, true);
        for (auto it = codes.rbegin(); it != codes.rend(); ++it) input->key(*it, false);
    }
    static constexpr std::uint32_t control = 0xffe3, alt = 0xffe9, super = 0xffeb, left = 0xff51;
    void leftHalf() { chord({control, alt, super, left}); }
    // Whether `program` holds Control+Alt+Super+Left once its icon shows (see shortcutsTaken).
    bool keysHeld(Fenro& program) {
        if (!XvfbSession::waitFor([&] { return iconInTray(); }, 20.0)) return false;
        return x11tests::shortcutsTaken(program, *reader, 40.0);
    }
    void click(int px, int py) {
        input->moveTo(px, py);
        input->button(1, true);
        input->button(1, false);
    }
    // Moves the pointer by warping it, as `xdotool mousemove` does: no device moved, so the
    // server makes no raw motion of it.
    void warp(int px, int py) {
        xcb_warp_pointer(x, XCB_NONE, root, 0, 0, 0, 0, static_cast<std::int16_t>(px), static_cast<std::int16_t>(py));
        input->sync();
    }
    // Presses at `from`, moves to `to` in steps a hand would take (warping the pointer when told
    // to), and lets go once the program's drop preview shows, as a user does (at most ten seconds:
    // a loaded machine's program can be slow to follow the pointer). While none shows, the hand
    // goes a step back and on to `to` again every half second, as a user nudges a drag that shows
    // nothing: a program held up for the whole drag hears the press only where the pointer is by
    // then, and no motion after it (the server tells raw presses without a place).
    // `afterStep`, when given, runs after each of the 30 steps with its number (from 1);
    // `beforeRelease` once the preview has settled, the button still held.
    void drag(int fx, int fy, int tx, int ty, bool warping = false, const std::function<void(int)>& afterStep = {},
              const std::function<void()>& beforeRelease = {}) {
        auto pointTo = [&](int px, int py) {
            if (warping) warp(px, py);
            else input->moveTo(px, py);
        };
        input->moveTo(fx, fy);
        input->button(1, true);
        const int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            pointTo(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
            if (afterStep) afterStep(i);
        }
        auto back = [](int from, int to) { return from > to ? 20 : from < to ? -20 : 0; };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!XvfbSession::waitFor([&] { return !reader->overlays("fenro").empty(); }, 0.5) &&
               std::chrono::steady_clock::now() < until) {
            pointTo(tx + back(fx, tx), ty + back(fy, ty));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            pointTo(tx, ty);
        }
        // The preview's zone settles before the release.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        if (beforeRelease) beforeRelease();
        input->button(1, false);
    }
    // A pixel of the screen as the root shows it (windows over it included), 0xRRGGBB.
    std::optional<std::uint32_t> pixel(int px, int py) {
        auto* r = xcb_get_image_reply(x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root, std::int16_t(px), std::int16_t(py), 1, 1, ~0u),
                                      nullptr);
        if (!r || xcb_get_image_data_length(r) < 4) {
            std::free(r);
            return std::nullopt;
        }
        std::uint32_t v = 0;
        std::memcpy(&v, xcb_get_image_data(r), 4);
        std::free(r);
        return v & 0xffffff;
    }
    // Paints the root's background in one colour, so what shows through a window's corners is known.
    void paintRoot(std::uint32_t rgb) {
        xcb_change_window_attributes(x, root, XCB_CW_BACK_PIXEL, &rgb);
        xcb_clear_area(x, 0, root, 0, 0, 0, 0);
        xcb_flush(x);
    }

    // The server a test asks for, before SetUp.
    XvfbSession::Options serverOptions;
    // Options added to trayer's, before SetUp.
    std::vector<std::string> trayOptions;
    // The test's desktop, its own or the suite's.
    platform::testing::ProcessBus* bus = nullptr;
    XvfbSession* session = nullptr;
    fs::path home;
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
    std::unique_ptr<XTestInput> input;
    std::unique_ptr<platform::testing::DesktopReader> reader;

private:
    // A bus, a server with its window manager and trayer, and the folders they and the program
    // read; what a test leaves behind is taken away by `reset`.
    struct Desktop {
        std::unique_ptr<platform::testing::ProcessBus> bus; // outlives the desktop's processes
        std::unique_ptr<XvfbSession> session;
        fs::path home;
        XvfbSession::Options options;
        // As the desktop was when it came to rest: the bus's address, the processes the session
        // had started, the managed windows, and every file under `home` with its text.
        std::string address;
        std::vector<pid_t> started;
        std::vector<xcb_window_t> windows;
        std::map<fs::path, std::string> files;

        ~Desktop() {
            session.reset();
            std::error_code ec;
            if (!home.empty()) fs::remove_all(home, ec);
        }
        // Waits for trayer's window (when it was started) and takes the desktop's state; whether it came.
        bool settle(bool tray = true) {
            xcb_connection_t* c = session->connect();
            if (!c) return false;
            platform::testing::DesktopReader look(c);
            if (tray) tray = XvfbSession::waitFor([&] { return look.windowOfClass(look.root(), "trayer").has_value(); }, 20.0);
            windows = clientList(look);
            xcb_disconnect(c);
            if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS")) address = a;
            started = session->started();
            files = filesUnder(home);
            return tray;
        }
        // Puts the desktop back as `settle` found it; why not, when it could not (it is then not used again).
        std::string reset() {
            ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
            const std::vector<pid_t> now = session->started();
            for (auto it = now.rbegin(); it != now.rend(); ++it)
                if (std::find(started.begin(), started.end(), *it) == started.end()) session->stop(*it);
            if (!session->running()) return "the server or the window manager has gone";
            xcb_connection_t* c = session->connect();
            if (!c) return "no connection to the server";
            platform::testing::DesktopReader look(c);
            // The windows of programs the test's programs started (a workspace's xterm) go with
            // their connections.
            auto left = [&] {
                std::vector<xcb_window_t> out;
                for (auto w : clientList(look))
                    if (std::find(windows.begin(), windows.end(), w) == windows.end() && look.wmClass(w).find("trayer") == std::string::npos)
                        out.push_back(w);
                return out;
            };
            for (auto w : left()) xcb_kill_client(c, w);
            const xcb_window_t top = look.root();
            const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
            xcb_change_window_attributes(c, top, XCB_CW_BACK_PIXMAP, &none);
            xcb_clear_area(c, 0, top, 0, 0, 0, 0);
            xcb_warp_pointer(c, XCB_NONE, top, 0, 0, 0, 0, std::int16_t(options.width / 2), std::int16_t(options.height / 2));
            xcb_flush(c);
            const bool closed = XvfbSession::waitFor([&] { return left().empty() && !look.trayIcon("fenro"); }, 20.0);
            xcb_disconnect(c);
            const auto nowFiles = filesUnder(home);
            std::error_code ec;
            for (const auto& [path, text] : nowFiles)
                if (!files.contains(path)) fs::remove_all(home / path, ec);
            for (const auto& [path, text] : files)
                if (!nowFiles.contains(path) || nowFiles.at(path) != text) write(home / path, text);
            if (!closed) return "windows of the test's programs stayed open";
            return {};
        }
        static std::vector<xcb_window_t> clientList(platform::testing::DesktopReader& look) {
            return look.cardinals(look.root(), look.atom("_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
        }
        // Every file under `folder` (by its path there) with its text, and every folder (empty text).
        static std::map<fs::path, std::string> filesUnder(const fs::path& folder) {
            std::map<fs::path, std::string> out;
            std::error_code ec;
            for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
                const fs::path relative = it->path().lexically_relative(folder);
                out[relative] = it->is_regular_file(ec) ? readAll(it->path()) : std::string{};
            }
            return out;
        }
    };
    // A new desktop for this test; none, with why, when it did not start (`skip` when this
    // machine cannot start one).
    std::unique_ptr<Desktop> startDesktop(std::string& why, bool& skip) {
        auto d = std::make_unique<Desktop>();
        char tmpl[] = "/tmp/fenro-own-XXXXXX";
        if (!::mkdtemp(tmpl)) {
            why = "no temporary folder";
            return nullptr;
        }
        d->home = home = tmpl;
        // The window manager's own edge tiling is off, so a window dragged to an edge is the
        // program's to place; the desktop's bus starts the settings service xfwm4 reads.
        const auto tiling = platform::testing::EdgeTilingOff::write(home, serverOptions);
        beforeServer();
        d->bus = platform::testing::ProcessBus::start(
            &why, platform::testing::PrivateBus::Activation{tiling.services, tiling.servicesEnvironment});
        if (!d->bus) return nullptr;
        d->session = XvfbSession::start(serverOptions, &why);
        if (!d->session) {
            skip = true;
            return nullptr;
        }
        if (!startsTray()) {
            d->options = serverOptions;
            return d;
        }
        std::vector<std::string> tray{"trayer", "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "24",
                                      "--SetDockType", "true", "--SetPartialStrut", "true"};
        tray.insert(tray.end(), trayOptions.begin(), trayOptions.end());
        d->session->spawn(tray);
        d->options = serverOptions;
        return d;
    }
    void adopt(Desktop& d) {
        bus = d.bus.get();
        session = d.session.get();
        home = d.home;
        serverOptions = d.options;
    }
    static std::unique_ptr<Desktop>& shared() {
        static std::unique_ptr<Desktop> desktop;
        return desktop;
    }
    bool sharing = false;
    std::unique_ptr<Desktop> own;
};

} // namespace fenro::program
