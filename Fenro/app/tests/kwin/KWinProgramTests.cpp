// The built program in Plasma's Wayland session (kwin_wayland --virtual on a private bus): it
// picks the KWin desktop, loads its script, places Wayland clients for fenroctl's commands and
// its shortcuts (KWin's global shortcuts) as KWin's own account of their frames shows, and
// unloads the script when it quits.

#include "KWinSession.h"
#include "ProgramProcess.h"
#include "ProgramStalls.h"
#include "XvfbSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

namespace {

namespace fs = std::filesystem;
using platform::testing::KWinSession;
using Frame = KWinSession::Frame;

constexpr int screenWidth = 1280;
constexpr int screenHeight = 800;

bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string text(const Frame& f) {
    return std::to_string(f.x) + "," + std::to_string(f.y) + " " + std::to_string(f.width) + "x" + std::to_string(f.height);
}

class KWinProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KWinSession::installed()) GTEST_SKIP() << "kwin_wayland (package kwin-wayland) is not installed";
        std::string why;
        session = KWinSession::start(&why, screenWidth, screenHeight);
        ASSERT_TRUE(session) << why;
        home = session->folder() / "fenro";
        // Onboarded already, so the first-run guide opens no window of its own.
        fs::create_directories(home / "config" / "app.fenro.Fenro");
        std::ofstream(home / "config" / "app.fenro.Fenro" / "defaults.json") << R"({"onboarded": true})";
    }

    void TearDown() override {
        if (fenro) platform::testing::expectNoStalls(*fenro);
    }

    void startFenro() {
        std::vector<std::string> environment = session->environment();
        environment.push_back(FENRO_LSAN_ENVIRONMENT);
        fenro = std::make_unique<platform::testing::ProgramProcess>(
            platform::testing::ProgramProcess::Start{FENRO_PROGRAM, "", home, "fenro", {}, environment});
        ASSERT_TRUE(fenro->started());
        ASSERT_TRUE(waitUntil([&] { return fenro->logHas("kwin: the script runs (plasma5 interface, KWin 5.27"); }, 60))
            << fenro->log();
        ASSERT_TRUE(waitUntil([&] { return fenro->logHas("automation on the session bus"); }, 60)) << fenro->log();
    }

    bool fenroctl(std::vector<std::string> args) {
        args.insert(args.begin(), FENROCTL);
        std::vector<std::string> environment = platform::testing::environment({"DISPLAY=", "WAYLAND_DISPLAY="}, {FENRO_LSAN_ENVIRONMENT});
        environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + session->busAddress());
        return platform::testing::runToEnd(args, environment, 60);
    }

    // Makes the client titled `title` KWin's active window, as a click on it would.
    bool activate(const std::string& title) {
        return session->runScript("activate", "var l = workspace.windowList ? workspace.windowList() : workspace.clientList();\n"
                                              "for (var i = 0; i < l.length; i++) if (String(l[i].caption) === '" + title + "') {\n"
                                              "  if (workspace.windowList) workspace.activeWindow = l[i]; else workspace.activeClient = l[i]; }\n");
    }

    bool scriptLoaded() {
        const auto reply = session->call({"--dest=org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting.isScriptLoaded", "string:fenro-bridge"});
        return reply && reply->find("boolean true") != std::string::npos;
    }

    // The program's overlays as KWin has them, from a script of the test's own that stays loaded
    // and prints every overlay's frame and levels as any of them changes (KWin may well place a
    // new window where it was asked to be already).
    struct Own {
        std::string caption;
        Frame frame;
        bool above = false, allDesktops = false, skipTaskbar = false;
    };
    bool watchOverlays() {
        return session->keepScript(
            "fenro-test-overlays",
            "function line(w) { var g = w.frameGeometry;\n"
            "  print('fenro-own [' + w.caption + '] ' + g.x + ',' + g.y + ',' + g.width + ',' + g.height + ' ' + w.keepAbove + ' ' +\n"
            "        w.onAllDesktops + ' ' + w.skipTaskbar); }\n"
            "function follow(w) { if (String(w.caption).indexOf('overlay') !== 0 && String(w.resourceClass).indexOf('fenro') < 0) return;\n"
            "  line(w); var f = function () { line(w); };\n"
            "  var signals = ['frameGeometryChanged', 'keepAboveChanged', 'captionChanged', 'skipTaskbarChanged', 'desktopChanged',\n"
            "                 'desktopsChanged', 'onAllDesktopsChanged'];\n"
            "  for (var i = 0; i < signals.length; i++) if (w[signals[i]]) w[signals[i]].connect(f); }\n"
            "if (workspace.windowAdded) workspace.windowAdded.connect(follow); else workspace.clientAdded.connect(follow);\n");
    }
    std::vector<Own> overlays() {
        std::vector<Own> out;
        const std::string all = session->log();
        const std::regex line(R"(fenro-own \[(overlay[^\]]*)\] (-?\d+),(-?\d+),(\d+),(\d+) (\w+) (\w+) (\w+))");
        for (auto it = std::sregex_iterator(all.begin(), all.end(), line); it != std::sregex_iterator(); ++it) {
            const std::smatch& m = *it;
            out.push_back({m[1].str(), Frame{std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5])}, m[6] == "true",
                           m[7] == "true", m[8] == "true"});
        }
        return out;
    }
    // Whether an overlay was placed at `frame`, above the other windows, on every desktop and out
    // of the task bar.
    bool overlayPlaced(const Frame& frame) {
        for (const Own& o : overlays())
            if (o.frame == frame && o.above && o.allDesktops && o.skipTaskbar) return true;
        return false;
    }
    std::string overlaysSeen() {
        std::string seen;
        for (const Own& o : overlays())
            seen += o.caption + " " + text(o.frame) + (o.above ? " above" : "") + (o.allDesktops ? " all" : "") + (o.skipTaskbar ? " skip" : "") + "\n";
        return seen;
    }

    std::unique_ptr<KWinSession> session;
    fs::path home;
    std::unique_ptr<platform::testing::ProgramProcess> fenro;
};

TEST_F(KWinProgram, FenroctlAndKWinShortcutsPlaceClientsAsKWinReportsAndTheScriptLeavesAtQuit) {
    const std::vector<std::string> titles{"one", "two", "three", "four"};
    for (std::size_t i = 0; i < titles.size(); ++i) ASSERT_GT(session->openClient(titles[i], 300 + 40 * static_cast<int>(i), 200 + 30 * static_cast<int>(i)), 0);
    for (const auto& title : titles) ASSERT_TRUE(session->waitFrame(title, 60)) << title << "\n" << session->log();
    const auto opened = session->frames();
    ASSERT_TRUE(opened && opened->count("three"));
    startFenro();
    ASSERT_TRUE(activate("one"));

    // Tiled: four frames inside the screen, none over another, filling most of it.
    ASSERT_TRUE(fenroctl({"tile"})) << fenro->log();
    std::map<std::string, Frame> tiled;
    const bool tiles = waitUntil(
        [&] {
            const auto all = session->frames();
            if (!all) return false;
            tiled.clear();
            long area = 0;
            for (const auto& title : titles) {
                if (!all->count(title)) return false;
                const Frame f = all->at(title);
                if (f.x < 0 || f.y < 0 || f.x + f.width > screenWidth || f.y + f.height > screenHeight) return false;
                tiled[title] = f;
                area += static_cast<long>(f.width) * f.height;
            }
            for (auto a = tiled.begin(); a != tiled.end(); ++a)
                for (auto b = std::next(a); b != tiled.end(); ++b) {
                    const Frame& p = a->second;
                    const Frame& q = b->second;
                    if (p.x < q.x + q.width && q.x < p.x + p.width && p.y < q.y + q.height && q.y < p.y + p.height) return false;
                }
            return area >= static_cast<long>(screenWidth) * screenHeight * 8 / 10;
        },
        30);
    std::string seen;
    for (const auto& [title, f] : tiled) seen += title + " " + text(f) + "; ";
    ASSERT_TRUE(tiles) << seen << "\n" << fenro->log();

    // The front window to the left half of the screen.
    ASSERT_TRUE(activate("two"));
    ASSERT_TRUE(fenroctl({"move", "leftHalf"})) << fenro->log();
    const Frame left{0, 0, screenWidth / 2, screenHeight};
    const auto moved = session->waitFrame("two", 30, left);
    ASSERT_TRUE(moved) << text(session->waitFrame("two", 1).value_or(Frame{})) << "\n" << fenro->log();

    // KWin's global shortcut for the left half, pressed as KWin's shortcut registry passes a press
    // on, moves the front window; fenroctl restore puts it back where it was before Fenro first
    // placed it.
    ASSERT_TRUE(activate("three"));
    const Frame before = opened->at("three");
    const std::string leftHalf = "Fenro Meta+Ctrl+Alt+Left";
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto names = session->call({"--dest=org.kde.kglobalaccel", "/component/kwin", "org.kde.kglobalaccel.Component.shortcutNames"});
            return names && names->find("\"" + leftHalf + "\"") != std::string::npos;
        },
        30));
    ASSERT_TRUE(session->call({"--dest=org.kde.kglobalaccel", "/component/kwin", "org.kde.kglobalaccel.Component.invokeShortcut", "string:" + leftHalf}));
    ASSERT_TRUE(session->waitFrame("three", 30, left)) << text(session->waitFrame("three", 1).value_or(Frame{})) << "\n" << fenro->log();
    ASSERT_TRUE(fenroctl({"restore"})) << fenro->log();
    ASSERT_TRUE(session->waitFrame("three", 30, before)) << text(session->waitFrame("three", 1).value_or(Frame{})) << " not " << text(before)
                                                          << "\n" << fenro->log();

    // Quitting unloads the script.
    ASSERT_TRUE(scriptLoaded());
    ASSERT_TRUE(fenro->stop()) << fenro->log();
    EXPECT_FALSE(scriptLoaded());
}

// Fenro's own windows cannot place themselves in a Wayland session; the script places them. A
// move flashes the snap outline around the window's new frame and a restore shows its note
// centred on the window: KWin's account has each overlay there, kept above, on every desktop and
// out of the task bar.
TEST_F(KWinProgram, TheSnapOutlineAndTheNoteSitWhereFenroPutsThem) {
    ASSERT_GT(session->openClient("one", 420, 260), 0);
    ASSERT_TRUE(session->waitFrame("one", 60)) << session->log();
    const Frame before = *session->waitFrame("one", 10);
    ASSERT_TRUE(watchOverlays());
    startFenro();
    ASSERT_TRUE(activate("one"));

    ASSERT_TRUE(fenroctl({"move", "leftHalf"})) << fenro->log();
    const Frame left{0, 0, screenWidth / 2, screenHeight};
    ASSERT_TRUE(session->waitFrame("one", 30, left)) << text(session->waitFrame("one", 1).value_or(Frame{})) << "\n" << fenro->log();
    const Frame outline{left.x - 22, left.y - 22, left.width + 44, left.height + 44};
    EXPECT_TRUE(waitUntil([&] { return overlayPlaced(outline); }, 20)) << "not at " << text(outline) << ":\n" << overlaysSeen() << fenro->log();

    ASSERT_TRUE(fenroctl({"restore"})) << fenro->log();
    ASSERT_TRUE(session->waitFrame("one", 30, before)) << fenro->log();
    // The note is centred on the window, to a point.
    const bool centred = waitUntil(
        [&] {
            for (const Own& o : overlays()) {
                const int dx = (o.frame.x * 2 + o.frame.width) - (before.x * 2 + before.width);
                const int dy = (o.frame.y * 2 + o.frame.height) - (before.y * 2 + before.height);
                if (std::abs(dx) <= 2 && std::abs(dy) <= 2 && o.above && o.allDesktops && o.skipTaskbar)
                    return true;
            }
            return false;
        },
        20);
    EXPECT_TRUE(centred) << "no note centred on " << text(before) << ":\n" << overlaysSeen() << fenro->log();
    // The overlays' windows leave nothing behind at quit.
    EXPECT_TRUE(fenro->stop()) << fenro->log();
}

// With new windows placed as they open, a client that opens after the program lands in the
// left half as soon as KWin shows it.
TEST_F(KWinProgram, ANewClientIsPlacedAsItOpens) {
    fs::create_directories(home / "data" / "app.fenro.Fenro");
    std::ofstream(home / "data" / "app.fenro.Fenro" / "settings.json")
        << R"({"triggers": {"newWindowsOn": true, "newWindowsCommand": "leftHalf"}})";
    startFenro();
    ASSERT_GT(session->openClient("late", 420, 260), 0);
    const Frame left{0, 0, screenWidth / 2, screenHeight};
    ASSERT_TRUE(session->waitFrame("late", 30, left)) << text(session->waitFrame("late", 1).value_or(Frame{})) << "\n" << fenro->log();
}

} // namespace
