#pragma once

// The panels of the desktops people run, each with nothing but its notification area (as its own
// configuration, written under the desktop's configuration folder, has it), started beside the
// window manager of a program test's desktop in place of trayer; and the panel and the program's
// icon in it as a user sees them: the panel's pixels that are not its background. Pictures of
// the desktop go to the gallery's desktop shots.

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
#include <tuple>
#include <vector>

namespace fenro::program {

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

namespace panels {

inline const TrayHost trayer{"trayer", "trayer",
                      {"trayer", "--edge", "top", "--align", "left", "--widthtype", "request", "--height", "28", "--SetDockType", "true",
                       "--SetPartialStrut", "true"},
                      "trayer", {}, {}, false};

inline const TrayHost xfce{"xfce4panel", "xfce4-panel", {"xfce4-panel", "--disable-wm-check"}, "xfce4-panel",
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
inline const TrayHost mate{"matepanel", "mate-panel", {"mate-panel"}, "mate-panel",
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

inline const TrayHost lxqt{"lxqtpanel", "lxqt-panel", {"env", "-u", "QT_QPA_PLATFORM", "lxqt-panel"}, "lxqt-panel",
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

} // namespace panels

class PanelDesktop : public ProgramDesktop {
protected:
    // The panel the running test starts.
    virtual const TrayHost& host() const = 0;

    void SetUp() override {
        if (!onPath(host().program)) GTEST_SKIP() << host().program << " is not installed (scripts/setup --test installs it)";
        ProgramDesktop::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        pictures = std::make_unique<platform::testing::ImageReader>(x);
    }
    void TearDown() override {
        pictures.reset();
        ProgramDesktop::TearDown();
    }
    bool startsTray() const override { return false; }
    void beforeServer() override {
        for (const auto& [path, text] : host().files) write(fs::path(serverOptions.configHome) / path, text);
        if (!host().settings.empty())
            std::ofstream(fs::path(serverOptions.configHome) / "glib-2.0" / "settings" / "keyfile", std::ios::app) << host().settings;
    }

    pid_t startHost() { return session->spawn(host().command); }
    // The services the desktop's bus starts (mate-panel's applet) draw on this server, as a
    // session manager tells the bus once the server runs.
    bool busKnowsDisplay() {
        return platform::testing::runToEnd({"dbus-update-activation-environment", "DISPLAY=" + session->display()},
                                           platform::testing::environment({"DISPLAY="}, {"DISPLAY=" + session->display()}), 30.0);
    }


    // The panel's window, while it shows.
    std::optional<xcb_window_t> panelWindow() {
        for (const auto w : reader->clients(host().windowClass))
            if (viewable(w)) return w;
        auto w = reader->windowOfClass(root, host().windowClass);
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
            std::fprintf(stderr, "[desktop] the picture of the desktop was not written to %s\n", (folder / (name + ".png")).c_str());
    }

    std::unique_ptr<platform::testing::ImageReader> pictures;
};

} // namespace fenro::program
