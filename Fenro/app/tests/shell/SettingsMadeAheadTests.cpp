#include "fenro/app/shell/AppWindows.h"
#include "fenro/app/services/Updater.h"
#include "fenro/app/settings/SettingsRoot.h"
#include "ModelFixture.h"
#include "TestApp.h"
#include "platform/sim/SimKeyLabels.h"
#include "platform/sim/SimPasteboard.h"
#include "wendrix/system/AppContext.h"
#include "wendrix/views/settings/SettingsShell.h"
#include "wendrix/views/windows/GlassWindow.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace fenro {
namespace {

using Tab = SettingsRoot::Tab;

// The settings window's first opening made ahead while the program is idle.
class SettingsMadeAheadTest : public test::ModelFixture {
protected:
    SettingsMadeAheadTest() : updater(wendrix::OwnerConfig(wendrix::OwnerConfig::Info{}), nullptr, queue) { testing::testApp(); }
    ~SettingsMadeAheadTest() override { windows_.reset(); }
    AppWindows& windows() {
        if (!windows_) {
            FenroModel& m = model ? *model : make();
            windows_ = std::make_unique<AppWindows>(m, updater, std::make_unique<wendrix::GlassWindow>(false, false),
                                                    std::make_unique<wendrix::GlassWindow>(false, false), pasteboard, queue, keys);
        }
        return *windows_;
    }
    Updater updater;
    platform::SimPasteboard pasteboard;
    platform::SimKeyLabels keys;
    std::unique_ptr<AppWindows> windows_;
};

// Made and drawn out of sight, the content is what the first opening hosts (on the tab the opening
// asks for), and nothing more is made then; once the window was made, preparing makes nothing.
TEST_F(SettingsMadeAheadTest, TheFirstOpeningHostsTheContentMadeAhead) {
    windows().prepareSettings({});
    QPointer<SettingsRoot> made = windows().preparedSettings();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(windows().settingsWindow().window(), nullptr) << "no window before the opening";
    EXPECT_FALSE(windows().settingsWindow().isVisible());
    EXPECT_GE(queue.runPending(), 1u) << "drawn out of sight in a later turn";
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->size(), QSize(AppWindows::settingsWidth, AppWindows::settingsHeight));

    windows().prepareSettings({});
    EXPECT_EQ(windows().preparedSettings(), made) << "made once";

    windows().openSettings(Tab::general, {});
    EXPECT_TRUE(windows().settingsWindow().isVisible());
    EXPECT_EQ(windows().settingsRoot(), made) << "the content made ahead is the one shown";
    EXPECT_EQ(windows().preparedSettings(), nullptr);
    EXPECT_EQ(made->page()->objectName(), QStringLiteral("generalTab")) << "on the tab the opening asked for";

    windows().settingsWindow().close();
    windows().prepareSettings({});
    EXPECT_EQ(windows().preparedSettings(), nullptr) << "nothing made ahead once the window exists";
}

// Content made ahead and never shown goes with the windows' owner, its later turn doing nothing.
TEST_F(SettingsMadeAheadTest, ContentNeverShownGoesWithItsOwner) {
    windows().prepareSettings({});
    QPointer<SettingsRoot> made = windows().preparedSettings();
    ASSERT_NE(made, nullptr);
    windows_.reset();
    EXPECT_EQ(made, nullptr);
    queue.runPending();
}

} // namespace
} // namespace fenro
