/*
 * Checks how the edge tiling and the workspace flip of several window managers are read and
 * followed. Table tests feed texts and values straight to the parsers; the DesktopEdgeTiling tests
 * run the whole object against an xfconf service, GSettings or files in temporary folders. Such a
 * test gives the object a function naming the window manager, changes the store from outside, and
 * spins the Qt event loop until current() or flip() shows it, while onChanged counts the notices.
 * An empty optional means the value could not be read, which differs from a setting never made,
 * which counts as the window manager's default. Buses, folders and environment variables belong to
 * one test and are put away in its destructors; the GSettings store is shared and reset by hand.
 */
#include "platform/qt/DesktopEdgeTiling.h"

#include "GSettingsHome.h"
#include "PrivateBus.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using platform::ManagerFlip;
using platform::ManagerTiling;
using platform::qt::DesktopEdgeTiling;
using platform::qt::KWinEdges;
using platform::qt::OpenboxRc;
using platform::qt::TilingSetting;
using platform::testing::GSettingsHome;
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
    // The more particular name has to win: "Mutter (Muffin)" is Muffin although it begins with
    // Mutter, and "Metacity (Marco)" is Marco. A name that matches nothing is shown whole, version
    // and all, with no store and no tool.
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
        // A null firstTool stands for a window manager without a settings tool, whose list has to
        // be empty.
        if (c.firstTool) {
            ASSERT_FALSE(s.tools.empty()) << c.name;
            // Each tool is a list of words, the program first; the first tool in the list is the
            // one compared.
            EXPECT_EQ(s.tools.front().front(), c.firstTool) << c.name;
        } else {
            EXPECT_TRUE(s.tools.empty()) << c.name;
        }
    }
    // Marco has separate keys for the sides and the top, and its top key counts only while the
    // sides are on; Metacity has one key for both.
    EXPECT_TRUE(TilingSetting::of("Marco").topNeedsSides);
    EXPECT_FALSE(TilingSetting::of("Metacity").topNeedsSides);
}

TEST(KWinEdges, OnlyTheWindowsGroupsKeysCountAndAnUnknownValueIsUnset) {
    struct Case {
        const char* text;
        KWinEdges edges;
    };
    // Each pair is sides, then top. The cases cover Windows line ends, blanks around the equals
    // sign, capitals, a key with KDE's [$i] mark, a commented line and a key without a value.
    // "[Windows][Rules]" is a group of its own, so its key does not count for [Windows].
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
    // The condition is asked again after the loop, so the result is right even if the last round
    // of events met it as the time ran out.
    return done();
}

// A fresh folder under /tmp, removed with all it holds when the object goes. Declare it before
// whatever uses the folder, since locals are destroyed in reverse order.
struct TempFolder {
    fs::path path;
    TempFolder() {
        char tmpl[] = "/tmp/fenro-tiling-XXXXXX";
        // mkdtemp writes the chosen name over the X's in the array, which is why the template is a
        // local array and not a literal.
        if (::mkdtemp(tmpl)) path = tmpl;
    }
    ~TempFolder() {
        // The error code version is used so that a failed removal cannot throw out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A fixed place, as xfconfd is not on the PATH; where it lies elsewhere the test that needs the
// real one is skipped.
constexpr const char* xfconfd = "/usr/lib/x86_64-linux-gnu/xfce4/xfconf/xfconfd";

// xfwm4's setting through a real xfconfd on a bus of the test's own, its settings in a folder of
// the test's own: unset it counts as on (xfwm4's default), and a change made with xfconf-query
// reaches the subscribers without being asked.
TEST(DesktopEdgeTiling, XfwmsSettingIsReadFromXfconfAndFollowedAsXfconfQueryChangesIt) {
    if (::access(xfconfd, X_OK) != 0 || QStandardPaths::findExecutable(QStringLiteral("xfconf-query")).isEmpty())
        GTEST_SKIP() << "xfconf is not installed";
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    qtTestApp();
    // Declared before the bus, so the folder goes after it.
    TempFolder home;
    const fs::path services = home.path / "services";
    fs::create_directories(services);
    // The first message to org.xfce.Xfconf makes the bus start xfconfd from this entry. The stream
    // is a temporary, closed at the end of the statement, so the file is complete before the bus
    // starts.
    std::ofstream(services / "org.xfce.Xfconf.service") << "[D-BUS Service]\nName=org.xfce.Xfconf\nExec=" << xfconfd << "\n";
    std::string why;
    // The bus hands its environment to the services it starts, so xfconfd keeps its settings in
    // the temporary folder and not in the user's.
    auto bus = PrivateBus::start(&why, PrivateBus::Activation{services, {"XDG_CONFIG_HOME=" + (home.path / "config").string()}});
    ASSERT_NE(bus, nullptr) << why;
    QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("edge-tiling-xfconf"));
    ASSERT_TRUE(connection.isConnected());
    {
        // The inner block destroys the object before its connection is closed by name below.
        DesktopEdgeTiling tiling([] { return std::optional<std::string>("Xfwm4"); }, connection);
        // xfconfd is asked without waiting: its answers arrive as the loop runs.
        ASSERT_TRUE(spinTiling([&] { return !tiling.reading(); }));
        // Counting begins after the first reading is over, so the answers to that reading are not
        // among the notices.
        int told = 0;
        const auto watch = tiling.onChanged([&told] { ++told; });
        EXPECT_EQ(tiling.current().manager, "xfwm4");
        EXPECT_EQ(tiling.current().setting, "xfconf xfwm4 /general/tile_on_move: the Accessibility tab of Window Manager Tweaks");
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(true)) << "never set: on, as xfwm4 has it";
        // xfwm4 has one property for both, so sides and top move together throughout this test.
        EXPECT_EQ(tiling.current().top, std::optional<bool>(true));

        // Runs xfconf-query as a process of its own, pointed at the private bus through its
        // environment, and returns its exit code. It blocks the event loop meanwhile, so the
        // change is seen only once spinTiling runs.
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
        // The property does not exist yet, so -n creates it and -t gives its type; the later calls
        // find it there and need only -s.
        ASSERT_EQ(query({QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("bool"), QStringLiteral("-s"), QStringLiteral("false")}), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(false); })) << "the change is followed";
        EXPECT_EQ(tiling.current().top, std::optional<bool>(false));
        // Sides and top both changed, yet one property change makes one notice.
        EXPECT_EQ(told, 1);
        ASSERT_EQ(query({QStringLiteral("-s"), QStringLiteral("true")}), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(true); }));
        EXPECT_EQ(told, 2);
        // A reset property is xfwm4's default again.
        ASSERT_EQ(query({QStringLiteral("-s"), QStringLiteral("false")}), 0);
        // The false has to be seen before the reset; otherwise the true expected below could be
        // the one left from the earlier step.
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
    // The services folder is empty, so the bus has nothing it could start for xfconf's name.
    auto bus = PrivateBus::start(&why, PrivateBus::Activation{home.path / "services", {}});
    ASSERT_NE(bus, nullptr) << why;
    QDBusConnection connection = QDBusConnection::connectToBus(QString::fromStdString(bus->address), QStringLiteral("edge-tiling-none"));
    {
        std::optional<std::string> name = "Xfwm4";
        // The name is captured by reference: the test changes it and then calls managerChanged,
        // which makes the object ask for it again.
        DesktopEdgeTiling tiling([&name] { return name; }, connection);
        EXPECT_EQ(tiling.current().setting, "xfconf xfwm4 /general/tile_on_move: the Accessibility tab of Window Manager Tweaks");
        // Checked without spinning the loop; the place of the setting is known from the name
        // alone, its value is not.
        EXPECT_EQ(tiling.current().sides, std::nullopt);
        int told = 0;
        const auto watch = tiling.onChanged([&told] { ++told; });
        name = "Openbox";
        tiling.managerChanged();
        // The count is checked straight after the call, so the notice has to be given within
        // managerChanged itself and not later from the event loop.
        EXPECT_EQ(told, 1) << "another window manager took over";
        // Openbox has no tiling setting: its name is shown, the place is empty and both values are
        // nothing. With no tool either, openSettings has nothing to open and returns false.
        EXPECT_EQ(tiling.current(), (ManagerTiling{"Openbox", "", std::nullopt, std::nullopt, false}));
        EXPECT_FALSE(tiling.openSettings());
        name = std::nullopt;
        tiling.managerChanged();
        // No window manager at all is the same as a default-made value, without even a name.
        EXPECT_EQ(tiling.current(), ManagerTiling{});
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("edge-tiling-none"));
}

// KWin's file: on while it is missing, each key read, and a rewrite (renamed into place, as KDE
// saves) followed.
TEST(DesktopEdgeTiling, KWinsFileIsReadAndWatched) {
    qtTestApp();
    TempFolder home;
    // A null byte array means the variable was not set, an empty one that it was set to nothing;
    // the end of the test relies on the difference.
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    // Set before the object is made, as the object reads the file while it is constructed.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path.string()));
    {
        DesktopEdgeTiling tiling([] { return std::optional<std::string>("KWin"); });
        // No loop has run yet, so a file store has its values at once, unlike xfconf. A missing
        // file counts as on for both.
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(true));
        EXPECT_EQ(tiling.current().top, std::optional<bool>(true));
        std::ofstream(home.path / "kwinrc.new") << "[Windows]\nElectricBorderTiling=false\n";
        // The file was not there when the watch began, so its first appearance has to be noticed
        // too.
        fs::rename(home.path / "kwinrc.new", home.path / "kwinrc");
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(false); }));
        // The new file says nothing about the top, which keeps its default.
        EXPECT_EQ(tiling.current().top, std::optional<bool>(true));
        // Appended under the [Windows] heading written before, so the key falls in the right group
        // and both values are now false.
        std::ofstream(home.path / "kwinrc", std::ios::app) << "ElectricBorderMaximize=false\n";
        EXPECT_TRUE(spinTiling([&] { return tiling.current().top == std::optional<bool>(false); })) << "a write in place is seen too";
    }
    if (before.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", before);
}

// marco's settings through GSettings' key-file store in a folder of the tests' own (so `gsettings`
// in another process writes what this one reads): on by default, the top key counting only with
// the sides on, and a change made by `gsettings set` followed through the "changed" notice.
TEST(DesktopEdgeTiling, MarcosSettingIsReadThroughGSettingsAndFollowed) {
    if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()) GTEST_SKIP() << "gsettings is not installed";
    qtTestApp();
    // The key-file store is shared by the tests of the process, which is why both keys are reset
    // at the end.
    const GSettingsHome& home = GSettingsHome::shared();
    const auto set = [&home](const char* key, const char* value) { return home.set("org.mate.Marco.general", key, value); };
    {
        DesktopEdgeTiling tiling([] { return std::optional<std::string>("Marco"); });
        // Before any change the sides read as on; nothing at all is taken to mean that the schema
        // is missing.
        if (!tiling.current().sides) GTEST_SKIP() << "marco's settings schema is not installed";
        EXPECT_EQ(tiling.current().manager, "Marco");
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(true));
        EXPECT_EQ(tiling.current().top, std::optional<bool>(true));
        ASSERT_EQ(set("allow-top-tiling", "false"), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().top == std::optional<bool>(false); }));
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(true));
        ASSERT_EQ(set("allow-top-tiling", "true"), 0);
        // The top key is on again before the sides are turned off, so a false top afterwards can
        // come only from the sides.
        ASSERT_TRUE(spinTiling([&] { return tiling.current().top == std::optional<bool>(true); }));
        ASSERT_EQ(set("allow-tiling", "false"), 0);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(false); }));
        EXPECT_EQ(tiling.current().top, std::optional<bool>(false)) << "the top tiles only with the sides on";
    }
    // Puts the shared store back to the schema's defaults for whichever test reads it next.
    home.reset("org.mate.Marco.general", "allow-tiling");
    home.reset("org.mate.Marco.general", "allow-top-tiling");
}

TEST(OpenboxRc, TheFlipIsTheMouseSectionsTimeReadAsOpenboxReadsIt) {
    struct Case {
        const char* text;
        bool valid;
        // The number as written, or nothing if it was not given. flips is what it means: 0 is off,
        // other numbers are on, not given is on by the default, and a file that is not valid has
        // no answer.
        std::optional<long long> time;
        std::optional<bool> flips;
    };
    const Case cases[] = {
        // Debian's own file, namespace and all.
        {R"(<?xml version="1.0"?><openbox_config xmlns="http://openbox.org/3.4/rc"><mouse><dragThreshold>1</dragThreshold>
           <screenEdgeWarpTime>400</screenEdgeWarpTime><screenEdgeWarpMouse>false</screenEdgeWarpMouse></mouse></openbox_config>)",
         true, 400, true},
        {"<openbox_config><mouse><screenEdgeWarpTime>0</screenEdgeWarpTime></mouse></openbox_config>", true, 0, false},
        {"<openbox_config><mouse><screenEdgeWarpTime> 0 </screenEdgeWarpTime></mouse></openbox_config>", true, 0, false},
        // Not given: openbox's own default, a flip after 400 ms.
        {"<openbox_config><mouse><dragThreshold>8</dragThreshold></mouse></openbox_config>", true, std::nullopt, true},
        {"<openbox_config/>", true, std::nullopt, true},
        // Read as atoi reads: digits up to the first other character, none is 0.
        {"<openbox_config><mouse><screenEdgeWarpTime>25ms</screenEdgeWarpTime></mouse></openbox_config>", true, 25, true},
        {"<openbox_config><mouse><screenEdgeWarpTime>off</screenEdgeWarpTime></mouse></openbox_config>", true, 0, false},
        {"<openbox_config><mouse><screenEdgeWarpTime>-1</screenEdgeWarpTime></mouse></openbox_config>", true, -1, true},
        // Only under <mouse> at the top, the first in a section, the last section winning.
        {"<openbox_config><screenEdgeWarpTime>0</screenEdgeWarpTime><mouse/></openbox_config>", true, std::nullopt, true},
        {"<openbox_config><keyboard><mouse><screenEdgeWarpTime>0</screenEdgeWarpTime></mouse></keyboard></openbox_config>", true,
         std::nullopt, true},
        {"<openbox_config><mouse><screenEdgeWarpTime>0</screenEdgeWarpTime><screenEdgeWarpTime>400</screenEdgeWarpTime></mouse>"
         "</openbox_config>",
         true, 0, false},
        {"<openbox_config><mouse><screenEdgeWarpTime>400</screenEdgeWarpTime></mouse><mouse><screenEdgeWarpTime>0</screenEdgeWarpTime>"
         "</mouse></openbox_config>",
         true, 0, false},
        // Not an openbox configuration, or not well formed: openbox passes over it.
        {"<labwc_config><mouse><screenEdgeWarpTime>0</screenEdgeWarpTime></mouse></labwc_config>", false, std::nullopt, std::nullopt},
        {"<openbox_config><mouse><screenEdgeWarpTime>0</mouse></openbox_config>", false, std::nullopt, std::nullopt},
        {"", false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const OpenboxRc rc = OpenboxRc::parse(c.text);
        // Validity is compared separately: a file without the time and one that does not parse
        // both leave the time empty, but only the first still flips.
        EXPECT_EQ(rc.valid, c.valid) << c.text;
        EXPECT_EQ(rc.screenEdgeWarpTime, c.time) << c.text;
        EXPECT_EQ(rc.flips(), c.flips) << c.text;
    }
}

TEST(FluxboxInit, WorkspaceWarpingIsTheLastLineNamingItAndOnlyTrueIsOn) {
    struct Case {
        const char* text;
        std::optional<bool> warping;
    };
    // The key is compared without regard to case and has to be followed by a colon, so
    // "workspacewarpingHorizontal" does not match, nor does a line with only a blank after the
    // name. With true on one line and false on a later one, the result is false.
    const Case cases[] = {
        {"", std::nullopt},
        {"session.screen0.workspacewarping: false\n", false},
        {"session.screen0.workspacewarping:\ttrue\n", true},
        {"session.screen0.workspacewarping:   True  \r\n", true},
        // fluxbox takes anything but "true" as off.
        {"session.screen0.workspacewarping: yes\n", false},
        {"session.screen0.workspacewarping: true\nsession.screen0.workspacewarping: false\n", false},
        {"Session.Screen0.WorkspaceWarping: false\n", false},
        // Another screen, another setting, a comment.
        {"session.screen1.workspacewarping: false\n", std::nullopt},
        {"session.screen0.workspacewarpingHorizontal: false\nsession.screen0.edgeSnapThreshold: 10\n", std::nullopt},
        {"! session.screen0.workspacewarping: false\n", std::nullopt},
        {"session.screen0.workspacewarping false\n", std::nullopt},
        {"session.configVersion: 13\nsession.screen0.toolbar.tools: workspacename, iconbar, clock\n"
         "session.screen0.workspacewarping: false\n",
         false},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::qt::fluxboxWorkspaceWarping(c.text), c.warping) << c.text;
}

// The init file a running fluxbox reads, from its process's command line, environment and
// working folder as /proc holds them (each entry NUL-ended).
TEST(FluxboxInit, TheFileIsTheLastRcNamedElseTheOneInItsHome) {
    using namespace std::string_view_literals;
    // The four inputs are the raw text of the process's files, so the expected path depends on
    // them and not on the environment of the test itself.
    struct Case {
        const char* what;
        std::string_view cmdline;
        std::string_view environment;
        std::string_view cwd;
        std::optional<std::string> file;
    };
    // The sv suffix keeps the length of the literal; made from a plain C string, the view would
    // end at the first NUL and lose HOME.
    const auto home = "PATH=/usr/bin\0HOME=/home/ann\0"sv;
    // Options that take a word use it up, whatever it looks like. In fluxbox, --log, -rc, /x/init
    // the word "-rc" is the log's file, so no rc file is named and the one in HOME is used. A path
    // without a leading slash is joined to the working folder, so conf/init in /home/ann gives
    // /home/ann/conf/init; without that folder there is no answer.
    const Case cases[] = {
        {"no -rc: its HOME's", "fluxbox\0"sv, home, "/", "/home/ann/.fluxbox/init"},
        {"its HOME, not this process's", "/usr/bin/fluxbox\0"sv, "HOME=/tmp/desk/home\0"sv, "/", "/tmp/desk/home/.fluxbox/init"},
        {"-rc", "fluxbox\0-rc\0/etc/fb/init\0"sv, home, "/", "/etc/fb/init"},
        {"--rc", "fluxbox\0--rc\0/etc/fb/init\0"sv, home, "/", "/etc/fb/init"},
        {"the last -rc wins", "fluxbox\0-rc\0/a/init\0-log\0/tmp/fb.log\0-rc\0/b/init\0"sv, home, "/", "/b/init"},
        {"a relative -rc from its working folder", "fluxbox\0-rc\0conf/init\0"sv, home, "/home/ann", "/home/ann/conf/init"},
        {"the folder with its slash", "fluxbox\0-rc\0init\0"sv, home, "/", "/init"},
        {"no \"~\" expanded", "fluxbox\0-rc\0~/init\0"sv, home, "/srv", "/srv/~/init"},
        {"a relative -rc and no folder", "fluxbox\0-rc\0conf/init\0"sv, home, "", std::nullopt},
        {"an empty -rc: the default", "fluxbox\0-rc\0\0"sv, home, "/", "/home/ann/.fluxbox/init"},
        {"-display's word is the display's", "fluxbox\0-display\0-rc\0"sv, home, "/", "/home/ann/.fluxbox/init"},
        {"-log's word is the log's", "fluxbox\0--log\0-rc\0/x/init\0"sv, home, "/", "/home/ann/.fluxbox/init"},
        {"-display's value, then -rc", "fluxbox\0--display\0:1\0-rc\0/x/init\0"sv, home, "/", "/x/init"},
        {"the last entry without its NUL", "fluxbox\0-rc\0/x/init"sv, home, "/", "/x/init"},
        {"the first HOME, as getenv finds it", "fluxbox\0"sv, "XHOME=/x\0HOME=/first\0HOME=/second\0"sv, "/", "/first/.fluxbox/init"},
        {"no HOME", "fluxbox\0"sv, "PATH=/usr/bin\0"sv, "/", std::nullopt},
        {"an environment not readable", "fluxbox\0"sv, ""sv, "/", std::nullopt},
        {"an -rc needs no environment", "fluxbox\0-rc\0/x/init\0"sv, ""sv, "", "/x/init"},
        {"another program", "openbox\0--config-file\0/x/rc.xml\0"sv, home, "/", std::nullopt},
        {"no command line (a process ending)", ""sv, home, "/", std::nullopt},
        {"fluxbox in a folder's name only", "/opt/fluxbox/bin/wm\0-rc\0/x/init\0"sv, home, "/", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::qt::fluxboxInitFile(c.cmdline, c.environment, c.cwd), c.file) << c.what;
}

TEST(XfconfValue, ABooleanOrItsTextIsReadAndAnythingElseIsNothing) {
    struct Case {
        QVariant value;
        std::optional<bool> read;
    };
    // A value may come plain or wrapped in a D-Bus variant, and text is read without its blanks
    // and without regard to case. Numbers are not taken as booleans: 0 is nothing, not false.
    const Case cases[] = {
        {QVariant(true), true},
        {QVariant(false), false},
        {QVariant::fromValue(QDBusVariant(QVariant(false))), false},
        {QVariant::fromValue(QDBusVariant(QVariant(true))), true},
        {QVariant(QStringLiteral("false")), false},
        {QVariant(QStringLiteral(" TRUE ")), true},
        {QVariant(QStringLiteral("yes")), std::nullopt},
        {QVariant(0), std::nullopt},
        {QVariant(), std::nullopt},
        {QVariant::fromValue(QDBusVariant(QVariant(1u))), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::qt::xfconfBoolean(c.value), c.read) << c.value.typeName();
}

// xfconfd as a test's own object on a private bus: GetProperty answers from `values` (a property
// not there: PropertyNotFound), or, while `hold` is set, only once `release` is called; `change`
// and `remove` send its two signals.
class FakeXfconf : public QDBusVirtualObject {
public:
    // Takes the service's connection, since replies held back and signals are sent later, outside
    // handleMessage.
    explicit FakeXfconf(QDBusConnection connection) : connection_(std::move(connection)) {}

    QString introspect(const QString&) const override {
        return QStringLiteral(R"(<interface name="org.xfce.Xfconf">
  <method name="GetProperty"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
  <signal name="PropertyChanged"><arg type="s"/><arg type="s"/><arg type="v"/></signal>
  <signal name="PropertyRemoved"><arg type="s"/><arg type="s"/></signal>
</interface>)");
    }
    // Called on the bus's own thread.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        // Returning false leaves the message to Qt, which answers it with an error.
        if (message.interface() != QLatin1String("org.xfce.Xfconf") || message.member() != QLatin1String("GetProperty")) return false;
        std::lock_guard lock(mutex_);
        // Counted on arrival, held or not, so asked() tells how many requests came and not how
        // many were answered.
        ++asked_;
        // The message itself is kept, as the later reply has to be made from it to reach the right
        // caller.
        if (hold_) held_.push_back(message);
        else answer(message);
        return true;
    }

    void set(const QString& property, const QVariant& value) {
        std::lock_guard lock(mutex_);
        values_[property] = value;
    }
    // Requests that come from now on are kept; those already answered are not affected.
    void hold() {
        std::lock_guard lock(mutex_);
        hold_ = true;
    }
    void release() {
        // Clearing the flag and answering happen under one lock: a request arriving meanwhile
        // waits for it and is then answered directly, so none is left behind in the list.
        std::lock_guard lock(mutex_);
        hold_ = false;
        for (const QDBusMessage& m : held_) answer(m);
        held_.clear();
    }
    // Lets a test wait until its requests have reached the service before it goes on.
    int held() {
        std::lock_guard lock(mutex_);
        return int(held_.size());
    }
    int asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }
    void change(const QString& channel, const QString& property, const QVariant& value) {
        // Values are kept for the xfwm4 channel alone; another channel's change is only signalled.
        // The set call takes the lock itself, so it must not be held here.
        if (channel == QLatin1String("xfwm4")) set(property, value);
        QDBusMessage signal =
            QDBusMessage::createSignal(QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"), QStringLiteral("PropertyChanged"));
        // The value is wrapped so that it travels as a variant, the type xfconf declares for the
        // third argument.
        signal << channel << property << QVariant::fromValue(QDBusVariant(value));
        connection_.send(signal);
    }
    void remove(const QString& property) {
        {
            // The value goes before the signal is sent, so a request prompted by the signal would
            // already find the property missing. The block lets go of the lock before sending.
            std::lock_guard lock(mutex_);
            values_.erase(property);
        }
        QDBusMessage signal =
            QDBusMessage::createSignal(QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"), QStringLiteral("PropertyRemoved"));
        signal << QStringLiteral("xfwm4") << property;
        connection_.send(signal);
    }

private:
    // The channel is xfwm4's, as the watch only asks for that.
    void answer(const QDBusMessage& m) {
        const QString property = m.arguments().value(1).toString();
        // The arguments are the channel, then the property. A missing property gets an error
        // reply, which is how the reader learns that it was never set.
        const auto it = values_.find(property);
        if (m.arguments().value(0).toString() != QLatin1String("xfwm4") || it == values_.end())
            connection_.send(m.createErrorReply(QStringLiteral("org.xfce.Xfconf.Error.PropertyNotFound"), QStringLiteral("no such property")));
        else
            connection_.send(m.createReply(QVariant::fromValue(QDBusVariant(it->second))));
    }

    QDBusConnection connection_;
    // Guards the four members below, which the bus's thread and the test's thread both use.
    std::mutex mutex_;
    // Keyed by property name alone, without the channel.
    std::map<QString, QVariant> values_;
    bool hold_ = false;
    // In order of arrival, which is also the order they are answered in.
    std::vector<QDBusMessage> held_;
    int asked_ = 0;
};

// A private bus with FakeXfconf on it under xfconfd's name (once `serve` is called), and a
// connection of the watch's own.
struct FakeXfconfBus {
    // An empty folder of services, so nothing but serve can bring xfconf's name onto the bus. As
    // the first member it is destroyed last, after the bus.
    TempFolder services;
    std::unique_ptr<PrivateBus> bus;
    std::unique_ptr<FakeXfconf> xfconf;
    // QDBusConnection has no default constructor, so the two begin unconnected and are assigned
    // once the bus runs.
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
    std::string why;

    FakeXfconfBus() {
        bus = PrivateBus::start(&why, PrivateBus::Activation{services.path, {}});
        // The test has to check bus before it goes on: without one, xfconf stays null and why
        // holds the reason.
        if (!bus) return;
        const QString address = QString::fromStdString(bus->address);
        // Two connections, so the service and the watch are separate peers and their messages pass
        // through the daemon.
        service = QDBusConnection::connectToBus(address, QStringLiteral("fake-xfconfd"));
        client = QDBusConnection::connectToBus(address, QStringLiteral("edge-tiling-fake"));
        xfconf = std::make_unique<FakeXfconf>(service);
    }
    bool serve() {
        // The object comes before the name: whoever asks as soon as the name appears finds the
        // object there. If the object cannot be registered, the name is not taken.
        return service.registerVirtualObject(QStringLiteral("/org/xfce/Xfconf"), xfconf.get()) &&
               service.registerService(QStringLiteral("org.xfce.Xfconf"));
    }
    ~FakeXfconfBus() {
        // The object leaves the connection before it is deleted, as messages for it are handled on
        // another thread.
        service.unregisterObject(QStringLiteral("/org/xfce/Xfconf"));
        xfconf.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("edge-tiling-fake"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-xfconfd"));
    }
};

// xfwm4's two properties asked for without waiting: the watch starts while xfconfd holds its
// answers, reads nothing until they come, follows the signals without asking again, and drops
// answers meant for a window manager that has gone.
TEST(DesktopEdgeTiling, XfconfIsAskedWithoutWaitingAndFollowedByItsSignals) {
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    qtTestApp();
    FakeXfconfBus fake;
    ASSERT_NE(fake.bus, nullptr) << fake.why;
    ASSERT_TRUE(fake.serve());
    // The other property, wrap_windows, is left unset, so one request gets a value and the other
    // PropertyNotFound.
    fake.xfconf->set(QStringLiteral("/general/tile_on_move"), false);
    // Held before the watch is made, so neither answer can come before the checks below.
    fake.xfconf->hold();
    {
        std::optional<std::string> name = "Xfwm4";
        DesktopEdgeTiling tiling([&name] { return name; }, fake.client);
        EXPECT_TRUE(tiling.reading()) << "started without waiting for xfconfd";
        EXPECT_EQ(tiling.current().sides, std::nullopt);
        EXPECT_EQ(tiling.flip().on, std::nullopt);
        // The place and the store follow from the window manager's name, so they are known while
        // the value is still missing.
        EXPECT_EQ(tiling.flip().setting, "xfconf xfwm4 /general/wrap_windows");
        EXPECT_EQ(tiling.flip().store, ManagerFlip::Store::xfconf);
        // The two are tile_on_move for the tiling and wrap_windows for the flip.
        ASSERT_TRUE(spinTiling([&] { return fake.xfconf->held() == 2; })) << "both properties asked for";
        int told = 0;
        const auto watch = tiling.onChanged([&told] { ++told; });
        fake.xfconf->release();
        ASSERT_TRUE(spinTiling([&] { return !tiling.reading(); }));
        // The two answers arrive as separate messages, so one notice or more is accepted.
        EXPECT_GE(told, 1);
        EXPECT_EQ(tiling.current().sides, std::optional<bool>(false));
        EXPECT_EQ(tiling.current().top, std::optional<bool>(false));
        EXPECT_EQ(tiling.flip().on, std::optional<bool>(true)) << "never set: on, as xfwm4 has it";

        // Changes come with the signal's value: nothing is asked again.
        const int asked = fake.xfconf->asked();
        told = 0;
        fake.xfconf->change(QStringLiteral("xfwm4"), QStringLiteral("/general/wrap_windows"), false);
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(false); }));
        EXPECT_EQ(told, 1);
        fake.xfconf->change(QStringLiteral("xfwm4"), QStringLiteral("/general/tile_on_move"), true);
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(true); }));
        // A change to one property leaves the other's value from the signal before it in place.
        EXPECT_EQ(tiling.flip().on, std::optional<bool>(false));
        // Another channel's property of the same name is not xfwm4's; a reset one is on again.
        fake.xfconf->change(QStringLiteral("xfce4-panel"), QStringLiteral("/general/wrap_windows"), true);
        // Sent after the other channel's change on the same connection, so D-Bus delivers it
        // second: once the removal shows, the other one has been handled as well.
        fake.xfconf->remove(QStringLiteral("/general/wrap_windows"));
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(true); }));
        // The three are the flip going off, the tiling going on and the flip's reset. A fourth
        // would mean the panel's property had been taken for xfwm4's.
        EXPECT_EQ(told, 3) << "the other channel's change told nothing";
        EXPECT_EQ(fake.xfconf->asked(), asked);

        // Another window manager takes over while xfconfd holds answers for xfwm4: they are
        // dropped when they come.
        fake.xfconf->hold();
        name = "Xfwm4";
        // The name is the same as before, yet managerChanged reads everything anew, which puts two
        // fresh requests on hold.
        tiling.managerChanged();
        ASSERT_TRUE(spinTiling([&] { return fake.xfconf->held() == 2; }));
        name = "Openbox";
        tiling.managerChanged();
        // The two requests are still unanswered at this point, but the object no longer waits for
        // them.
        EXPECT_FALSE(tiling.reading());
        // Set back after the takeover, which gives a notice of its own.
        told = 0;
        fake.xfconf->release();
        // Besides the late answers, a fresh signal for xfwm4 must not count either while Openbox
        // is the manager.
        fake.xfconf->change(QStringLiteral("xfwm4"), QStringLiteral("/general/tile_on_move"), false);
        // Nothing is expected to happen, so there is no condition to wait for; the loop runs for a
        // fixed time to let the messages come in.
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(told, 0);
        EXPECT_EQ(tiling.current().manager, "Openbox");
        EXPECT_EQ(tiling.flip().store, ManagerFlip::Store::openboxRc);
    }
}

// xfconfd not on the bus at the start: nothing read; once it comes onto the bus its values are
// asked for.
TEST(DesktopEdgeTiling, XfconfIsAskedAgainWhenItComesOntoTheBus) {
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    qtTestApp();
    FakeXfconfBus fake;
    ASSERT_NE(fake.bus, nullptr) << fake.why;
    // Stored before the service is on the bus, so it is there for the first request.
    fake.xfconf->set(QStringLiteral("/general/wrap_windows"), false);
    {
        DesktopEdgeTiling tiling([] { return std::optional<std::string>("Xfwm4"); }, fake.client);
        // A request that fails ends the reading too; without that the object would wait forever
        // for a service that is not there.
        ASSERT_TRUE(spinTiling([&] { return !tiling.reading(); }));
        EXPECT_EQ(tiling.flip().on, std::nullopt) << "no xfconfd: not read";
        EXPECT_EQ(tiling.current().sides, std::nullopt);
        // managerChanged is not called, so the name's arrival on the bus alone has to cause the
        // new reading.
        ASSERT_TRUE(fake.serve());
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(false); }));
        // Waited for separately, since each property has an answer of its own. The service now
        // says that this one is not set, which counts as on, where no service at all gave nothing.
        EXPECT_TRUE(spinTiling([&] { return tiling.current().sides == std::optional<bool>(true); })) << "never set: on";
    }
}

// Environment variables set for one test and put back after it.
struct Environment {
    // The names are kept as pointers, not copied, so they have to outlive the object; string
    // literals do.
    std::vector<std::pair<const char*, QByteArray>> saved;
    void set(const char* name, const std::string& value) {
        // The old value is taken before the new one replaces it.
        saved.emplace_back(name, qgetenv(name));
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~Environment() {
        // Goes backwards so that a variable set twice ends with its first value: for A, then B,
        // then C, the list holds A and B, and B is put back before A.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second.isNull()) qunsetenv(it->first);
            else qputenv(it->first, it->second);
        }
    }
};

// openbox's file found as openbox finds it (the user's, else the system's; one that does not
// parse passed over) and followed as it is written anew; fluxbox's init file likewise.
TEST(DesktopEdgeTiling, OpenboxsAndFluxboxsFilesAreReadAndFollowed) {
    qtTestApp();
    TempFolder home;
    // Declared after the folder, so the variables are restored before the folder they point to is
    // removed.
    Environment env;
    // Paths under this HOME are shown with "~", so config/openbox/rc.xml in the temporary folder
    // reads as ~/config/openbox/rc.xml.
    env.set("HOME", home.path.string());
    env.set("XDG_CONFIG_HOME", (home.path / "config").string());
    env.set("XDG_CONFIG_DIRS", (home.path / "system").string());
    fs::create_directories(home.path / "config" / "openbox");
    fs::create_directories(home.path / "system" / "openbox");
    // Writes beside the file and renames it into place, so a reader sees either the old text or
    // the whole new one.
    const auto write = [](const fs::path& file, const std::string& text) {
        std::ofstream(file.string() + ".new") << text;
        fs::rename(file.string() + ".new", file);
    };
    const auto rc = [](const char* time) {
        return std::string("<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\"><mouse><screenEdgeWarpTime>") +
               time + "</screenEdgeWarpTime></mouse></openbox_config>\n";
    };
    const fs::path user = home.path / "config" / "openbox" / "rc.xml", system = home.path / "system" / "openbox" / "rc.xml";
    std::optional<std::string> name = "Openbox";
    {
        DesktopEdgeTiling tiling([&name] { return name; });
        // With no file to read, the user's own path is the one named and the flip is on by
        // default.
        EXPECT_EQ(tiling.flip(), (ManagerFlip{ManagerFlip::Store::openboxRc, "Openbox", "screenEdgeWarpTime in ~/config/openbox/rc.xml",
                                              "~/config/openbox/rc.xml", true}))
            << "no file: openbox's own default";
        EXPECT_EQ(tiling.current(), (ManagerTiling{"Openbox", "", std::nullopt, std::nullopt, false}));
        int told = 0;
        const auto watch = tiling.onChanged([&told] { ++told; });
        write(system, rc("0"));
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(false); })) << "the system's file";
        EXPECT_EQ(tiling.flip().file, "~/system/openbox/rc.xml");
        // 250 is on while the system's file still says 0, so the change shows which file is used.
        write(user, rc("250"));
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(true); })) << "the user's file comes first";
        EXPECT_EQ(tiling.flip().setting, "screenEdgeWarpTime in ~/config/openbox/rc.xml");
        write(user, rc("0"));
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(false); })) << "written anew";
        // Unfinished on purpose: it fails to parse, and the system's file, now 400, decides again.
        // The wait below asks for the file's name as well as the value, since the flip was on
        // earlier from the user's file.
        write(user, "<openbox_config><mouse>");
        write(system, rc("400"));
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(true) && tiling.flip().file == "~/system/openbox/rc.xml"; }))
            << "a damaged file is passed over, as openbox does";
        // Emptying the file and filling it are separate steps, and a reading in between finds no
        // valid user file and falls back to the system's 400. The wait lasts until the 0 is read.
        std::ofstream(user, std::ios::trunc) << rc("0");
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(false); })) << "a write in place is seen too";
        // The five waits above each needed the flip to change; readings in between may add
        // notices, so only the least number is fixed.
        EXPECT_GE(told, 5);

        fs::create_directories(home.path / ".fluxbox");
        name = "Fluxbox";
        // The same object moves from one store to another here, so Fluxbox's file has to be
        // followed in place of Openbox's.
        tiling.managerChanged();
        EXPECT_EQ(tiling.flip(), (ManagerFlip{ManagerFlip::Store::fluxboxInit, "Fluxbox", "session.screen0.workspacewarping in ~/.fluxbox/init",
                                              "~/.fluxbox/init", true}))
            << "no init file: fluxbox's own default";
        write(home.path / ".fluxbox" / "init", "session.configVersion: 13\nsession.screen0.workspacewarping: false\n");
        // Off is tested before on, because on is also what a missing file gives.
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(false); }));
        write(home.path / ".fluxbox" / "init", "session.screen0.workspacewarping: true\n");
        EXPECT_TRUE(spinTiling([&] { return tiling.flip().on == std::optional<bool>(true); }));

        name = "IceWM 3.3.1 (Linux 6.1/x86_64)";
        tiling.managerChanged();
        // An unknown window manager leaves nothing of the Fluxbox answer behind: the flip equals a
        // default-made one.
        EXPECT_EQ(tiling.flip(), ManagerFlip{}) << "no edge flip known";
    }
}

} // namespace
