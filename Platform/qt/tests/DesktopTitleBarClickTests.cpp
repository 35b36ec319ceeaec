/*
 * Checks how a window manager's name picks the store of its title bar setting, how the values
 * found there become a TitleBarAction, and how a live DesktopTitleBarClick follows changes to
 * them. The first two tests are plain tables over free-standing functions. The other two write to
 * real stores, a kwinrc in a temporary folder and GSettings' key files, and then run the event
 * loop until the object gives the expected answer. What they change outlives a test within the
 * process, so it is put back once the object's scope has ended.
 */
#include "platform/qt/DesktopTitleBarClick.h"

#include "GSettingsHome.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using platform::TitleBarAction;
using platform::qt::DesktopTitleBarClick;
using platform::qt::TitleBarSetting;
using platform::testing::GSettingsHome;
namespace fs = std::filesystem;

// Runs the event loop until done() holds or five seconds have passed. The 20 ms cap keeps a stream
// of events from holding back the next look at done(), and the last call makes a condition met in
// the final round count.
template <class F>
bool spinTitleBar(F done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

struct TitleBarFolder {
    fs::path path;
    TitleBarFolder() {
        // mkdtemp writes the folder's name over the X's, so this has to be a writable array; on
        // failure path stays empty.
        char tmpl[] = "/tmp/fenro-titlebar-XXXXXX";
        if (::mkdtemp(tmpl)) path = tmpl;
    }
    ~TitleBarFolder() {
        // With an error code remove_all reports a failure there instead of throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// "Metacity (Marco)" and "Mutter (Muffin)" contain the names of other managers yet have schemas of
// their own, so a match on the first word alone would read the wrong setting. A name without a
// known store gives none and an empty place.
TEST(TitleBarSetting, EachWindowManagerNamesItsStore) {
    using S = TitleBarSetting::Store;
    const struct {
        const char* name; // as _NET_WM_NAME gives it
        S store;
        const char* place;
    } cases[] = {
        {"Mutter", S::gsettings, "org.gnome.desktop.wm.preferences"},
        {"GNOME Shell", S::gsettings, "org.gnome.desktop.wm.preferences"},
        {"Metacity", S::gsettings, "org.gnome.desktop.wm.preferences"},
        {"Metacity (Marco)", S::gsettings, "org.mate.Marco.general"},
        {"Mutter (Muffin)", S::gsettings, "org.cinnamon.desktop.wm.preferences"},
        {"KWin", S::kwin, "kwinrc"},
        {"kwin_x11", S::kwin, "kwinrc"},
        {"Openbox", S::none, ""},
        {"Xfwm4", S::none, ""},
        {"", S::none, ""},
    };
    for (const auto& c : cases) {
        const TitleBarSetting s = TitleBarSetting::of(c.name);
        EXPECT_EQ(s.store, c.store) << c.name;
        EXPECT_EQ(s.place, c.place) << c.name;
    }
}

TEST(TitleBarAction, TheSettingsValuesOfEachStore) {
    const std::pair<const char*, TitleBarAction> gsettings[] = {
        {"toggle-maximize", TitleBarAction::maximize}, {"minimize", TitleBarAction::minimize},
        {"toggle-shade", TitleBarAction::shade},       {"none", TitleBarAction::nothing},
        {"lower", TitleBarAction::other},              {"toggle-maximize-vertically", TitleBarAction::other},
        {"menu", TitleBarAction::other},               {"", TitleBarAction::other},
    };
    for (const auto& [value, action] : gsettings) EXPECT_EQ(platform::qt::gsettingsTitleBarAction(value), action) << value;

    // Spaces around key and value don't count, nor does a [$i] mark after the key. The key counts
    // under [Windows] alone: Minimize under [Other] still gives maximize. A commented line in a
    // repeated group leaves the earlier Minimize standing.
    const std::pair<const char*, TitleBarAction> kwinrc[] = {
        {"", TitleBarAction::maximize}, // KWin's own default
        {"[Windows]\nTitlebarDoubleClickCommand=Minimize\n", TitleBarAction::minimize},
        {"[Windows]\nTitlebarDoubleClickCommand = Shade \n", TitleBarAction::shade},
        {"[Windows]\nTitlebarDoubleClickCommand[$i]=Nothing\n", TitleBarAction::nothing},
        {"[Windows]\nTitlebarDoubleClickCommand=Maximize (vertical only)\n", TitleBarAction::other},
        {"[Other]\nTitlebarDoubleClickCommand=Minimize\n", TitleBarAction::maximize},
        {"[Windows]\nTitlebarDoubleClickCommand=Minimize\n[Windows]\n# TitlebarDoubleClickCommand=Shade\n",
         TitleBarAction::minimize},
    };
    for (const auto& [text, action] : kwinrc) EXPECT_EQ(platform::qt::kwinTitleBarAction(text), action) << text;
}

// KWin's file: its default while the file is missing, and a rewrite renamed into place (as KDE
// saves) followed and told.
TEST(DesktopTitleBarClick, KWinsFileIsReadAndWatched) {
    qtTestApp();
    TitleBarFolder home;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    // Set before the object exists, so that its lookup falls in the temporary folder and not in
    // the user's own settings.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home.path.string()));
    {
        DesktopTitleBarClick click([] { return std::optional<std::string>("KWin"); });
        int told = 0;
        // Declared after told, so it is destroyed first and the callback can't outlive the counter
        // it refers to.
        auto watch = click.onChanged([&] { ++told; });
        EXPECT_EQ(click.doubleClick(), TitleBarAction::maximize);
        // The unnamed stream closes at the end of the statement, so the text is complete before
        // the rename.
        std::ofstream(home.path / "kwinrc.new") << "[Windows]\nTitlebarDoubleClickCommand=Shade\n";
        fs::rename(home.path / "kwinrc.new", home.path / "kwinrc");
        EXPECT_TRUE(spinTitleBar([&] { return click.doubleClick() == TitleBarAction::shade; }));
        EXPECT_EQ(told, 1);
        // Appended under the same [Windows] group, the key now stands there twice; the later
        // value, Nothing, wins over Shade.
        std::ofstream(home.path / "kwinrc", std::ios::app) << "TitlebarDoubleClickCommand=Nothing\n";
        EXPECT_TRUE(spinTitleBar([&] { return click.doubleClick() == TitleBarAction::nothing; })) << "a write in place is seen too";
    }
    // A null array means the variable was not set at all, which differs from an empty value, so it
    // is removed again.
    if (before.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", before);
}

// mutter's setting through GSettings' key-file store of the tests (so `gsettings` in another
// process writes what this one reads): a change followed through the "changed" notice, and a
// window manager without a setting Fenro reads is its own action.
TEST(DesktopTitleBarClick, MuttersSettingIsReadThroughGSettingsAndFollowed) {
    if (QStandardPaths::findExecutable(QStringLiteral("gsettings")).isEmpty()) GTEST_SKIP() << "gsettings is not installed";
    qtTestApp();
    const GSettingsHome& home = GSettingsHome::shared();
    const char* schema = "org.gnome.desktop.wm.preferences";
    std::optional<std::string> name = "Mutter";
    {
        // Holds name by reference, so the assignment further down changes what the object hears
        // the next time it asks.
        DesktopTitleBarClick click([&name] { return name; });
        // The inner quotes belong to the value: gsettings parses it as GVariant text, where a
        // string is quoted.
        if (home.set(schema, "action-double-click-titlebar", "'minimize'") != 0) GTEST_SKIP() << "the wm preferences schema is not installed";
        EXPECT_TRUE(spinTitleBar([&] { return click.doubleClick() == TitleBarAction::minimize; }));
        ASSERT_EQ(home.set(schema, "action-double-click-titlebar", "'none'"), 0);
        EXPECT_TRUE(spinTitleBar([&] { return click.doubleClick() == TitleBarAction::nothing; }));

        // Counting starts after both setting changes, so the one notice expected below comes from
        // the change of manager.
        int told = 0;
        auto watch = click.onChanged([&] { ++told; });
        name = "Openbox";
        // Assigning name raises no event, so the object is told by hand; the new answer must be
        // there on return, without running the event loop.
        click.managerChanged();
        EXPECT_EQ(click.doubleClick(), TitleBarAction::other);
        EXPECT_EQ(told, 1);
    }
    home.reset(schema, "action-double-click-titlebar");
}

} // namespace
