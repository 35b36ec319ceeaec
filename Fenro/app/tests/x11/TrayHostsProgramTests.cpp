// The tray icon on the panels of the desktops people run, beside openbox: trayer (an X11 system
// tray only), Xfce's xfce4-panel with its notification area and MATE's mate-panel with its
// notification area applet (both kinds of host each) and LXQt's lxqt-panel (StatusNotifierItem
// only). Each panel starts three seconds after the program, as an autostart folder that wins the
// race at login has it, or runs before it; it is then ended and started again under it. Each time
// the icon shows in the panel, once (a panel that speaks both kinds shows one icon), the log names
// the kind of host that shows it, and a click on it (XTest) opens the program's panel. The icon is
// found as a user sees it: the pixels of the panel that are not its background. A picture of each
// desktop, the program's panel open, goes to the gallery's desktop shots.

#include "PanelHosts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fenro::program {
namespace {

std::string hostName(const ::testing::TestParamInfo<TrayHost>& info) { return info.param.name; }

class TrayHostsTest : public PanelDesktop, public ::testing::WithParamInterface<TrayHost> {
protected:
    const TrayHost& host() const override { return GetParam(); }
    void SetUp() override {
        serverOptions.width = 1280;
        serverOptions.height = 720;
        PanelDesktop::SetUp();
    }

    void road(bool hostFirst);
};

// The road of both tests: the panel started `hostFirst` before the program, else three seconds
// after it, as a login's autostart race has it; then ended and started again under it; then the
// icon clicked. The picture of the desktop is taken once, on the road of the later start.
void TrayHostsTest::road(bool hostFirst) {
    onboarded();
    ASSERT_TRUE(busKnowsDisplay());
    pid_t hostProcess = 0;
    if (hostFirst) {
        hostProcess = startHost();
        ASSERT_TRUE(XvfbSession::waitFor([&] { return panelWindow().has_value(); }, 30.0)) << GetParam().program << " did not come up";
        if (GetParam().statusNotifier)
            ASSERT_TRUE(platform::testing::runToEnd({"gdbus", "wait", "--session", "--timeout", "30", "org.kde.StatusNotifierWatcher"},
                                                    platform::testing::environment({}, {}), 40.0))
                << GetParam().program << " runs no StatusNotifierItem watcher";
    }
    auto fenro = start("fenro");
    ASSERT_TRUE(XvfbSession::waitFor([&] { return fenro->logHas("tray icon: "); }, 30.0)) << fenro->log();
    const std::string when = hostFirst ? "running before the program" : "started after the program";
    if (!hostFirst) {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        hostProcess = startHost();
    }
    const auto first = iconShowsWithin(30.0);
    if (!first) picture("tray-" + GetParam().name + "-no-icon");
    ASSERT_TRUE(first) << "the icon never showed in " << GetParam().program << " " << when << "\n" << fenro->log();
    std::fprintf(stderr, "[tray] %s %s: the icon showed %.2f s after %s\n", GetParam().program.c_str(), when.c_str(), *first,
                 hostFirst ? "the program's start" : "the panel's");
    // The log says which kind of host shows it: Qt's own item where a watcher was there at the
    // start, else the program's own item once the watcher came; XEmbed where there is none.
    const bool qtItem = hostFirst && GetParam().statusNotifier;
    EXPECT_TRUE(fenro->logHas(qtItem ? "tray icon: Qt's own StatusNotifierItem" : "tray icon: in an X11 system tray (XEmbed)")) << fenro->log();
    const bool ownItem = !qtItem && GetParam().statusNotifier;
    if (ownItem) EXPECT_TRUE(XvfbSession::waitFor([&] { return shownByHost(*fenro) >= 1; }, 10.0)) << fenro->log();
    // Once: the panel's pixels around it come to be one icon wide, not two side by side.
    EXPECT_TRUE(settlesAsOneIcon()) << "the panel did not come to show one icon\n" << fenro->log();

    // The panel ends and starts again under the program.
    session->stop(hostProcess);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !panelWindow(); }, 20.0)) << GetParam().program << " did not end";
    hostProcess = startHost();
    const auto again = iconShowsWithin(30.0);
    ASSERT_TRUE(again) << "the icon never showed in " << GetParam().program << " started again\n" << fenro->log();
    std::fprintf(stderr, "[tray] %s started again: the icon showed %.2f s after it started\n", GetParam().program.c_str(), *again);
    if (ownItem) EXPECT_TRUE(XvfbSession::waitFor([&] { return shownByHost(*fenro) >= 2; }, 10.0)) << fenro->log();
    EXPECT_TRUE(settlesAsOneIcon()) << "the panel did not come to show one icon after its restart\n" << fenro->log();
    // A click on it opens the program's panel.
    std::optional<Box> panel;
    ASSERT_TRUE(XvfbSession::waitFor([&] {
        const auto at = iconInPanel();
        if (!at) return false;
        click(at->x + at->width / 2, at->y + at->height / 2);
        return XvfbSession::waitFor([&] { return (panel = programPanel()).has_value(); }, 3.0);
    }, 30.0)) << "a click on the icon opened no panel\n" << fenro->log();
    // The picture once the panel has come in (it fades in over the desktop's black): its middle
    // drawn and the same over two looks.
    std::uint32_t last = 0;
    XvfbSession::waitFor([&] {
        const std::uint32_t now = pixel(panel->x + panel->width / 2, panel->y + panel->height / 2).value_or(0);
        const bool still = now != 0 && now == last;
        last = now;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return still;
    }, 5.0);
    if (!hostFirst) picture("tray-" + GetParam().name);
    session->stop(hostProcess);
}

TEST_P(TrayHostsTest, TheIconShowsOnceInAPanelThatStartsLaterAndAgainAfterItRestartsAndItsClickOpensThePanel) { road(false); }

TEST_P(TrayHostsTest, TheIconShowsOnceInAPanelRunningBeforeItAndAgainAfterItRestartsAndItsClickOpensThePanel) {
    // The other program tests all start the program beside trayer running.
    if (!GetParam().statusNotifier) GTEST_SKIP() << "trayer running before the program is every program test's desktop";
    road(true);
}

INSTANTIATE_TEST_SUITE_P(Panels, TrayHostsTest, ::testing::Values(panels::trayer, panels::xfce, panels::mate, panels::lxqt), hostName);

} // namespace
} // namespace fenro::program
