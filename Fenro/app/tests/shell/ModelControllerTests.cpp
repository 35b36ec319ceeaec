// The shell over the real controller, on the simulated desktop.

#include "fenro/controller/model/FenroModel.h"
#include "fenro/app/shell/AppDelegate.h"
#include "fenro/app/shell/FenroApp.h"
#include "fenro/app/shell/ModelController.h"
#include "platform/sim/SimKeyLabels.h"
#include "wendrix/views/controls/GlowSwitch.h"
#include "fenro/app/panel/Panel.h"
#include "fenro/app/panel/AccessBanner.h"
#include "fenro/app/ports/AppWindowsPort.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "fenro/app/panel/Tile.h"
#include "fenro/app/panel/TileRow.h"
#include "wendrix/views/panels/MenuBarPanel.h"
#include "wendrix/views/controls/PillButton.h"

#include <QAbstractButton>
#include "platform/DesktopSwitches.h"

#include "ModelScene.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <QSystemTrayIcon>

#include <algorithm>

namespace fenro {
namespace {

// The fixture puts the shell's two layers, the delegate and the app object, over the model of
// ModelScene. A test calls launch() itself, so it can end one run and start another in the same
// body.
class ShellOverModel : public ::testing::Test, public ModelScene {
protected:
    ShellOverModel() {
        testing::testApp();
        keepLog();
    }
    ~ShellOverModel() override {
        // The shell goes first, then the delegate it was built on, then the model under both: the
        // reverse of the order in launch().
        scene.reset();
        delegate.reset();
        model.reset();
    }

    // The controller as the program makes it, the shell over it, launched.
    void launch() {
        make();
        // The lambda reads model when it is called, not here, so make() has to come first.
        delegate = std::make_unique<AppDelegate>([this] { return std::make_unique<ModelController>(*model); });
        scene = std::make_unique<FenroApp>(*delegate, FenroApp::PanelSource{*model, keys, switches});
        delegate->didFinishLaunching();
    }

    // Compares whole lines: a line that merely contains the text does not count.
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::optional<wendrix::Shortcut> registeredFor(const std::string& name) const {
        // The service knows its shortcuts by id, so each id is turned into a command name through
        // hotKeys. No match gives nullopt, which the tests read as "this key is not held".
        for (const auto& [id, shortcut] : service.registered())
            if (hotKeys.nameOf(id) == name) return shortcut;
        return std::nullopt;
    }

    // Desktop switches that never come.
    struct NoSwitches : platform::DesktopSwitches {
        // The callback is dropped and an empty subscription handed back, so there is nothing that
        // could call it later.
        platform::Subscription onDesktopSwitched(std::function<void()>) override { return {}; }
    };

    // The panel's shortcuts switch.
    wendrix::GlowSwitch& shortcutsSwitch() {
        // Needs a launched shell. It is looked up again at each use because a restart builds
        // another panel, and a reference kept from the earlier run would dangle.
        return *scene->panel()->findChild<wendrix::GlowSwitch*>(QStringLiteral("panel.shortcuts"));
    }

    // The labels and switches are handed to the scene, so they are declared before it: members are
    // destroyed in reverse order, and these two outlive it.
    platform::SimKeyLabels keys;
    NoSwitches switches;
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<FenroApp> scene;
};

TEST_F(ShellOverModel, LaunchRegistersTheShortcutsAndAPressMovesTheFrontWindow) {
    launch();
    const auto leftHalf = registeredFor("leftHalf");
    ASSERT_TRUE(leftHalf) << "the default shortcuts are registered at launch";

    const auto pid = desktop.addApp("com.example.editor", "Editor");
    const auto window = desktop.addWindow(pid, {100, 100, 400, 300});
    desktop.launch(pid);
    // The shortcut acts on the front window, so the app is activated before the press. The
    // expected frame differs from the starting one in all four numbers; a press that did nothing
    // could not pass.
    desktop.activate(pid);
    ASSERT_TRUE(service.press(*leftHalf));
    EXPECT_EQ(desktop.window(window).frame, (wendrix::Rect{0, 25, 720, 875}));
}

TEST_F(ShellOverModel, ThePanelsSwitchPausesEveryShortcutAndThePauseOutlivesARestart) {
    launch();
    // Without a key held beforehand, the empty list after the click would prove nothing.
    ASSERT_FALSE(service.registered().empty());
    QSystemTrayIcon& tray = scene->trayIcon();

    shortcutsSwitch().click();
    EXPECT_TRUE(delegate->paused());
    EXPECT_TRUE(service.registered().empty()) << "paused: no key is held";
    // QIcon has no equality operator; equal cache keys mean that both share the same icon data.
    EXPECT_EQ(tray.icon().cacheKey(), scene->pausedIcon().cacheKey());
    EXPECT_TRUE(logged("shortcuts paused"));

    // A new run of the program starts paused, with no key held.
    delegate->willTerminate();
    // All three objects go, so the pause found after launch() cannot be left over in them. The
    // reference tray dies with the scene here, which is why the later checks ask the new scene for
    // its icon.
    scene.reset();
    delegate.reset();
    model.reset();
    launch();
    EXPECT_TRUE(delegate->paused());
    EXPECT_TRUE(service.registered().empty());
    EXPECT_EQ(scene->trayIcon().icon().cacheKey(), scene->pausedIcon().cacheKey());

    shortcutsSwitch().click();
    EXPECT_FALSE(delegate->paused());
    EXPECT_TRUE(registeredFor("leftHalf"));
    EXPECT_EQ(scene->trayIcon().icon().cacheKey(), scene->normalIcon().cacheKey());
    EXPECT_TRUE(logged("shortcuts back on"));
}

TEST_F(ShellOverModel, TheIconsClickOpensThePanelWhoseButtonsCloseItBeforeTheyOpenAnything) {
    // The window owner notes whether the panel was still up when it was asked.
    struct Windows final : AppWindowsPort {
        // Asked at the moment of each call, so the recorded text tells whether the panel had
        // already closed by then.
        std::function<bool()> panelUp;
        std::vector<std::string> calls;
        void openSettings(std::optional<SettingsRoot::Tab>, std::function<void()>) override {
            calls.push_back(panelUp() ? "settings over the panel" : "settings");
        }
        void showOnboarding(int step, std::function<void(bool)>, std::function<void()>, bool) override {
            calls.push_back((panelUp() ? "onboarding over the panel " : "onboarding ") + std::to_string(step));
        }
    };
    launch();
    // The delegate's side receives the unique_ptr and the test keeps a bare pointer to read the
    // calls. It stays null if the factory is never run, hence the check before it is used.
    Windows* windows = nullptr;
    delegate->makeWindows = [&] {
        auto w = std::make_unique<Windows>();
        w->panelUp = [this] { return scene->panelWindow()->isShown(); };
        windows = w.get();
        return w;
    };
    int sheets = 0;
    // One number tells count and order together: a call with the panel closed adds 1, one with the
    // panel still up adds 100. The expected 1 therefore means one call, made after the closing.
    model->hooks.toggleSheet = [&] { sheets += scene->panelWindow()->isShown() ? 100 : 1; };

    ASSERT_NE(scene->panel(), nullptr);
    scene->iconClicked();
    EXPECT_TRUE(scene->panelWindow()->isShown());
    scene->iconClicked();
    EXPECT_FALSE(scene->panelWindow()->isShown()) << "a second click closes it";

    // The icon toggles the panel, so press() must start with it closed. A failed ASSERT leaves the
    // lambda but not the test around it.
    auto press = [this](const char* name) {
        scene->iconClicked();
        ASSERT_TRUE(scene->panelWindow()->isShown());
        scene->panel()->findChild<QAbstractButton*>(QString::fromUtf8(name))->click();
        EXPECT_FALSE(scene->panelWindow()->isShown()) << name;
    };
    press("panel.settings");
    press("panel.allShortcuts");
    scene->iconClicked();
    scene->panel()->findChild<AccessBanner*>(QStringLiteral("accessBanner"))->setUpButton()->click();
    EXPECT_FALSE(scene->panelWindow()->isShown());
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->calls, (std::vector<std::string>{"settings", "onboarding 1"}));
    EXPECT_EQ(sheets, 1);

    // A tile leaves the panel open.
    scene->iconClicked();
    scene->panel()->tileRows().front()->tiles().front()->click();
    EXPECT_TRUE(scene->panelWindow()->isShown());

    // The panel closed by itself (the click on the icon took the keyboard away first); the
    // click, reported after, does not open it again, and the next click does.
    scene->panelWindow()->close();
    // After one of the panel's own buttons closed it, press() could reopen it with the first
    // click; after this close the first click is swallowed and the second opens.
    scene->iconClicked();
    EXPECT_FALSE(scene->panelWindow()->isShown());
    scene->iconClicked();
    EXPECT_TRUE(scene->panelWindow()->isShown());
}

TEST_F(ShellOverModel, HidingTheIconReachesTheTrayThroughTheSettings) {
    launch();
    // Nothing is called on the scene between the setting and the check, so the change has to reach
    // the tray by itself.
    delegate->model().setShowIcon(false);
    EXPECT_FALSE(delegate->showIcon());
    EXPECT_FALSE(scene->trayIcon().isVisible());
    delegate->model().setShowIcon(true);
    EXPECT_TRUE(scene->trayIcon().isVisible());
}

} // namespace
} // namespace fenro
