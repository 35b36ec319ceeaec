// The built program in Plasma's Wayland session (kwin_wayland --virtual on a private bus): it
// picks the KWin desktop, loads its script, places Wayland clients for fenroctl's commands and
// its shortcuts (KWin's global shortcuts) as KWin's own account of their frames shows, and
// unloads the script when it quits.

#include "KWinProgram.h"

#include <gtest/gtest.h>

namespace {

using namespace fenro::kwintests;
using Frame = platform::testing::KWinSession::Frame;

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
    const bool tiles = session->until(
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
// out of the task bar. Also when the script has the requests that place them late (a main thread
// busy when the script asks): KWin shows each overlay where it chooses first, and the outline's
// flash, a fifth of a second, waits for its placement instead of going before it.
class KWinOverlays : public KWinProgram {
protected:
    void overlaysSitWhereFenroPutsThem(const std::vector<std::string>& environment) {
        ASSERT_GT(session->openClient("one", 420, 260), 0);
        ASSERT_TRUE(session->waitFrame("one", 60)) << session->log();
        const Frame before = *session->waitFrame("one", 10);
        ASSERT_TRUE(watchOverlays());
        startFenro(environment);
        ASSERT_TRUE(activate("one"));

        ASSERT_TRUE(fenroctl({"move", "leftHalf"})) << fenro->log();
        const Frame left{0, 0, screenWidth / 2, screenHeight};
        ASSERT_TRUE(session->waitFrame("one", 30, left)) << text(session->waitFrame("one", 1).value_or(Frame{})) << "\n" << fenro->log();
        const Frame outline{left.x - 22, left.y - 22, left.width + 44, left.height + 44};
        EXPECT_TRUE(session->until([&] { return overlayPlaced(outline); }, 20)) << "not at " << text(outline) << ":\n" << overlaysSeen() << fenro->log();

        ASSERT_TRUE(fenroctl({"restore"})) << fenro->log();
        ASSERT_TRUE(session->waitFrame("one", 30, before)) << fenro->log();
        // The note is centred on the window, to a point.
        const bool centred = session->until(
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
};

TEST_F(KWinOverlays, TheSnapOutlineAndTheNoteSitWhereFenroPutsThem) { overlaysSitWhereFenroPutsThem({}); }

TEST_F(KWinOverlays, TheSnapOutlineAndTheNoteSitWhereFenroPutsThemWhenTheScriptHasTheirRequestsLate) {
    overlaysSitWhereFenroPutsThem({"FENRO_TEST_OWN_WINDOWS_LATE_MS=600"});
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
