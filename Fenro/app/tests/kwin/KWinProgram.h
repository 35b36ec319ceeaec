#pragma once

// The built program in a test's Plasma Wayland session (kwin_wayland --virtual on a private
// bus): started as a user starts it, driven by fenroctl and KWin's global shortcuts, its
// overlays and its clients' frames read from KWin's own account, the session's picture kept.

#include "KWinSession.h"
#include "ProgramProcess.h"
#include "ProgramStalls.h"
#include "XvfbSession.h"
#include "BuiltPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fenro::kwintests {

namespace fs = std::filesystem;
using platform::testing::KWinSession;
using Frame = KWinSession::Frame;

inline constexpr int screenWidth = 1280;
inline constexpr int screenHeight = 800;

// Waits on the program's own account (its log), which it writes with no word to the test: a look
// each 50 ms. What KWin has is waited on with the session's `until`, which wakes as KWin prints.
inline bool waitUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

inline std::string text(const Frame& f) {
    return std::to_string(f.x) + "," + std::to_string(f.y) + " " + std::to_string(f.width) + "x" + std::to_string(f.height);
}

// The roads that keep a picture of the session (see shot): KWin draws theirs with OpenGL, which its
// screenshot service needs; the others with QPainter, for half KWin's processor time.
inline bool keepsPicture(const std::string& road) {
    static const std::set<std::string> roads{"EscapeAtTheEdgePutsTheWindowBackAndTakesThePreviewAway",
                                             "ATileClickedPlacesTheWindowInFrontAndThePanelStaysWhereItIsPlaced",
                                             "TheShelfMakesThreeClientsColumnsAndTheScriptPlacesItsIndicator",
                                             "AWorkspaceOpensTwoClientsIntoItsLayout"};
    return roads.count(road) > 0;
}

class KWinProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!KWinSession::installed()) GTEST_SKIP() << "kwin_wayland (package kwin-wayland) is not installed";
        std::string why;
        const auto* road = ::testing::UnitTest::GetInstance()->current_test_info();
        drawing = road && keepsPicture(road->name()) ? KWinSession::Drawing::openGL : KWinSession::Drawing::painter;
        session = KWinSession::start(&why, screenWidth, screenHeight, drawing, withXwayland());
        ASSERT_TRUE(session) << why;
        home = session->folder() / "fenro";
        // Onboarded already, so the first-run guide opens no window of its own.
        fs::create_directories(home / "config" / "app.fenro.Fenro");
        std::ofstream(home / "config" / "app.fenro.Fenro" / "defaults.json") << R"({"onboarded": true})";
    }

    void TearDown() override {
        if (fenro) platform::testing::expectNoStalls(*fenro);
    }
    // Whether the session runs KWin's X server for X11 programs (see KWinSession::openX11Client).
    virtual bool withXwayland() const { return false; }

    // Starts the program in the session, with `extra` in its environment (the test build's hooks).
    void startFenro(const std::vector<std::string>& extra = {}) {
        std::vector<std::string> environment = session->environment();
        environment.push_back(fenro::testing::built::leakChecks());
        environment.insert(environment.end(), extra.begin(), extra.end());
        fenro = std::make_unique<platform::testing::ProgramProcess>(
            platform::testing::ProgramProcess::Start{fenro::testing::built::program(), "", home, "fenro", {}, environment});
        ASSERT_TRUE(fenro->started());
        ASSERT_TRUE(waitUntil([&] { return fenro->logHas("kwin: the script runs ("); }, 60)) << fenro->log();
        ASSERT_TRUE(waitUntil([&] { return fenro->logHas("automation on the session bus"); }, 60)) << fenro->log();
    }

    bool fenroctl(std::vector<std::string> args) {
        args.insert(args.begin(), fenro::testing::built::control());
        std::vector<std::string> environment = platform::testing::environment({"DISPLAY=", "WAYLAND_DISPLAY="}, {fenro::testing::built::leakChecks()});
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
    // new window where it was asked to be already), and KWin's active window as it changes.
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
            "function gone(w) { if (String(w.caption).indexOf('overlay') === 0 || String(w.resourceClass).indexOf('fenro') >= 0)\n"
            "  print('fenro-gone [' + w.caption + ']'); }\n"
            "if (workspace.windowAdded) workspace.windowAdded.connect(follow); else workspace.clientAdded.connect(follow);\n"
            "if (workspace.windowRemoved) workspace.windowRemoved.connect(gone); else workspace.clientRemoved.connect(gone);\n"
            "function name(w) { var c = String(w.caption); return w.unresponsive ? c.replace(/ \\([^()]*\\)$/, '') : c; }\n"
            "function activated(w) { print('fenro-active [' + (w ? name(w) : '') + ']'); }\n"
            "if (workspace.windowActivated) workspace.windowActivated.connect(activated); else workspace.clientActivated.connect(activated);\n"
            "activated(workspace.windowList ? workspace.activeWindow : workspace.activeClient);\n");
    }
    // KWin's active window at each change since the overlays were watched, by caption (empty for
    // none), the last one KWin's active window now: the window that has the keyboard. The note
    // KWin adds to the caption of a window whose program is slow to answer (the program busy
    // on a loaded machine, which its stall report tells) is left out: the window is the same.
    std::vector<std::string> activations() {
        std::vector<std::string> out;
        const std::string all = session->log();
        const std::regex line(R"(fenro-active \[([^\]]*)\])");
        for (auto it = std::sregex_iterator(all.begin(), all.end(), line); it != std::sregex_iterator(); ++it) out.push_back((*it)[1].str());
        return out;
    }
    // Whether the program's window captioned `caption` was shown and has gone since (a Wayland
    // window hidden is a window KWin no longer has).
    bool ownWindowGone(const std::string& caption) { return session->log().find("fenro-gone [" + caption + "]") != std::string::npos; }
    std::vector<Own> overlays() { return ownWindows("overlay"); }
    // The program's windows whose captions begin with `prefix`, each as KWin had it at each change.
    std::vector<Own> ownWindows(const std::string& prefix) {
        std::vector<Own> out;
        const std::string all = session->log();
        const std::regex line("fenro-own \\[(" + prefix + R"([^\]]*)\] (-?\d+),(-?\d+),(\d+),(\d+) (\w+) (\w+) (\w+))");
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
    std::string overlaysSeen(const std::string& prefix = "overlay") {
        std::string seen;
        for (const Own& o : ownWindows(prefix))
            seen += o.caption + " " + text(o.frame) + (o.above ? " above" : "") + (o.allDesktops ? " all" : "") + (o.skipTaskbar ? " skip" : "") + "\n";
        return seen;
    }

    // Keeps a picture of the session as `road`.png among the desktop pictures of the roads, named
    // for the KWin it ran on.
    void shot(const std::string& road) {
        if (drawing != KWinSession::Drawing::openGL) {
            ADD_FAILURE() << "no picture of a session drawn with QPainter: list the road among those that keep one (keepsPicture)";
            return;
        }
        const char* override = std::getenv("FENRO_DESKTOP_SHOTS");
        const fs::path folder = override && *override ? fs::path(override) : fs::path(fenro::testing::built::desktopShots());
        std::smatch m;
        const std::string all = fenro ? fenro->log() : std::string();
        const std::string kwin = std::regex_search(all, m, std::regex(R"(KWin (\d+)\.)")) ? "kwin" + m[1].str() : "kwin";
        std::string why;
        if (session->shot(folder / (road + "@" + kwin + ".png"), &why)) return;
        // KWin offers its screenshot service only where it composites with OpenGL: without it the
        // road keeps no picture, and says so.
        if (why.find("/org/kde/KWin/ScreenShot2") != std::string::npos) {
            std::cout << "no picture of the session: this KWin offers no screenshot service (" << why << ")\n";
            return;
        }
        ADD_FAILURE() << "no picture of the session: " << why;
    }
    // The screens' identifiers as the program knows them: the outputs' names where KWin's scripts
    // name them (KWin 6), else each screen's size.
    std::vector<std::string> screenIds() {
        const std::string tag = "fenro-screens-" + std::to_string(++queries);
        session->runScript(tag, "var out = [];\n"
                                "if (workspace.screens) for (var i = 0; i < workspace.screens.length; i++) out.push(String(workspace.screens[i].name));\n"
                                "else for (var i = 0; i < workspace.numScreens; i++) { var g = workspace.clientArea(KWin.ScreenArea, i, 1);\n"
                                "  out.push(g.width + 'x' + g.height); }\n"
                                "print('" + tag + " ' + out.join(' ') + ' " + tag + "-end');\n");
        std::smatch m;
        std::string all;
        session->until([&] { return std::regex_search(all = session->log(), m, std::regex(tag + " (.*) " + tag + "-end")); }, 10);
        std::vector<std::string> ids;
        std::stringstream names(m.empty() ? std::string() : m[1].str());
        for (std::string id; names >> id;) ids.push_back(id);
        return ids;
    }
    // The program's settings file, written before it starts.
    void writeSettings(const std::string& json) {
        fs::create_directories(home / "data" / "app.fenro.Fenro");
        std::ofstream(home / "data" / "app.fenro.Fenro" / "settings.json") << json;
    }

    std::unique_ptr<KWinSession> session;
    KWinSession::Drawing drawing = KWinSession::Drawing::painter;
    int queries = 0;
    fs::path home;
    std::unique_ptr<platform::testing::ProgramProcess> fenro;
};

} // namespace fenro::kwintests
