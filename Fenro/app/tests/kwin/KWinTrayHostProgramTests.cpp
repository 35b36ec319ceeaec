// The tray icon in Plasma's Wayland session when the notification area starts after the program,
// as Plasma's panel does at a login whose autostart folder wins the race, and again after it
// restarts: the session has only a StatusNotifierItem host there, and the program's icon registers
// with it each time; a click passed on as Plasma's panel passes it opens the program's panel.

#include "KWinProgram.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

using namespace fenro::kwintests;

class KWinTrayHost : public KWinProgram {};

TEST_F(KWinTrayHost, AHostThatStartsAfterTheProgramGetsTheIconAndAgainAfterItRestarts) {
    ASSERT_TRUE(watchOverlays());
    startFenro();
    ASSERT_TRUE(waitUntil([&] { return fenro->logHas("tray icon: no StatusNotifierItem watcher"); }, 30))
        << "the program did not say that no host is there yet\n" << fenro->log();
    std::this_thread::sleep_for(std::chrono::seconds(3));

    std::string why;
    for (const char* start : {"started after the program", "started again"}) {
        const auto from = std::chrono::steady_clock::now();
        ASSERT_TRUE(session->startTrayHost(&why)) << why;
        const auto item = session->trayItem(30);
        ASSERT_TRUE(item) << "the icon never registered with the notification area " << start << "\n" << fenro->log();
        std::fprintf(stderr, "[tray] the notification area %s: the icon registered %.2f s after it started\n", start,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
        EXPECT_EQ(item->second, "/StatusNotifierItem");
        if (std::string(start) == "started after the program") session->stopTrayHost();
    }
    EXPECT_TRUE(waitUntil([&] { return fenro->logHas("tray icon: shown by the StatusNotifierItem host"); }, 30)) << fenro->log();

    // The click, at the place Plasma's tray sits, opens the program's panel.
    ASSERT_TRUE(session->clickTrayIcon(screenWidth - 40, screenHeight - 12)) << "the icon's Activate was refused\n" << fenro->log();
    EXPECT_TRUE(session->until([&] { return !ownWindows("Fenro").empty(); }, 30))
        << "no panel opened; the program's windows:\n" << overlaysSeen("") << fenro->log();
}

} // namespace
