#include "WindowScene.h"
#include "fenro/windows/Screens.h"
#include "fenro/windows/SystemWindowing.h"

#include <gtest/gtest.h>

using fenro::Display;
using fenro::Screens;
using fenro::SystemWindowing;
using platform::Screen;
using wendrix::Point;
using wendrix::Rect;

TEST(Screens, NoScreenGivesNoPointerNoDisplaysNoIdentifiers) {
    WindowScene s;
    s.desk.setPointer(Point{10, 10});
    EXPECT_FALSE(Screens::pointer(s.desk));
    EXPECT_TRUE(Screens::displays(s.desk).empty());
    EXPECT_TRUE(Screens::displayIdentifiers(s.desk).empty());
}

TEST(Screens, DisplaysFollowTheScreenListWithoutAnotherFlip) {
    WindowScene s;
    s.desk.setScreens({
        Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 32, std::string("UUID-A"), "Built-in"},
        Screen{{1440, -300, 1920, 1200}, {1440, -300, 1920, 1160}, 0, std::nullopt, "Side"},
    });
    s.desk.setPointer(Point{1500, -100});
    const auto displays = Screens::displays(s.desk);
    ASSERT_EQ(displays.size(), 2u);
    EXPECT_EQ(displays[0], (Display{{0, 0, 1440, 900}, {0, 25, 1440, 875}, true}));
    EXPECT_EQ(displays[1], (Display{{1440, -300, 1920, 1200}, {1440, -300, 1920, 1160}, false}));
    EXPECT_EQ(Screens::pointer(s.desk), std::optional<Point>(Point{1500, -100}));
    EXPECT_EQ(Screens::displayIdentifiers(s.desk), (std::vector<std::string>{"UUID-A", "1920x1200"}));
}

TEST(Screens, FlipFromBottomLeftSpace) {
    // First screen 1080 high in bottom-left space; a second screen above it.
    const std::vector<Display::Screen> screens = {{{0, 0, 1920, 1080}, {0, 0, 1920, 1055}},
                                                  {{0, 1080, 1920, 1200}, {0, 1080, 1920, 1200}}};
    const auto displays = Display::fromScreens(screens);
    ASSERT_EQ(displays.size(), 2u);
    const double h = screens[0].first.maxY();
    EXPECT_EQ(Screens::flip(Point{100, 1000}, h), (Point{100, 80}));
    EXPECT_EQ(displays[1].frame, (Rect{0, -1200, 1920, 1200}));
    EXPECT_EQ(Screens::flip(screens[1].first, h), displays[1].frame);
    EXPECT_EQ(Screens::flip(screens[0].second, h), (Rect{0, 25, 1920, 1055}));
}

TEST(Screens, IdentifierFallsBackToTheWholeSize) {
    struct Case {
        std::optional<std::string> identifier;
        Rect frame;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {std::string("37D8832A-2D66-02CA-B9F7-8F30A301B230"), {-1920, 0, 1920, 1080},
         "37D8832A-2D66-02CA-B9F7-8F30A301B230"},
        {std::nullopt, {0, 0, 800.5, 600.9}, "800x600"},
        {std::string(), {0, 0, 1024, 768}, "1024x768"},
    };
    for (const auto& c : cases) {
        Screen screen{c.frame, c.frame, 0, c.identifier, ""};
        EXPECT_EQ(Screens::displayIdentifier(screen), c.expected);
    }
}

TEST(SystemWindowing, PreferencesCountOnlyAsNumbers) {
    using Prefs = std::vector<std::tuple<std::string, std::string, platform::PreferenceValue>>;
    const char* wm = SystemWindowing::windowManagerDomain;
    struct Case {
        const char* name;
        Prefs prefs;
        bool stageManager, stageStrip, separateSpaces;
        std::optional<bool> missionControl;
    };
    const std::vector<Case> cases = {
        {"nothing set", {}, false, false, true, std::nullopt},
        {"stage manager, strip shown", {{wm, "GloballyEnabled", 1.0}}, true, true, true, std::nullopt},
        {"stage manager, strip hidden", {{wm, "GloballyEnabled", 1.0}, {wm, "AutoHide", 1.0}}, true, false, true,
         std::nullopt},
        {"spans displays", {{"com.apple.spaces", "spans-displays", 1.0}}, false, false, false, std::nullopt},
        {"spans displays as text", {{"com.apple.spaces", "spans-displays", std::string("1")}}, false, false, true,
         std::nullopt},
        {"stage manager as text", {{wm, "GloballyEnabled", std::string("1")}}, false, false, true, std::nullopt},
        {"mission control off", {{"com.apple.dock", "enterMissionControlByTopWindowDrag", 0.0}}, false, false, true,
         false},
        {"mission control any non-zero", {{"com.apple.dock", "enterMissionControlByTopWindowDrag", 2.0}}, false,
         false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScene s;
        for (const auto& [domain, key, value] : c.prefs) s.desk.setPreference(domain, key, value);
        EXPECT_EQ(SystemWindowing::stageManager(s.desk), c.stageManager);
        EXPECT_EQ(SystemWindowing::stageStrip(s.desk), c.stageStrip);
        EXPECT_EQ(SystemWindowing::separateSpaces(s.desk), c.separateSpaces);
        EXPECT_EQ(SystemWindowing::missionControlDrag(s.desk), c.missionControl);
    }
}

TEST(SystemWindowing, TheTitleBarActionIsTheGlobalTextReadAfresh) {
    using System = fenro::TitleBar::System;
    const char* global = SystemWindowing::globalDomain;
    WindowScene s;
    EXPECT_EQ(SystemWindowing::titleBarAction(s.desk), System::standard) << "missing";
    const std::vector<std::pair<platform::PreferenceValue, System>> cases{
        {std::string("Maximize"), System::zoom}, {std::string("Fill"), System::fill},
        {std::string("Minimize"), System::minimize}, {std::string("None"), System::nothing},
        {std::string("none"), System::standard},     {std::string("Zoom"), System::standard},
        {1.0, System::standard},  // a number is no setting text
    };
    for (const auto& [value, action] : cases) {
        s.desk.setPreference(global, "AppleActionOnDoubleClick", value);
        EXPECT_EQ(SystemWindowing::titleBarAction(s.desk), action);
    }
    s.desk.setPreference(global, "AppleActionOnDoubleClick", std::string("Fill"));
    s.desk.setPreference("com.apple.dock", "AppleActionOnDoubleClick", std::string("None"));
    EXPECT_EQ(SystemWindowing::titleBarAction(s.desk), System::fill) << "only the global domain counts";
}

TEST(SystemWindowing, TilingKeysDefaultToOnAndUnset) {
    const char* wm = SystemWindowing::windowManagerDomain;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, platform::PreferenceValue>> prefs;
        fenro::SystemTiling expected;
    };
    const std::vector<Case> cases = {
        {"all missing", {}, {true, true, true, false, false, false}},
        {"top drag off", {{"EnableTopTilingByEdgeDrag", 0.0}}, {true, false, true, false, true, false}},
        {"all stored", {{"EnableTilingByEdgeDrag", 0.0}, {"EnableTopTilingByEdgeDrag", 1.0},
                        {"EnableTilingOptionAccelerator", 0.0}}, {false, true, false, true, true, true}},
        {"text is unset", {{"EnableTilingByEdgeDrag", std::string("0")}}, {true, true, true, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowScene s;
        for (const auto& [key, value] : c.prefs) s.desk.setPreference(wm, key, value);
        EXPECT_EQ(SystemWindowing::tiling(s.desk), c.expected);
        EXPECT_EQ(s.desk.synchronized(), std::vector<std::string>{wm});
    }
}
