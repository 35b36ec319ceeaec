// A slider of the settings window dragged with the pointer: its last value lands in settings.json
// once the drag settles, and a drag still settling when the program quits (Ctrl+Q in the window)
// is written at quit.

#include "RoadTest.h"
#include "RoadTwins.h"

#include "fenro/words/Words.h"

#include <fstream>

namespace fenro::roads {
namespace {

class SliderRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(""); }

    void TearDown() override {
        // The road ends with the program quit: the next one starts it again.
        if (desktop_ && (!program_ || !program_->running())) restart(suiteSettings());
        RoadTest::TearDown();
    }

    // Opens the settings window by a second start and waits for it at rest in front.
    std::optional<xcb_window_t> openSettings() {
        auto second = desk().launch("second");
        EXPECT_EQ(second->exitWithin(RoadDesktop::patience), 0) << second->log();
        return ownWindowAtRest(Words::panelSettings());
    }
};

TEST_F(SliderRoad, ASlidersDragIsSavedOnceItSettlesAndAtQuit) {
    std::ofstream(desk().defaultsFile()) << R"({"onboarded": true, "settings.tab": "layouts"})";
    ASSERT_TRUE(restart(suiteSettings())) << log();
    const SettingsTwin twin(settingsWritten(), desk().usable(), SettingsRoot::Tab::layouts);
    const auto w = openSettings();
    ASSERT_TRUE(w);
    const auto page = desk().inner(*w);
    ASSERT_TRUE(page);
    ASSERT_EQ(QSize(page->width, page->height), twin.size()) << "the twin is laid out unlike the window";
    // The layouts tab's first slider: the width of "almost full" (50 to 100 percent, 90 at first).
    const auto knob = twin.centre("valueRow.slider");
    ASSERT_TRUE(knob) << twin.describe();
    const std::pair<int, int> from{page->x + knob->x(), page->y + knob->y()};

    // Past the track's right end: the widest, written once the drag settles.
    desk().drag(from, {from.first + 600, from.second});
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().setting("/layout/almostFullWidth") == "100"; }))
        << "the width in settings.json: " << desk().setting("/layout/almostFullWidth") << "; pressed at " << from.first << ","
        << from.second << " in the window at " << text(page) << "\n" << log();
    settle();
    desk().shot("settings-slider-dragged");

    // Past its left end, the narrowest, then Ctrl+Q at once: the quit writes the drag's last step.
    desk().drag(from, {from.first - 600, from.second});
    desk().press("ctrl+q");
    EXPECT_TRUE(fenro().exitWithin(RoadDesktop::patience).has_value()) << log();
    EXPECT_EQ(desk().setting("/layout/almostFullWidth"), "50") << desk().settingsText() << "\n" << log();
}

} // namespace
} // namespace fenro::roads
