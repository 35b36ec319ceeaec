#include "ModelFixture.h"

namespace fenro::test {
namespace {

using Lifecycle = ModelFixture;

TEST_F(Lifecycle, APauseIsKeptAcrossLaunchesOnlyWhileTheIconIsShown) {
    struct Case {
        bool showIcon;
        bool storedPause;
        bool paused;
    };
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        FenroSettings settings;
        settings.showIcon = c.showIcon;
        std::filesystem::create_directories(settingsFile().parent_path());
        ASSERT_FALSE(wendrix::JSONFileStore<FenroSettings>(settingsFile(), "test").save(settings));
        defaults->set("shortcutsPaused", wendrix::json::Json(c.storedPause));

        auto& m = make();
        EXPECT_EQ(m.paused(), c.paused) << c.showIcon << c.storedPause;
        EXPECT_EQ(defaults->value("shortcutsPaused").has_value(), c.paused);
        m.start();
        EXPECT_EQ(hotKeys.holds().contains("paused"), c.paused);
        EXPECT_EQ(service.registered().empty(), c.paused);
        model.reset();
    }
}

TEST_F(Lifecycle, DebugOptionsAreReadOnlyInDebugMode) {
    struct Case {
        bool debug;
        std::vector<std::string> arguments;
        std::optional<std::set<platform::Pid>> onlyPids;
    };
    const std::vector<Case> cases{
        {true, {"--only-pid", "+42"}, std::set<platform::Pid>{42}},
        {true, {"--only-pid", "-7"}, std::set<platform::Pid>{-7}},
        {true, {"--only-pid", "4x"}, std::nullopt},
        {true, {"--only-pid", "99999999999"}, std::nullopt},
        {true, {"--only-pid"}, std::nullopt},
        {false, {"--only-pid", "42"}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(make(c.debug, c.arguments).onlyPids(), c.onlyPids) << c.arguments.back();
        model.reset();
    }

    EXPECT_EQ(make(true, {"--pretend-system-tiling", "on"}).systemTiling(),
              (SystemTiling{true, true, true}));
    model.reset();
    EXPECT_EQ(make(true, {"--pretend-system-tiling", "off"}).pretendTiling(), SystemTiling::off());
    model.reset();
    EXPECT_EQ(make(true, {"--pretend-system-tiling"}).pretendTiling(), std::nullopt);
}

TEST_F(Lifecycle, OtherWindowManagersAreLoggedOnceWhileTheListStaysTheSame) {
    const auto tiler = desktop.addApp("quicktile", "QuickTile");
    auto& m = make();
    m.start();
    EXPECT_EQ(m.otherManagers(), (std::vector<std::string>{"QuickTile"}));
    EXPECT_EQ(count("other window managers running: QuickTile"), 1);

    desktop.launch(desktop.addApp("com.example.editor", "Editor"));
    m.checkOtherManagers();
    EXPECT_EQ(count("other window managers running: QuickTile"), 1);

    desktop.quit(tiler);
    EXPECT_TRUE(m.otherManagers().empty());
    EXPECT_EQ(count("other window managers running: QuickTile"), 1);
}

TEST_F(Lifecycle, TheFrontApplicationBecomesTheTargetUnlessItIsThisApplication) {
    auto& m = make();
    m.start();
    const auto other = desktop.addApp("", "");
    desktop.app(other).info.appId.reset();
    desktop.app(other).info.name.reset();
    desktop.activate(other);
    ASSERT_TRUE(m.targetApp());
    EXPECT_EQ(m.targetApp()->name, "?");
    EXPECT_EQ(m.targetApp()->pid, other);

    m.noteFrontApp(platform::RunningApp{platform::SimDesktop::kOwnPid, "app.fenro.Fenro", "Fenro"});
    EXPECT_EQ(m.targetApp()->pid, other);
}

TEST_F(Lifecycle, TheLogBookKeepsOneLineForARepeatedText) {
    auto& m = make();
    m.log("a");
    clock.advance(platform::Clock::Seconds(5));
    m.log("a");
    ASSERT_EQ(m.logBook().lines().size(), 1u);
    EXPECT_EQ(m.logBook().lines()[0].time, clock.wall());
    EXPECT_EQ(count("a"), 2);
}

TEST_F(Lifecycle, AccessIsAskedAgainAtLaunchOnlyWhenItWasSeenBefore) {
    defaults->set("grant.accessibility.seen", wendrix::json::Json(true));
    desktop.setWindowManagerPresent(false);
    auto& m = make();
    EXPECT_TRUE(m.reaskAccessAtLaunch());
    EXPECT_TRUE(m.accessAgain());
    EXPECT_FALSE(m.reaskAccessAtLaunch());
}

TEST_F(Lifecycle, NewWindowsArePlacedOnlyWhenTheTriggerAsksAndSilentlyOtherwise) {
    auto& m = make();
    const auto window = frontWindow({100, 100, 400, 300});
    m.placeNewWindow(window, pid);
    EXPECT_EQ(frameOf(window), (wendrix::Rect{100, 100, 400, 300}));

    m.change([](FenroSettings& s) {
        s.triggers.newWindowsOn = true;
        s.triggers.newWindowsCommand = Command::leftHalf;
    });
    m.placeNewWindow(window, pid);
    EXPECT_EQ(frameOf(window), (wendrix::Rect{0, 25, 720, 875}));

    const auto dialog = desktop.addWindow(pid, {10, 10, 200, 100});
    desktop.window(dialog).kind = platform::WindowKind::dialog;
    m.placeNewWindow(dialog, pid);
    EXPECT_EQ(frameOf(dialog), (wendrix::Rect{10, 10, 200, 100}));
}

} // namespace
} // namespace fenro::test

namespace fenro::test {
namespace {

TEST_F(Lifecycle, FinishingOnboardingSetsTheLoginItemOnlyWhenItDiffersAndOnlyOnce) {
    auto& m = make();
    std::vector<bool> sets;
    m.dialogs.system.loginStatus = [] { return wendrix::LoginItem::Status::needsApproval; };
    m.dialogs.system.setLogin = [&](bool on) -> std::optional<wendrix::LoginItem::Error> {
        sets.push_back(on);
        return wendrix::LoginItem::Error{"no autostart folder"};
    };
    m.finishOnboarding(true);
    EXPECT_TRUE(sets.empty()) << "waiting for approval counts as on";
    EXPECT_EQ(defaults->boolean("onboarded"), true);

    defaults->remove("onboarded");
    m.finishOnboarding(false);
    EXPECT_EQ(sets, (std::vector<bool>{false}));
    EXPECT_EQ(count("open at login not set: no autostart folder"), 1);
    EXPECT_EQ(defaults->boolean("onboarded"), true);

    m.finishOnboarding(true);
    EXPECT_EQ(sets.size(), 1u);
}

} // namespace
} // namespace fenro::test
