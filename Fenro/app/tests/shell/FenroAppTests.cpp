/*
 * Tests how the tray icon's picture, visibility, tooltip and description follow the controller,
 * the desktop's look and the tray's own look. A Scene wires a fake controller, the delegate and
 * the app together; a test launches the delegate, publishes values through the fake controller or
 * changes the simulated tray, then reads the result back from the QSystemTrayIcon. The ink is
 * checked by sampling one pixel of the drawn icon, and the choice of ink is also tested by itself
 * as a table over TrayInk. Tests that depend on the desktop's look share one view harness, so they
 * reset it before and after.
 */
#include "fenro/app/shell/FenroApp.h"
#include "fenro/app/shell/MenuBarIcon.h"
#include "fenro/app/shell/TrayInk.h"
#include "platform/sim/SimTrayLook.h"

#include "FakeController.h"
#include "TestApp.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSystemTrayIcon>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fenro {
namespace {

// The order of the members matters. The model pointer comes first, so its null initializer has run
// before the factory can write it, and the app comes last, so it is destroyed before the delegate
// it was given.
struct Scene {
    // The comma expression calls testApp() first and then yields the delegate, so the test
    // application is there before FenroApp is built.
    explicit Scene(platform::TrayLook* tray = nullptr) : scene((testing::testApp(), delegate), std::nullopt, tray) {}
    // Not owned: it points into the unique_ptr the factory hands to the delegate, and stays null
    // until the factory has run.
    testing::FakeController* model = nullptr;
    AppDelegate delegate{[this] {
        auto m = std::make_unique<testing::FakeController>();
        model = m.get();
        return m;
    }};
    FenroApp scene;
};

// Compares identity, not pixels: copies of a QIcon share a cache key, while two icons drawn
// separately differ even if they look the same.
bool shows(QSystemTrayIcon& tray, const QIcon& icon) { return tray.icon().cacheKey() == icon.cacheKey(); }

TEST(FenroApp, TheIconFollowsPausedAtOnce) {
    Scene s;
    s.delegate.didFinishLaunching();
    QSystemTrayIcon& tray = s.scene.trayIcon();
    EXPECT_TRUE(tray.isVisible());
    EXPECT_TRUE(shows(tray, s.scene.normalIcon()));

    // The controller's published value switches the picture within the same call.
    s.model->setPaused(true);
    EXPECT_TRUE(shows(tray, s.scene.pausedIcon()));
    s.model->setPaused(false);
    EXPECT_TRUE(shows(tray, s.scene.normalIcon()));
}

// panelWindow() is checked on both sides of the click, so a window made on demand by iconClicked()
// would be caught.
TEST(FenroApp, WithoutAPanelSourceAClickOnTheIconOpensNothing) {
    Scene s;
    s.delegate.didFinishLaunching();
    EXPECT_EQ(s.scene.panel(), nullptr);
    EXPECT_EQ(s.scene.panelWindow(), nullptr);
    s.scene.iconClicked();
    EXPECT_EQ(s.scene.panelWindow(), nullptr);
}

TEST(FenroApp, TheIconHidesWithTheSettingAndNamesTheShelfCount) {
    Scene s;
    s.delegate.didFinishLaunching();
    // The ink is sampled from the plain icon, so the expected numbered icons below are drawn in
    // whatever colour the app is using.
    const QColor ink = s.scene.normalIcon().pixmap(18, 18).toImage().pixelColor(6, 9);
    // Pixels are compared here because withNumber() builds a separate icon, whose cache key would
    // not match the tray's.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(36, 36).toImage(); };
    // The icon draws the focused column's number as the controller gives it; the tooltip says
    // where it is among how many.
    s.model->publishShelfCount(ShelfCount{2, 5});
    EXPECT_EQ(s.scene.trayIcon().toolTip(), "Fenro · 2 of 5");
    EXPECT_EQ(picture(s.scene.trayIcon().icon()), picture(MenuBarIcon::withNumber(2, ink)));
    s.model->publishShelfCount(ShelfCount{12, 40});
    EXPECT_EQ(picture(s.scene.trayIcon().icon()), picture(MenuBarIcon::withNumber(12, ink)));
    s.model->publishShelfCount(std::nullopt);
    EXPECT_EQ(s.scene.trayIcon().toolTip(), "Fenro");
    EXPECT_TRUE(shows(s.scene.trayIcon(), s.scene.normalIcon()));

    s.model->publishShowIcon(false);
    EXPECT_FALSE(s.scene.trayIcon().isVisible());
    s.model->publishShowIcon(true);
    EXPECT_TRUE(s.scene.trayIcon().isVisible());
}

TEST(FenroApp, TheIconIsDrawnInTheInkOfTheDesktopsLookAndNamedByTheProduct) {
    auto& harness = wendrix::ViewHarness::shared();
    harness.reset();
    Scene s;
    s.delegate.didFinishLaunching();
    // Reads the tray icon afresh on each call, so the same lambda serves before and after a
    // redraw.
    auto panelPixel = [&s] { return s.scene.trayIcon().icon().pixmap(18, 18).toImage().pixelColor(6, 9); };
    const auto ink = [](wendrix::Appearance look) { return wendrix::qColor(wendrix::Ink::primary(), look); };
    // rgb() reports an opaque colour, so this compares red, green and blue and leaves the pixel's
    // alpha out.
    EXPECT_EQ(panelPixel().rgb(), ink(wendrix::Appearance::light).rgb());
    EXPECT_EQ(s.scene.iconDescription(), "Fenro");

    harness.desktopAppearance = wendrix::Appearance::dark;
    s.scene.refreshIcon();
    EXPECT_EQ(panelPixel().rgb(), ink(wendrix::Appearance::dark).rgb());
    s.model->setPaused(true);
    EXPECT_TRUE(shows(s.scene.trayIcon(), s.scene.pausedIcon()));
    EXPECT_NE(s.scene.iconDescription(), "Fenro");
    EXPECT_EQ(s.scene.pausedIcon().pixmap(18, 18).toImage().pixelColor(13, 10).alpha(), 0) << "the paused badge's hole";
    harness.reset();
}

platform::TrayAppearance tray(std::optional<std::array<std::uint16_t, 12>> colors, std::optional<platform::Rgb> background) {
    return platform::TrayAppearance{colors, background};
}

TEST(TrayInk, TheTraysOwnColourComesFirstThenItsBackgroundThenTheDesktopsLook) {
    using Source = TrayInk::Source;
    // xfce4-panel's colours for a dark theme: a light grey normal colour, then error, warning, success.
    const std::array<std::uint16_t, 12> xfceDark{0xdcdc, 0xdcdc, 0xdcdc, 0xf3f3, 0x5f5f, 0x5f5f, 0xffff, 0xc6c6, 0x0000, 0x4e4e, 0x9a9a, 0x0606};
    // Twelve zeros are still colours the tray gave: the table expects black from them, not the
    // fallback that std::nullopt leads to.
    const std::array<std::uint16_t, 12> black{};
    struct Case {
        const char* what;
        platform::TrayAppearance tray;
        // Carries a colour just for trayColor; the other sources name an appearance and leave the
        // colour empty.
        TrayInk::Choice choice;
    };
    // The first three entries are the normal colour's red, green and blue: 0xdcdc becomes 0xdc,
    // which is 220. For backgrounds, the greys put the turning point above 0x60 and no higher than
    // 0x80. The blue has a channel of 0xc0 yet counts as dark, and the yellow one of 0x20 yet
    // counts as light, so neither the brightest nor the darkest channel decides alone.
    for (const Case& c : std::vector<Case>{
             {"the tray's normal colour, 16 bits a channel to 8", tray(xfceDark, platform::Rgb{43, 43, 43}),
              {Source::trayColor, platform::Rgb{220, 220, 220}}},
             {"its colour even where the background says otherwise", tray(black, platform::Rgb{20, 20, 20}),
              {Source::trayColor, platform::Rgb{0, 0, 0}}},
             {"xfce4-panel's dark panel", tray(std::nullopt, platform::Rgb{0x2b, 0x2b, 0x2b}), {Source::lightOnDark, std::nullopt}},
             {"trayer's dark tint", tray(std::nullopt, platform::Rgb{0x33, 0x33, 0x33}), {Source::lightOnDark, std::nullopt}},
             {"a light panel", tray(std::nullopt, platform::Rgb{0xec, 0xec, 0xf0}), {Source::darkOnLight, std::nullopt}},
             {"trayer's default white tint", tray(std::nullopt, platform::Rgb{255, 255, 255}), {Source::darkOnLight, std::nullopt}},
             {"mid grey takes dark ink", tray(std::nullopt, platform::Rgb{0x80, 0x80, 0x80}), {Source::darkOnLight, std::nullopt}},
             {"dark grey takes light ink", tray(std::nullopt, platform::Rgb{0x60, 0x60, 0x60}), {Source::lightOnDark, std::nullopt}},
             {"a saturated blue is dark", tray(std::nullopt, platform::Rgb{0x20, 0x40, 0xc0}), {Source::lightOnDark, std::nullopt}},
             {"a saturated yellow is light", tray(std::nullopt, platform::Rgb{0xf0, 0xd0, 0x20}), {Source::darkOnLight, std::nullopt}},
             {"nothing read", tray(std::nullopt, std::nullopt), {Source::desktopLook, std::nullopt}},
         }) {
        EXPECT_EQ(TrayInk::choose(c.tray), c.choice) << c.what;
    }
    const auto primary = [](wendrix::Appearance look) { return wendrix::qColor(wendrix::Ink::primary(), look); };
    // The desktop's look passed here is the opposite of the expected one, which shows that a known
    // background overrides it: light ink is the dark appearance's primary ink. Just desktopLook
    // follows the argument, and a tray colour is used as it is.
    EXPECT_EQ(TrayInk::ink({Source::lightOnDark, std::nullopt}, wendrix::Appearance::light), primary(wendrix::Appearance::dark));
    EXPECT_EQ(TrayInk::ink({Source::darkOnLight, std::nullopt}, wendrix::Appearance::dark), primary(wendrix::Appearance::light));
    EXPECT_EQ(TrayInk::ink({Source::desktopLook, std::nullopt}, wendrix::Appearance::dark), primary(wendrix::Appearance::dark));
    EXPECT_EQ(TrayInk::ink({Source::trayColor, platform::Rgb{1, 2, 3}}, wendrix::Appearance::dark), QColor(1, 2, 3));
}

TEST(FenroApp, TheIconIsDrawnInTheTraysInkAndFollowsTheTray) {
    auto& harness = wendrix::ViewHarness::shared();
    harness.reset();
    // Declared before the scene, which keeps a pointer to it, so that it outlives the scene.
    platform::SimTrayLook look;
    Scene s(&look);
    s.delegate.didFinishLaunching();
    auto iconPixel = [&s] { return s.scene.trayIcon().icon().pixmap(18, 18).toImage().pixelColor(6, 9); };
    const auto ink = [](wendrix::Appearance appearance) { return wendrix::qColor(wendrix::Ink::primary(), appearance); };
    // Nothing read of the tray: the desktop's look, light.
    EXPECT_EQ(iconPixel().rgb(), ink(wendrix::Appearance::light).rgb());
    EXPECT_GE(look.asks, 1);

    // A tray with colours of its own: the icon takes its normal colour at once.
    std::array<std::uint16_t, 12> colors{};
    // As 16-bit channels 0xffff, 0x8080 and 0 these become 255, 128 and 0, an orange that cannot
    // be mistaken for either primary ink.
    colors[0] = 0xffff;
    colors[1] = 0x8080;
    // No refreshIcon() follows: the change of the tray must itself cause the redraw.
    look.set(tray(colors, std::nullopt));
    EXPECT_EQ(iconPixel().rgb(), QColor(255, 128, 0).rgb());
    // Its shelf count is drawn in the same ink.
    s.model->publishShelfCount(ShelfCount{2, 5});
    EXPECT_EQ(s.scene.trayIcon().icon().pixmap(36, 36).toImage(), MenuBarIcon::withNumber(2, QColor(255, 128, 0)).pixmap(36, 36).toImage());
    s.model->publishShelfCount(std::nullopt);
    // Another tray without colours on a dark background, on a light desktop: light ink.
    look.set(tray(std::nullopt, platform::Rgb{0x2b, 0x2b, 0x2b}));
    // The background can be read only where the icon's place is known, which depends on the
    // platform the test runs on. With a place, 0x2b grey gives light ink in spite of the light
    // desktop; without one, the desktop's look decides.
    if (look.lastIcon) EXPECT_EQ(iconPixel().rgb(), ink(wendrix::Appearance::dark).rgb()) << "the icon's place was read";
    else EXPECT_EQ(iconPixel().rgb(), ink(wendrix::Appearance::light).rgb()) << "no place: no background";
    harness.reset();
}

// The tray is asked for its look and the icon waits on nothing meanwhile: it keeps the desktop's
// look until the tray answers (a tray on a busy server answers later), then takes the tray's ink;
// an answer that comes once the scene has gone draws nothing.
TEST(FenroApp, TheTraysLookIsAskedForAndTheIconDrawnOnceItAnswers) {
    auto& harness = wendrix::ViewHarness::shared();
    harness.reset();
    platform::SimTrayLook look;
    // Set before the scene exists, so that even the first request at launch stays unanswered until
    // answer() is called.
    look.holdAnswers = true;
    std::array<std::uint16_t, 12> colors{};
    colors[0] = 0xffff;
    colors[1] = 0x8080;
    look.set(tray(colors, std::nullopt));
    const auto ink = [](wendrix::Appearance appearance) { return wendrix::qColor(wendrix::Ink::primary(), appearance); };
    {
        // The inner scope ends the scene while the simulated tray lives on, which the late answer
        // below needs.
        Scene s(&look);
        s.delegate.didFinishLaunching();
        auto iconPixel = [&s] { return s.scene.trayIcon().icon().pixmap(18, 18).toImage().pixelColor(6, 9); };
        EXPECT_GE(look.asks, 1);
        EXPECT_EQ(iconPixel().rgb(), ink(wendrix::Appearance::light).rgb()) << "drawn before the tray answered";
        look.answer();
        EXPECT_EQ(iconPixel().rgb(), QColor(255, 128, 0).rgb()) << "drawn again in the tray's colour once it answered";
        // The tray changes: asked again, and drawn anew once it answers.
        const int asked = look.asks;
        // Neither colours nor background, so the answer leads back to the desktop's light ink;
        // until then the icon keeps the orange it had.
        look.set(tray(std::nullopt, std::nullopt));
        EXPECT_GT(look.asks, asked);
        EXPECT_EQ(iconPixel().rgb(), QColor(255, 128, 0).rgb());
        look.answer();
        EXPECT_EQ(iconPixel().rgb(), ink(wendrix::Appearance::light).rgb());
        // Leaves a request open as the scene goes out of scope.
        look.set(tray(colors, std::nullopt));
    }
    // Nothing is left to compare: the check is that answering does not reach into the destroyed
    // scene, which would show as a crash or a sanitizer report.
    look.answer();
    harness.reset();
}

} // namespace
} // namespace fenro
