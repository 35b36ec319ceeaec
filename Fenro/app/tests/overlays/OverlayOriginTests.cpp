// Every overlay is placed in the global space, whose origin is the primary display's top-left
// corner; the toolkit's windows stand in the whole desktop's coordinates, which start elsewhere
// when a display lies left of or above the primary one.

#include "fenro/app/overlays/DragPreview.h"
#include "fenro/app/overlays/SnapOutline.h"
#include "fenro/app/overlays/ThrowTargets.h"
#include "fenro/app/overlays/Toast.h"
#include "fenro/app/overlays/ToastPlacement.h"

#include "FixedScreens.h"
#include "TestApp.h"
#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;

struct OverlayOriginTest : ::testing::Test {
    wendrix::ViewHarness& harness = (testing::testApp(), wendrix::ViewHarness::shared());
    testing::FixedScreens screens;
    platform::SimOverlayStacking stacking;
    Toast toast{screens, harness.queue, &stacking};
    SnapOutline outline{screens, &stacking};
    DragPreview preview{screens, harness.queue, &stacking};
    ThrowTargets ring{&screens};
    const wendrix::AccentPair& accent = wendrix::AccentPair::fenro();
    void SetUp() override {
        harness.reset();
        // The list holds one display at the global (0, 0). A test varies only the origin, so the
        // frames it expects in the global space stay the same.
        screens.list = {{Rect(0, 0, 1920, 1080), Rect(0, 0, 1920, 1080), 0, std::nullopt, "D1"}};
    }
    void TearDown() override { harness.reset(); }
};

TEST_F(OverlayOriginTest, EachOverlayLandsOverItsFrameWhereverTheGlobalSpaceStarts) {
    const Rect frame(200, 150, 600, 400);
    struct Case {
        const char* what;
        std::function<wendrix::OverlayPanel*()> show;
        // An empty rectangle marks a frame that depends on the panel's own size and is worked out
        // after the show.
        QRect global; // the panel's frame in the global space
    };
    const std::vector<Case> cases{
        {"toast: centred on the window", [&] {
             toast.show("Moved", "checkmark", accent, true, frame);
             return toast.panel();
         }, QRect()},
        {"snap outline: the frame grown by its margin", [&] {
             // Reduce motion has to be off here, since the outline then shows nothing and would
             // have no panel to check.
             outline.show(frame, DragLook{}, accent, false);
             return outline.panel();
         }, QRect(178, 128, 644, 444)},
        {"drop preview: the frame grown by its margin", [&] {
             // Under reduce motion the preview jumps to its frame, so its geometry can be read at
             // once.
             preview.show(frame, std::nullopt, DragLook{}, accent, true);
             return preview.panel();
         }, QRect(178, 128, 644, 444)},
        {"throw ring: at its frame", [&] {
             ring.show(Rect(300, 250, 304, 304), {}, {}, accent, true);
             return ring.panel();
         }, QRect(300, 250, 304, 304)},
    };
    // The origin is where the primary display's corner lies in the desktop: at its start, with
    // room to the left, with room above, and with both.
    for (const Point origin : {Point{0, 0}, Point{1920, 0}, Point{0, 1080}, Point{1280, 1024}}) {
        screens.origin = origin;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " from origin " + std::to_string(int(origin.x)) + ", " +
                         std::to_string(int(origin.y)));
            wendrix::OverlayPanel* panel = c.show();
            ASSERT_NE(panel, nullptr);
            QRect global = c.global;
            // isNull holds only when width and height are both zero, so just the toast's case
            // comes in here.
            if (global.isNull()) {
                const auto at = ToastPlacement::origin(panel->width(), panel->height(), frame, screens.list);
                ASSERT_TRUE(at);
                global = QRect(int(at->x), int(at->y), panel->width(), panel->height());
            }
            EXPECT_EQ(panel->globalFrame(), global);
            // The same frame in desktop coordinates: from origin (1920, 0) the outline's global x
            // of 178 becomes 2098.
            EXPECT_EQ(panel->geometry(), global.translated(int(origin.x), int(origin.y)));
        }
        // The preview and the ring are taken down at once, then three simulated seconds pass
        // before the next origin, so that the toast and outline shown here have time to run on.
        preview.hide(true);
        ring.hide(true);
        harness.advance(3);
    }
}

// Mixes both spaces on purpose: presented() must stay global while the panel's geometry carries
// the origin, and a glide must not add the origin to the slab or lose it from the panel.
TEST_F(OverlayOriginTest, TheDropPreviewGlidesAndReportsItsSlabInTheGlobalSpace) {
    screens.origin = {1920, 0};
    preview.show(Rect(100, 200, 640, 400), std::nullopt, DragLook{}, accent, false);
    harness.advance(1);
    EXPECT_EQ(preview.presented(), QRect(100, 200, 640, 400));
    preview.show(Rect(740, 200, 640, 400), std::nullopt, DragLook{}, accent, false);
    ASSERT_TRUE(preview.gliding());
    // The union starts at the global x of 78, which is 1998 in the desktop.
    EXPECT_EQ(preview.panel()->geometry(), QRect(1920 + 78, 178, 1324, 444)) << "the union of both, from where it was";
    EXPECT_EQ(preview.presented(), QRect(100, 200, 640, 400)) << "the slab starts where it was seen";
    // Just past the glide's end, so the settle has shrunk the panel to the target, still offset by
    // the origin.
    harness.advance(wendrix::Motion::travel().duration() + 0.05);
    EXPECT_EQ(preview.presented(), QRect(740, 200, 640, 400));
    EXPECT_EQ(preview.panel()->geometry(), QRect(1920 + 718, 178, 684, 444));
}

} // namespace
} // namespace fenro
