#include "fenro/app/shell/FenroApp.h"
#include "fenro/app/shell/MenuBarIcon.h"

#include "FakeController.h"
#include "TestApp.h"

#include "wendrix/tokens/Ink.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSystemTrayIcon>

namespace fenro {
namespace {

struct Scene {
    testing::FakeController* model = nullptr;
    AppDelegate delegate{[this] {
        auto m = std::make_unique<testing::FakeController>();
        model = m.get();
        return m;
    }};
    FenroApp scene{(testing::testApp(), delegate)};
};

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
    const QColor ink = s.scene.normalIcon().pixmap(18, 18).toImage().pixelColor(6, 9);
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
    auto panelPixel = [&s] { return s.scene.trayIcon().icon().pixmap(18, 18).toImage().pixelColor(6, 9); };
    const auto ink = [](wendrix::Appearance look) { return wendrix::qColor(wendrix::Ink::primary(), look); };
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

} // namespace
} // namespace fenro
