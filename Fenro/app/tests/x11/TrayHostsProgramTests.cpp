// The tray icon on the panels of the desktops people run, beside openbox: trayer (an X11 system
// tray only), Xfce's xfce4-panel with its notification area and MATE's mate-panel with its
// notification area applet (both kinds of host each) and LXQt's lxqt-panel (StatusNotifierItem
// only). Each panel starts three seconds after the program, as an autostart folder that wins the
// race at login has it, or runs before it; it is then ended and started again under it. Each time
// the icon shows in the panel, once (a panel that speaks both kinds shows one icon), the log names
// the kind of host that shows it, and a click on it (XTest) opens the program's panel. The icon is
// found as a user sees it: the pixels of the panel that are not its background. A picture of each
// desktop, the program's panel open, goes to the gallery's desktop shots.

#include "ProgramDesktop.h"

#include "ImageReader.h"

#include <QImage>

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

// A panel with nothing but its notification area, as its own configuration (written by the test
// under the desktop's configuration folder) has it.
struct TrayHost {
    std::string name;                  // the test's and the picture's
    std::string program;               // what must be installed
    std::vector<std::string> command;  // how it starts
    std::string windowClass;           // its panel window's class
    std::map<std::string, std::string> files; // its configuration, by path under the configuration folder
    // Added to the GSettings key file the desktop reads (glib-2.0/settings/keyfile there).
    std::string settings;
    // Whether it runs a StatusNotifierItem watcher.
    bool statusNotifier = true;
};

std::string hostName(const ::testing::TestParamInfo<TrayHost>& info) { return info.param.name; }

const TrayHost trayer{"trayer", "trayer",
                      {"trayer", "--edge", "top", "--align", "left", "--widthtype", "request", "--height", "28", "--SetDockType", "true",
                       "--SetPartialStrut", "true"},
                      "trayer", {}, {}, false};

const TrayHost xfce{"xfce4panel", "xfce4-panel", {"xfce4-panel", "--disable-wm-check"}, "xfce4-panel",
                    {{"xfce4/xfconf/xfce-perchannel-xml/xfce4-panel.xml",
                      R"(<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=6;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
)"}},
                    {}};

// The notification area is an applet of its own, which the panel has the session bus start; its
// settings and the panel's in the key file.
const TrayHost mate{"matepanel", "mate-panel", {"mate-panel"}, "mate-panel",
                    {{"../services/org.mate.panel.applet.NotificationAreaAppletFactory.service",
                      "[D-BUS Service]\nName=org.mate.panel.applet.NotificationAreaAppletFactory\n"
                      "Exec=/usr/bin/env GSETTINGS_BACKEND=keyfile /usr/lib/mate-panel/notification-area-applet\n"}},
                    R"(
[org/mate/panel/general]
object-id-list=['notification-area']
toplevel-id-list=['top']

[org/mate/panel/toplevels/top]
orientation='top'
size=28
expand=true
screen=0

[org/mate/panel/objects/notification-area]
object-type='applet'
applet-iid='NotificationAreaAppletFactory::NotificationArea'
toplevel-id='top'
position=0
locked=true
)"};

const TrayHost lxqt{"lxqtpanel", "lxqt-panel", {"env", "-u", "QT_QPA_PLATFORM", "lxqt-panel"}, "lxqt-panel",
                    {{"lxqt/panel.conf", R"([General]
__userfile__=true
panels=panel1

[panel1]
plugins=statusnotifier
position=Top
desktop=0
height=28

[statusnotifier]
type=statusnotifier
)"}},
                    {}};

class TrayHostsTest : public ProgramDesktop, public ::testing::WithParamInterface<TrayHost> {
protected:
    void SetUp() override {
        if (!onPath(GetParam().program)) GTEST_SKIP() << GetParam().program << " is not installed (scripts/setup --test installs it)";
        serverOptions.width = 1280;
        serverOptions.height = 720;
        ProgramDesktop::SetUp();
    }
    void TearDown() override {
        pictures.reset();
        ProgramDesktop::TearDown();
    }
    bool startsTray() const override { return false; }
    void beforeServer() override {
        for (const auto& [path, text] : GetParam().files) write(fs::path(serverOptions.configHome) / path, text);
        if (!GetParam().settings.empty())
            std::ofstream(fs::path(serverOptions.configHome) / "glib-2.0" / "settings" / "keyfile", std::ios::app) << GetParam().settings;
    }

    pid_t startHost() { return session->spawn(GetParam().command); }
    // The services the desktop's bus starts (mate-panel's applet) draw on this server, as a
    // session manager tells the bus once the server runs.
    bool busKnowsDisplay() {
        return platform::testing::runToEnd({"dbus-update-activation-environment", "DISPLAY=" + session->display()},
                                           platform::testing::environment({"DISPLAY="}, {"DISPLAY=" + session->display()}), 30.0);
    }

    // The panel's window, while it shows.
    std::optional<xcb_window_t> panelWindow() {
        for (const auto w : reader->clients(GetParam().windowClass))
            if (viewable(w)) return w;
        auto w = reader->windowOfClass(root, GetParam().windowClass);
        if (w && viewable(*w)) return w;
        return std::nullopt;
    }

    // The icon as the panel shows it: the box around the panel's pixels that differ from its
    // background (its most common colour) by more than `farApart` in a channel, the panel's edges
    // left out; none while it shows none. (The icon is drawn in the desktop's ink where the
    // panel's colours cannot be read, as on lxqt-panel: dark on its dark panel, 31 apart there.)
    static constexpr int farApart = 20;
    std::optional<Box> iconInPanel() {
        const auto panel = panelWindow();
        if (!panel) return std::nullopt;
        const auto at = inner(*panel);
        if (!at || at->width < 16 || at->height < 16) return std::nullopt;
        const auto* image = pictures->read(root, at->x, at->y, at->width, at->height);
        if (!image) return std::nullopt;
        std::map<std::uint32_t, int> counts;
        for (int y = 0; y < at->height; ++y)
            for (int x = 0; x < at->width; ++x) ++counts[image->at(x, y) & 0xffffff];
        std::uint32_t background = 0;
        int most = 0;
        for (const auto& [colour, n] : counts)
            if (n > most) std::tie(background, most) = std::tie(colour, n);
        auto far = [background](std::uint32_t p) {
            auto channel = [](std::uint32_t v, int shift) { return int((v >> shift) & 0xff); };
            for (const int s : {0, 8, 16})
                if (std::abs(channel(p, s) - channel(background, s)) > farApart) return true;
            return false;
        };
        int left = at->width, right = -1, top = at->height, bottom = -1;
        for (int y = 3; y < at->height - 3; ++y)
            for (int x = 3; x < at->width - 3; ++x)
                if (far(image->at(x, y) & 0xffffff)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < left || right - left < 5 || bottom - top < 5) return std::nullopt;
        return Box{at->x + left, at->y + top, right - left + 1, bottom - top + 1};
    }

    // Seconds until the icon shows in the panel, within `bound`; none when it did not.
    std::optional<double> iconShowsWithin(double bound) {
        const auto from = std::chrono::steady_clock::now();
        if (!XvfbSession::waitFor([&] { return iconInPanel().has_value(); }, bound)) return std::nullopt;
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    }

    // Whether the panel comes to show the icon once, within 15 s: one icon wide, and the same in
    // two looks a quarter second apart. A panel that speaks both kinds takes the XEmbed icon in
    // first, which gives way to the program's own item once the panel's watcher has it.
    bool settlesAsOneIcon() {
        std::optional<Box> last;
        return XvfbSession::waitFor([&] {
            const auto now = iconInPanel();
            const bool one = now && last && now->width <= 40 && now->x == last->x && now->width == last->width;
            last = now;
            if (!one) std::this_thread::sleep_for(std::chrono::milliseconds(250));
            return one;
        }, 15.0);
    }
    // How often the program said a StatusNotifierItem host shows its own item.
    static int shownByHost(Fenro& program) {
        const std::string all = program.log();
        int n = 0;
        for (auto at = all.find("tray icon: shown by the StatusNotifierItem host"); at != std::string::npos;
             at = all.find("tray icon: shown by the StatusNotifierItem host", at + 1))
            ++n;
        return n;
    }

    // The program's panel while it shows: its window 320 wide.
    std::optional<Box> programPanel() {
        for (auto w : clients("fenro"))
            if (viewable(w))
                if (const auto f = inner(w); f && f->width == 320) return f;
        return std::nullopt;
    }

    void picture(const std::string& name) {
        const auto* image = pictures->read(root, 0, 0, serverOptions.width, serverOptions.height);
        if (!image) return;
        const QImage shot(reinterpret_cast<const uchar*>(image->pixels), image->width, serverOptions.height, image->width * 4,
                          QImage::Format_RGB32);
        const char* override = std::getenv("FENRO_DESKTOP_SHOTS");
        const fs::path folder = override && *override ? fs::path(override) : fs::path(fenro::testing::built::desktopShots());
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (!shot.save(QString::fromStdString((folder / (name + ".png")).string())))
            std::fprintf(stderr, "[tray] the picture of the desktop was not written to %s\n", (folder / (name + ".png")).c_str());
    }

    void road(bool hostFirst);

    std::unique_ptr<platform::testing::ImageReader> pictures;
};

// The road of both tests: the panel started `hostFirst` before the program, else three seconds
// after it, as a login's autostart race has it; then ended and started again under it; then the
// icon clicked. The picture of the desktop is taken once, on the road of the later start.
void TrayHostsTest::road(bool hostFirst) {
    pictures = std::make_unique<platform::testing::ImageReader>(x);
    onboarded();
    ASSERT_TRUE(busKnowsDisplay());
    pid_t host = 0;
    if (hostFirst) {
        host = startHost();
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
        host = startHost();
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
    session->stop(host);
    ASSERT_TRUE(XvfbSession::waitFor([&] { return !panelWindow(); }, 20.0)) << GetParam().program << " did not end";
    host = startHost();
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
    session->stop(host);
}

TEST_P(TrayHostsTest, TheIconShowsOnceInAPanelThatStartsLaterAndAgainAfterItRestartsAndItsClickOpensThePanel) { road(false); }

TEST_P(TrayHostsTest, TheIconShowsOnceInAPanelRunningBeforeItAndAgainAfterItRestartsAndItsClickOpensThePanel) {
    // The other program tests all start the program beside trayer running.
    if (!GetParam().statusNotifier) GTEST_SKIP() << "trayer running before the program is every program test's desktop";
    road(true);
}

INSTANTIATE_TEST_SUITE_P(Panels, TrayHostsTest, ::testing::Values(trayer, xfce, mate, lxqt), hostName);

} // namespace
} // namespace fenro::program
