#include "platform/qt/DesktopEdgeTiling.h"

#include "PrivateBus.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

using platform::ManagerTiling;
using platform::qt::DesktopEdgeTiling;
using platform::qt::KWinEdges;
using platform::qt::TilingSetting;
using platform::testing::PrivateBus;
namespace fs = std::filesystem;

TEST(TilingSetting, EachWindowManagerNamesItsStoreItsKeysAndItsTool) {
    using S = TilingSetting::Store;
    struct Case {
        const char* name; // as _NET_WM_NAME gives it
        S store;
        const char* shown;
        const char* where;
        const char* firstTool;
    };
    const Case cases[] = {
        // Window Manager Tweaks opens on its first tab whatever it is given: the place names the tab.
        {"Xfwm4", S::xfconf, "xfwm4", "xfconf xfwm4 /general/tile_on_move: the Accessibility tab of Window Manager Tweaks",
         "xfwm4-tweaks-settings"},
        {"Mutter", S::gsettings, "Mutter", "org.gnome.mutter edge-tiling", "gnome-tweaks"},
        {"GNOME Shell", S::gsettings, "Mutter", "org.gnome.mutter edge-tiling", "gnome-tweaks"},
        {"Mutter (Muffin)", S::gsettings, "Muffin", "org.cinnamon.muffin edge-tiling", "cinnamon-settings"},
        {"Marco", S::gsettings, "Marco", "org.mate.Marco.general allow-tiling, allow-top-tiling", "mate-window-properties"},
        {"Metacity (Marco)", S::gsettings, "Marco", "org.mate.Marco.general allow-tiling, allow-top-tiling", "mate-window-properties"},
        {"Metacity", S::gsettings, "Metacity", "org.gnome.metacity edge-tiling", "gnome-tweaks"},
        {"KWin", S::kwin, "KWin", "kwinrc [Windows] ElectricBorderTiling, ElectricBorderMaximize", "systemsettings"},
        {"Openbox", S::none, "Openbox", "", nullptr},
        {"IceWM 3.3.1 (Linux 6.1/x86_64)", S::none, "IceWM 3.3.1 (Linux 6.1/x86_64)", "", nullptr},
        {"", S::none, "", "", nullptr},
    };
    for (const Case& c : cases) {
        const TilingSetting s = TilingSetting::of(c.name);
        EXPECT_EQ(s.store, c.store) << c.name;
        EXPECT_EQ(s.shownName, c.shown) << c.name;
        EXPECT_EQ(s.where(), c.where) << c.name;
        if (c.firstTool) {
            ASSERT_FALSE(s.tools.empty()) << c.name;
            EXPECT_EQ(s.tools.front().front(), c.firstTool) << c.name;
        } else {
            EXPECT_TRUE(s.tools.empty()) << c.name;
        }
    }
    EXPECT_TRUE(TilingSetting::of("Marco").topNeedsSides);
    EXPECT_FALSE(TilingSetting::of("Metacity").topNeedsSides);
}

TEST(KWinEdges, OnlyTheWindowsGroupsKeysCountAndAnUnknownValueIsUnset) {
    struct Case {
        const char* text;
        KWinEdges edges;
    };
    const Case cases[] = {
        {"", {}},
        {"[Windows]\nElectricBorderTiling=false\nElectricBorderMaximize=true\n", {false, true}},
        {"[Windows]\r\nElectricBorderTiling = False\r\n", {false, std::nullopt}},
        {"[Desktops]\nElectricBorderTiling=false\n[Windows]\nElectricBorderMaximize=false", {std::nullopt, false}},
        {"[Windows]\nElectricBorderTiling[$i]=false\n# ElectricBorderMaximize=false\n", {false, std::nullopt}},
        {"[Windows]\nElectricBorderTiling=maybe\nElectricBorderMaximize\n", {}},
        {"[Windows][Rules]\nElectricBorderTiling=false\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KWinEdges::parse(c.text), c.edges) << c.text;
}

// Runs the event loop until `done` holds or five seconds pass.
template <class F>
bool spinTiling(F done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

struct TempFolder {
    fs::path path;
    TempFolder() {
        char tmpl[] = "/tmp/fenro-tiling-XXXXXX";
        if (::mkdtemp(tmpl)) path = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

constexpr const char* xfconfd = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd";

// xfwm4's setting through a real xfconfd on a bus of the test's own, its settings in a folder of
// the test's own: unset it counts as on (xfwm4's default), and a change made with xfconf-query
// reaches the subscribers without being asked.
TEST(DesktopEdgeTiling, XfwmsSettingIsReadFromXfconfAndFollowedAsXfconfQueryChangesIt) {
    if (::access(xfconfd, X_OK) != 0 || QStandardPaths::findExecutable(QStringLiteral("xfconf-query")).isEmpty())
        GTEST_SKIP() << "xfconf is not installed";
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    qtTestApp();
    TempFolder home;
    const fs::path services = home.path / "services";
    fs::create_directories(services);
    std::ofstream(services / "org.xfce.Xfconf.service") << "[D-BUS Service]\nName=org.xfce.Xfconf\nExec=" << xfconfd << "\n";
    std::string why;
    auto bus = PrivateBus::start(&why, PrivateBus::Activation{services, {"XDG_CONFIG_HOME=" + (home.path / "config").string()}});
    ASSERT_NE(bus, nullptr) << why;
    QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("edge-tiling-xfconf"));
    ASSERT_TRUE(connection.isConnected());
    {
        DesktopEdgeTiling tiling([] { return std::optional<std::string>("Xfwm4"); }, connection);
        int told = 0;
        const auto watch = tiling.onChanged([&told] { ++told; });
        EXPECT_EQ(tiling.current().manager, "xfwm4");
        EXPECT_EQ(tiling.current().setting, "xfconf xfwm4 /general/tile_on_move: the Accessibility tab of Window Manager Tweaks");
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(true)) << "never set: on, as xfwm4 has it";
        EXPECT_EQ(tiling.current().top, std::optional<bool>(true));

        const auto query = [&bus](const QStringList& args) {
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(bus->address));
            p.setProcessEnvironment(env);
            p.start(QStringLiteral("xfconf-query"), QStringList{QStringLiteral("-c"), QStringLiteral("xfwm4"), QStringLiteral("-p"),
                                                               QStringLiteral("/general/tile_on_move")} + args);
            p.waitForFinished(10000);
            return p.exitCode();
        };
        ASSERT_EQ(query({QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("bool"), QStringLiteral("-s"), QStringLiteral("false")}), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(false); })) << "the change is followed";
        EXPECT_EQ(tiling.current().top, std::optional<bool>(false));
        EXPECT_EQ(told, 1);
        ASSERT_EQ(query({QStringLiteral("-s"), QStringLiteral("true")}), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(true); }));
        EXPECT_EQ(told, 2);
        // A reset property is xfwm4's default again.
        ASSERT_EQ(query({QStringLiteral("-s"), QStringLiteral("false")}), 0);
        ASSERT_TRUE(spinTiling([&] { return told == 3; }));
        ASSERT_EQ(query({QStringLiteral("-r")}), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(true); })) << "removed: on again";
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("edge-tiling-xfconf"));
}

// Without xfconfd on the bus the setting cannot be read: it is nothing, not on.
TEST(DesktopEdgeTiling, AnUnreadableSettingIsNothingAndAWindowManagerWithoutOneHasNoSetting) {
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    qtTestApp();
    TempFolder home;
    fs::create_directories(home.path / "services");
    std::string why;
    auto bus = PrivateBus::start(&why, PrivateBus::Activation{home.path / "services", {}});
    ASSERT_NE(bus, nullptr) << why;
    QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("edge-tiling-none"));
    {
        std::optional<std::string> name = "Xfwm4";
        DesktopEdgeTiling tiling([&name] { return name; }, connection);
        EXPECT_EQ(tiling.current().setting, "xfconf xfwm4 /general/tile_on_move: the Accessibility tab of Window Manager Tweaks");
        EXPECT_EQ(tiling.current().sides, std::nullopt);
        int told = 0;
        const auto watch = tiling.onChanged([&told] { ++told; });
        name = "Openbox";
        tiling.managerChanged();
        EXPECT_EQ(told, 1) << "another window manager took over";
        EXPECT_EQ(tiling.current(), (ManagerTiling{"Openbox", "", std::nullopt, std::nullopt, false}));
        EXPECT_FALSE(tiling.openSettings());
        name = std::nullopt;
        tiling.managerChanged();
        EXPECT_EQ(tiling.current(), ManagerTiling{});
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("edge-tiling-none"));
}

// KWin's file: on while it is missing, each key read, and a rewrite (renamed into place, as KDE
// saves) followed.
TEST(DesktopEdgeTiling, KWinsFileIsReadAndWatched) {
    qtTestApp();
    TempFolder home;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path.string()));
    {
        DesktopEdgeTiling tiling([] { return std::optional<std::string>("KWin"); });
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(true));
        EXPECT_EQ(tiling.current().top, std::optional<bool>(true));
        std::ofstream(home.path / "kwinrc.new") << "[Windows]\nElectricBorderTiling=false\n";
        fs::rename(home.path / "kwinrc.new", home.path / "kwinrc");
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(false); }));
        EXPECT_EQ(tiling.current().top, std::optional<bool>(true));
        std::ofstream(home.path / "kwinrc", std::ios::app) << "ElectricBorderMaximize=false\n";
        EXPECT_TRUE(spinTiling([&] { return tiling.current().top == std::optional<bool>(false); })) << "a write in place is seen too";
    }
    if (before.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", before);
}

// marco's settings through GSettings' key-file store in a folder of the test's own (so `gsettings`
// in another process writes what this one reads): on by default, the top key counting only with
// the sides on, and a change made by `gsettings set` followed through the "changed" notice.
TEST(DesktopEdgeTiling, MarcosSettingIsReadThroughGSettingsAndFollowed) {
    if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()) GTEST_SKIP() << "gsettings is not installed";
    qtTestApp();
    TempFolder home;
    qputenv("GSETTINGS_BACKEND", "keyfile");
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path.string()));
    const auto set = [&home](const char* key, const char* value) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.path.string()));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("gsettings"), {QStringLiteral("set"), QStringLiteral("org.mate.Marco.general"), QString::fromLatin1(key),
                                              QString::fromLatin1(value)});
        p.waitForFinished(10000);
        return p.exitCode();
    };
    {
        DesktopEdgeTiling tiling([] { return std::optional<std::string>("Marco"); });
        if (!tiling.current().sides) GTEST_SKIP() << "marco's settings schema is not installed";
        EXPECT_EQ(tiling.current().manager, "Marco");
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(true));
        EXPECT_EQ(tiling.current().top, std::optional<bool>(true));
        ASSERT_EQ(set("allow-top-tiling", "false"), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().top == std::optional<bool>(false); }));
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(true));
        ASSERT_EQ(set("allow-top-tiling", "true"), 0);
        ASSERT_TRUE(spinTiling([&] { return tiling.current().top == std::optional<bool>(true); }));
        ASSERT_EQ(set("allow-tiling", "false"), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(false); }));
        EXPECT_EQ(tiling.current().top, std::optional<bool>(false)) << "the top tiles only with the sides on";
    }
    qunsetenv("GSETTINGS_BACKEND");
    if (before.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", before);
}

} // namespace
