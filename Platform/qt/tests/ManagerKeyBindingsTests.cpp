/*
 * Checks which key bindings a window manager's name leads to, and that a watcher of them tells of
 * changes to those bindings alone. The name is first looked up as a plain table. Then a live
 * watcher is given a name through one callback and adds each place it tells to a vector through
 * another, while real settings are written or bus signals sent. Notices arrive through the Qt
 * event loop, so each change is followed by running it, either until a notice comes or for a fixed
 * quiet time.
 */
#include "platform/qt/ManagerKeyBindings.h"

#include "GSettingsHome.h"
#include "PrivateBus.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <optional>
#include <string>
#include <vector>

namespace managerkeystests {

using platform::qt::KeyBindingPlaces;
using platform::qt::ManagerKeyBindings;
using platform::testing::GSettingsHome;
using platform::testing::PrivateBus;

// Runs the event loop until `done` holds or five seconds pass.
template <class F>
bool spin(F done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met in the last pass still counts. The condition runs many
    // times and must change nothing.
    return done();
}

// Runs the event loop for a moment in which nothing is expected.
void idle() {
    // A notice that should not come is caught only if it arrives within these 300 ms.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(KeyBindingPlaces, EachWindowManagerNamesWhereItKeepsItsKeys) {
    struct Case {
        const char* name; // as _NET_WM_NAME gives it
        KeyBindingPlaces places;
    };
    const std::vector<std::string> marco{"org.mate.Marco.global-keybindings", "org.mate.Marco.window-keybindings"};
    // The name in parentheses decides: "Metacity (Marco)" gets marco's schemas, not metacity's,
    // and "Mutter (Muffin)" gets none though "Mutter" alone has two.
    const Case cases[] = {
        {"Marco", {marco, {}, {}}},
        {"Metacity (Marco)", {marco, {}, {}}},
        {"Metacity", {{"org.gnome.desktop.wm.keybindings", "org.gnome.metacity.keybindings"}, {}, {}}},
        {"Mutter", {{"org.gnome.desktop.wm.keybindings", "org.gnome.mutter.keybindings"}, {}, {}}},
        {"GNOME Shell", {{"org.gnome.desktop.wm.keybindings", "org.gnome.mutter.keybindings"}, {}, {}}},
        {"Xfwm4", {{}, "xfce4-keyboard-shortcuts", "/xfwm4/"}},
        // Bindings kept where no notice tells of a change.
        {"Mutter (Muffin)", {}},
        {"Openbox", {}},
        {"IceWM 3.3.1 (Linux 6.1.0/x86_64)", {}},
        {"Fluxbox", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyBindingPlaces::of(c.name), c.places) << c.name;
}

// marco's bindings through GSettings' key-file store in a folder of the tests' own: a binding
// changed by `gsettings set` in another process is told with its place; a change of marco's
// other settings is not, and neither is anything once another window manager runs.
TEST(ManagerKeyBindings, AChangeOfMarcosBindingsIsToldAndNothingElse) {
    if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()) GTEST_SKIP() << "gsettings is not installed";
    qtTestApp();
    const GSettingsHome& home = GSettingsHome::shared();
    {
        // Declared before the watcher, whose callbacks hold references to both, so they outlive
        // it.
        std::optional<std::string> name = "Metacity (Marco)";
        std::vector<std::string> told;
        ManagerKeyBindings keys([&name] { return name; }, [&told](const std::string& where) { told.push_back(where); });
        // The watcher already exists, so this write is a change it can see. It also serves as the
        // probe for the schemas: a status other than 0 skips the test.
        if (home.set("org.mate.Marco.global-keybindings", "switch-to-workspace-left", "'disabled'") != 0)
            GTEST_SKIP() << "marco's settings schemas are not installed";
        ASSERT_TRUE(spin([&] { return !told.empty(); })) << "the change was not told";
        EXPECT_EQ(told.front(), "org.mate.Marco.global-keybindings switch-to-workspace-left");
        // Emptied before each write, or the next wait would end at once on the old notice.
        told.clear();
        ASSERT_EQ(home.set("org.mate.Marco.window-keybindings", "tile-to-side-w", "'<Control><Alt><Shift>Left'"), 0);
        ASSERT_TRUE(spin([&] { return !told.empty(); }));
        EXPECT_EQ(told.front(), "org.mate.Marco.window-keybindings tile-to-side-w");
        told.clear();
        ASSERT_EQ(home.set("org.mate.Marco.general", "num-workspaces", "6"), 0);
        idle();
        EXPECT_TRUE(told.empty()) << "not a binding: " << told.front();

        name = "Openbox";
        // The callback now answers with the new name, and this call has the watcher act on it.
        keys.managerChanged();
        EXPECT_TRUE(keys.places().empty());
        // The key was set to 'disabled' above, so the reset is a real change that a watcher still
        // following marco would tell.
        ASSERT_EQ(home.reset("org.mate.Marco.global-keybindings", "switch-to-workspace-left"), 0);
        idle();
        EXPECT_TRUE(told.empty()) << "marco's bindings followed after it went: " << told.front();
    }
    // The settings folder is shared, so the values written here are put back.
    home.reset("org.mate.Marco.window-keybindings", "tile-to-side-w");
    home.reset("org.mate.Marco.general", "num-workspaces");
}

// xfwm4's bindings: xfconfd's signals for its own properties in the keyboard shortcuts channel
// are told, from any sender on the bus; other channels and the other programs' shortcuts are not.
TEST(ManagerKeyBindings, XfconfsSignalsForXfwmsShortcutsAreTold) {
    if (!PrivateBus::installed()) GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup installs it)";
    qtTestApp();
    std::string why;
    const auto bus = PrivateBus::start(&why);
    ASSERT_NE(bus, nullptr) << why;
    const QString address = QString::fromStdString(bus->address);
    {
        QDBusConnection sender = QDBusConnection::connectToBus(address, QStringLiteral("wm-keys-xfconfd"));
        QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("wm-keys-client"));
        std::vector<std::string> told;
        ManagerKeyBindings keys([] { return std::optional<std::string>("Xfwm4"); },
                                [&told](const std::string& where) { told.push_back(where); }, client);
        auto signal = [&](const char* member, const char* channel, const char* property) {
            QDBusMessage m = QDBusMessage::createSignal(QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                                                        QString::fromLatin1(member));
            m << QString::fromLatin1(channel) << QString::fromLatin1(property);
            // The value travels as a D-Bus variant, hence the QDBusVariant inside the QVariant: a
            // bare string would change the signal's signature. PropertyRemoved carries the channel
            // and property only.
            if (std::string(member) == "PropertyChanged") m << QVariant::fromValue(QDBusVariant(QVariant(QStringLiteral("workspace_1_key"))));
            return sender.send(m);
        };
        // The two signals to be ignored go first. One sender's messages arrive in order, so once
        // the third is told these have been delivered too, and a wrong notice would show in the
        // final comparison.
        ASSERT_TRUE(signal("PropertyChanged", "xfwm4", "/general/tile_on_move"));
        ASSERT_TRUE(signal("PropertyChanged", "xfce4-keyboard-shortcuts", "/commands/custom/<Alt>F2"));
        ASSERT_TRUE(signal("PropertyChanged", "xfce4-keyboard-shortcuts", "/xfwm4/custom/<Primary><Alt>Left"));
        ASSERT_TRUE(spin([&] { return !told.empty(); }));
        ASSERT_TRUE(signal("PropertyRemoved", "xfce4-keyboard-shortcuts", "/xfwm4/custom/<Primary><Alt>Right"));
        ASSERT_TRUE(spin([&] { return told.size() >= 2; }));
        // Leaves time for a repeated notice, which the exact comparison would then catch.
        idle();
        EXPECT_EQ(told, (std::vector<std::string>{"xfconf xfce4-keyboard-shortcuts /xfwm4/custom/<Primary><Alt>Left",
                                                  "xfconf xfce4-keyboard-shortcuts /xfwm4/custom/<Primary><Alt>Right"}));
    }
    // Qt keeps a named connection until it is disconnected by name. The block above has ended, so
    // no object here still uses either, and the bus is still held.
    QDBusConnection::disconnectFromBus(QStringLiteral("wm-keys-client"));
    QDBusConnection::disconnectFromBus(QStringLiteral("wm-keys-xfconfd"));
}

} // namespace managerkeystests
