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

#include <algorithm>
#include <memory>
#include <vector>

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

// The first opening's first frame is the picture drawn ahead over the content (the pointer passes
// through it); once it was drawn, the content comes out from under it a band at a time, each in a
// turn of its own, until nothing covers it. Only content made ahead and opened on the tab it was
// drawn on is covered.
TEST_F(SettingsMadeAheadTest, TheFirstFrameIsThePictureDrawnAheadAndTheContentComesOutFromUnderIt) {
    windows().prepareSettings({});
    queue.runPending();
    windows().openSettings(std::nullopt, {});
    QPointer<QWidget> cover = windows().settingsCover();
    ASSERT_NE(cover, nullptr);
    SettingsRoot* root = windows().settingsRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(cover->parentWidget(), root);
    EXPECT_EQ(cover->geometry(), root->rect()) << "all of it covered at first";
    EXPECT_TRUE(cover->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(queue.runPending(), 0u) << "nothing uncovered before the picture is drawn";
    cover->grab(); // its first frame
    std::vector<int> tops;
    for (int turn = 0; turn < 2 * AppWindows::revealBands && cover; ++turn) {
        queue.runPending();
        if (cover) tops.push_back(cover->y());
        queue.advance(0.016);
    }
    EXPECT_EQ(cover, nullptr) << "gone once every band is uncovered";
    ASSERT_EQ(tops.size(), static_cast<std::size_t>(AppWindows::revealBands - 1));
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()) && tops.front() > 0 && tops.back() < root->height())
        << "uncovered from the top down, a band at a time";

    windows().settingsWindow().close();
    windows().openSettings(std::nullopt, {});
    EXPECT_EQ(windows().settingsCover(), nullptr) << "a later opening builds its content anew: nothing drawn ahead";
}

TEST_F(SettingsMadeAheadTest, AFirstOpeningOnAnotherTabThanTheOneDrawnIsNotCovered) {
    windows().prepareSettings({});
    queue.runPending();
    const Tab drawn = windows().preparedSettings()->tab();
    const Tab other = drawn == Tab::general ? Tab::shortcuts : Tab::general;
    windows().openSettings(other, {});
    EXPECT_EQ(windows().settingsRoot()->tab(), other);
    EXPECT_EQ(windows().settingsCover(), nullptr) << "the picture shows another tab";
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
