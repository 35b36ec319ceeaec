/*
 * Drives a DragPreview through shows and hides in simulated time, and checks where its panel
 * stands, where the slab inside it is seen and which animations run. A test shows a frame, moves
 * the harness on with advance, and reads the outcome from the preview and its panel. The panel is
 * the frame grown by 22 on each side, so a 640 by 400 frame at (100, 200) gives a 684 by 444 panel
 * at (78, 178), while presented() gives the slab alone. Tests of stacking and compositing build
 * their own preview over a SimOverlayStacking, whose flags are set before the show they are to
 * affect.
 */
#include "fenro/app/overlays/DragPreview.h"
#include "fenro/app/overlays/DragSlab.h"

#include "FixedScreens.h"
#include "PlacementChecks.h"
#include "TestApp.h"
#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace fenro {
namespace {

using wendrix::Rect;

// Members are built in this order and destroyed in reverse, so the screens and the harness exist
// before the preview that is given them, and outlive it.
struct DragPreviewTest : ::testing::Test {
    // The comma operator runs testApp() first and drops its result; the harness is asked for only
    // after that.
    wendrix::ViewHarness& harness = (testing::testApp(), wendrix::ViewHarness::shared());
    testing::FixedScreens screens;
    DragPreview preview{screens, harness.queue};
    // The harness is shared between tests, so it is reset on both sides of each one; otherwise
    // work one test left waiting could run in the next.
    void SetUp() override { harness.reset(); }
    void TearDown() override { harness.reset(); }
    // Takes the window to go below last, where DragPreview::show takes it second, so that most
    // calls can leave it out.
    void show(Rect frame, DragLook look = {}, bool reduce = false, std::optional<std::uint64_t> below = std::nullopt) {
        preview.show(frame, below, look, wendrix::AccentPair::fenro(), reduce);
    }
    // A little longer than the glide itself, so that the settle at its end has run by the time a
    // test looks.
    double settleTime() const { return wendrix::Motion::travel().duration() + 0.05; }
};

// No time passes here: everything checked must hold as soon as show returns.
TEST_F(DragPreviewTest, TheFirstShowFadesAndGrowsInWithTheSlabCoveringExactlyTheFrame) {
    show(Rect(100, 200, 640, 400));
    wendrix::OverlayPanel* panel = preview.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(78, 178, 684, 444));
    EXPECT_EQ(preview.presented(), QRect(100, 200, 640, 400));
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey));
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::growKey));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowTransparentForInput));
    // shown() is the frame that was asked for; presented() above is where the slab is seen. They
    // differ during a glide.
    EXPECT_EQ(preview.shown(), Rect(100, 200, 640, 400));
}

TEST_F(DragPreviewTest, ASecondShowGlidesInsideTheUnionAndSettlesOnTheTarget) {
    show(Rect(100, 200, 640, 400));
    // A whole second lets the entrance end, so an animation found after the next show could only
    // be one that show started.
    harness.advance(1);
    show(Rect(740, 200, 640, 400));
    wendrix::OverlayPanel* panel = preview.panel();
    EXPECT_TRUE(preview.gliding());
    // The slabs span x from 100 to 1380, which is 1280 wide; with 22 on each side that makes 1324
    // from x = 78. The panel takes this size at once and the slab moves inside it.
    EXPECT_EQ(panel->geometry(), QRect(78, 178, 1324, 444)) << "the union of both rectangles";
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey)) << "no new fade";
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::growKey)) << "no new growth";
    EXPECT_EQ(preview.presented(), QRect(100, 200, 640, 400)) << "the slab starts where it was seen";
    harness.advance(0.1);
    const QRect between = *preview.presented();
    EXPECT_GT(between.x(), 100);
    // Until the settle the panel keeps the size of the union; only then does it shrink to the
    // target's own 684 by 444.
    harness.advance(settleTime());
    EXPECT_EQ(panel->geometry(), QRect(718, 178, 684, 444)) << "back to the target at the settle";
    EXPECT_EQ(preview.presented(), QRect(740, 200, 640, 400));
}

// Each pass has exactly one reason not to move: first reduce motion with the look's motion on,
// then the look's motion off without reduce motion. Either must be enough alone.
TEST_F(DragPreviewTest, UnderReduceMotionOrWithoutTheLooksMotionTheSlabJumps) {
    for (const bool reduce : {true, false}) {
        SCOPED_TRACE(reduce);
        harness.reset();
        // A new preview for each pass makes its first show a true first one, with no panel left
        // from the pass before.
        DragPreview fresh(screens, harness.queue);
        const DragLook look{6, true, true, reduce}; // motion off when not reduced
        fresh.show(Rect(100, 200, 640, 400), std::nullopt, look, wendrix::AccentPair::fenro(), reduce);
        EXPECT_FALSE(fresh.panel()->hasAnimation(wendrix::PanelMotion::growKey));
        harness.advance(1);
        fresh.show(Rect(740, 200, 640, 400), std::nullopt, look, wendrix::AccentPair::fenro(), reduce);
        EXPECT_FALSE(fresh.gliding());
        EXPECT_EQ(fresh.panel()->geometry(), QRect(718, 178, 684, 444));
    }
}

// The slab was on screen and motion is allowed, so only the empty width can be what stops the
// glide.
TEST_F(DragPreviewTest, AFrameOfZeroWidthIsPlacedWithoutAnimation) {
    show(Rect(100, 200, 640, 400));
    harness.advance(1);
    show(Rect(300, 200, 0, 400));
    EXPECT_FALSE(preview.gliding());
    EXPECT_EQ(preview.presented(), QRect(300, 200, 0, 400));
}

TEST_F(DragPreviewTest, ASettleAfterAHideOrANewerShowChangesNothing) {
    show(Rect(100, 200, 640, 400));
    harness.advance(1);
    show(Rect(740, 200, 640, 400));
    // Hides at once in the middle of a glide, while that glide's settle is still waiting in the
    // queue.
    preview.hide(true);
    EXPECT_FALSE(preview.panel()->isVisible());
    harness.advance(settleTime());
    // Had the settle run, the panel would have shrunk to x = 718 and width 684; it keeps the union
    // it had when hidden.
    EXPECT_EQ(preview.panel()->geometry(), QRect(78, 178, 1324, 444)) << "the stale settle did not run";

    show(Rect(100, 200, 640, 400), DragLook{}, true);
    harness.advance(1);
    // Starts a glide towards 740 that the next show overtakes. Its settle would put the panel at x
    // = 718, so finding 378, which is 400 less 22, shows that the newer frame won.
    show(Rect(740, 200, 640, 400));
    show(Rect(400, 200, 640, 400), DragLook{}, true); // a newer show that jumps
    harness.advance(settleTime());
    EXPECT_EQ(preview.panel()->geometry(), QRect(378, 178, 684, 444));
}

// The generation must move only when something changes, so a hide of a preview that is already
// hidden or already leaving is not counted.
TEST_F(DragPreviewTest, HideWhileHiddenLeavesTheGenerationAndHideThenShowBringsTheSamePanelBack) {
    preview.hide(false);
    EXPECT_EQ(preview.generation(), 0);
    show(Rect(100, 200, 640, 400));
    harness.advance(1);
    wendrix::OverlayPanel* panel = preview.panel();
    preview.hide(false);
    const auto generation = preview.generation();
    // The panel is still fading out here, yet the preview already counts as hidden, so this second
    // hide does nothing.
    preview.hide(false);
    EXPECT_EQ(preview.generation(), generation);
    // Short enough to land inside the fade-out, so the next show has to take back a hide that has
    // not ended.
    harness.advance(0.05);
    show(Rect(200, 200, 640, 400));
    EXPECT_EQ(preview.panel(), panel);
    harness.advance(1);
    EXPECT_TRUE(panel->isVisible()) << "the fade-out's order-out was cancelled";
    EXPECT_EQ(panel->geometry(), QRect(178, 178, 684, 444));
}

// With no display the show gives up before it makes a panel or counts a generation, and records no
// frame.
TEST_F(DragPreviewTest, WithNoScreenNothingChanges) {
    screens.list.clear();
    show(Rect(100, 200, 640, 400));
    EXPECT_EQ(preview.panel(), nullptr);
    EXPECT_EQ(preview.generation(), 0);
    EXPECT_FALSE(preview.shown().has_value());
}

TEST_F(DragPreviewTest, AFreshShowGoesDirectlyUnderTheGivenWindowElseAboveEveryWindowAndAGlideKeepsItsPlace) {
    platform::SimOverlayStacking stacking;
    DragPreview placed(screens, harness.queue, &stacking);
    placed.show(Rect(100, 200, 640, 400), 0x400001, DragLook{}, wendrix::AccentPair::fenro(), false);
    // The panel's own id is needed to spell out the calls expected below, and there is a panel to
    // ask only after the first show.
    const std::string own = std::to_string(placed.panel()->winId());
    harness.advance(1);
    placed.show(Rect(740, 200, 640, 400), std::nullopt, DragLook{}, wendrix::AccentPair::fenro(), false);
    placed.hide(true);
    placed.show(Rect(740, 200, 640, 400), std::nullopt, DragLook{}, wendrix::AccentPair::fenro(), false);
    // Three shows make two calls. The first is placed below 0x400001, which is 4194305; the second
    // glides and makes none; the third follows a hide, so it is fresh, and with no window given it
    // raises.
    EXPECT_EQ(stacking.calls, (std::vector<std::string>{"below " + own + " 4194305", "raise " + own}));
}

// Where nothing draws translucent windows the panel shows only the slab's rounded edge, which
// follows the slab through a glide; asked again at each show.
TEST_F(DragPreviewTest, WithoutACompositorOnlyTheSlabsEdgeShowsWhereverTheSlabIs) {
    platform::SimOverlayStacking stacking;
    stacking.composited = false;
    DragPreview shaped(screens, harness.queue, &stacking);
    shaped.show(Rect(100, 200, 640, 400), std::nullopt, DragLook{}, wendrix::AccentPair::fenro(), false);
    const wendrix::OverlayPanel* panel = shaped.panel();
    // A mask is in the panel's own coordinates, so the global point is first moved by the panel's
    // corner: (101, 400) becomes (23, 222).
    auto edgeAt = [&](QPoint global) { return panel->mask().contains(global - panel->geometry().topLeft()); };
    EXPECT_TRUE(edgeAt(QPoint(101, 400))) << "the left edge";
    EXPECT_FALSE(edgeAt(QPoint(420, 400))) << "the fill";
    EXPECT_FALSE(edgeAt(QPoint(90, 400))) << "the glow's room";
    EXPECT_FALSE(edgeAt(QPoint(100, 200))) << "the rounded corner";
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::growKey)) << "a fade nobody sees does not grow";

    harness.advance(1);
    shaped.show(Rect(740, 200, 640, 400), std::nullopt, DragLook{}, wendrix::AccentPair::fenro(), false);
    harness.advance(0.1);
    const QRect seen = *shaped.presented();
    ASSERT_GT(seen.x(), 100);
    // The mask's bounds, moved back to global coordinates, must equal the slab in mid-glide; a
    // mask set only at the start or the settle would fail here.
    EXPECT_EQ(panel->mask().boundingRect().translated(panel->geometry().topLeft()), seen) << "the edge glides with the slab";
    harness.advance(1);
    shaped.hide(false);
    EXPECT_FALSE(panel->isVisible()) << "leaves at once, not a fade later";
    shaped.show(Rect(740, 200, 640, 400), std::nullopt, DragLook{}, wendrix::AccentPair::fenro(), false);

    stacking.composited = true;
    // The panel is still up from the show before, so this also checks that the mask is taken off a
    // visible panel.
    shaped.show(Rect(740, 200, 640, 400), std::nullopt, DragLook{}, wendrix::AccentPair::fenro(), true);
    EXPECT_TRUE(panel->mask().isEmpty()) << "with a compositor the whole slab shows";
}

// Where the window manager places the panel (KWin's script), a fresh show is unseen until it is
// placed, shows in that while only move it, and it fades in then; a placement told late for an
// earlier show counts for nothing in the next, and a preview never placed goes unseen. One still
// on screen is seen at once.
TEST_F(DragPreviewTest, AFreshShowFadesInOnceTheStackingTellsItPlaced) {
    platform::SimOverlayStacking stacking;
    stacking.placesLate = true;
    DragPreview late(screens, harness.queue, &stacking);
    auto showLate = [&](Rect frame) { late.show(frame, std::nullopt, DragLook{}, wendrix::AccentPair::fenro(), false); };
    showLate(Rect(100, 200, 640, 400));
    wendrix::OverlayPanel* panel = late.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->presentationOpacity(), 0) << "not seen where it was not placed";
    harness.advance(1);
    EXPECT_EQ(panel->presentationOpacity(), 0);
    showLate(Rect(740, 200, 640, 400));
    EXPECT_FALSE(late.gliding()) << "nothing seen to glide from";
    EXPECT_EQ(panel->geometry(), QRect(718, 178, 684, 444));
    EXPECT_EQ(panel->presentationOpacity(), 0);
    // One placement is enough after two shows: the second moved the unseen panel and kept the
    // first one's wait.
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey)) << "it fades in once placed";
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::growKey));
    harness.advance(1);
    EXPECT_EQ(panel->presentationOpacity(), 1);

    late.hide(false);
    harness.advance(0.05);
    showLate(Rect(100, 200, 640, 400));
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey)) << "still on screen: seen at once";
    EXPECT_GT(panel->presentationOpacity(), 0);
    late.hide(true);
    // Tells whatever is still waiting until tellPlaced returns false, so that the count of two
    // below comes from the next two shows alone.
    while (stacking.tellPlaced()) {}

    showLate(Rect(100, 200, 640, 400));
    // The hide makes the following show a fresh one with its own placement, instead of a move of
    // the one still waiting.
    late.hide(true);
    showLate(Rect(740, 200, 640, 400));
    ASSERT_EQ(stacking.waiting(), 2u);
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_EQ(panel->presentationOpacity(), 0) << "the first show's placement is not the second's";
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey));
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey));
    late.hide(true);

    showLate(Rect(100, 200, 640, 400));
    fenro::testing::expectUnplacedGoesAfter(harness, stacking, panel, DragPreview::placementBound);
    showLate(Rect(740, 200, 640, 400));
    EXPECT_EQ(panel->presentationOpacity(), 0) << "the next show waits for its own placement";
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeInKey));
}

TEST_F(DragPreviewTest, TheSlabUnderAWindowIsRecordedAndANewLookRedrawsInPlace) {
    show(Rect(100, 200, 640, 400), DragLook{}, false, 0x400001);
    EXPECT_EQ(preview.below(), std::optional<std::uint64_t>(0x400001));
    // Same frame, new look: the slab must take the look even though there is nowhere to glide to.
    show(Rect(100, 200, 640, 400), DragLook{40, false, false, true});
    EXPECT_EQ(preview.slab()->look(), (DragLook{40, false, false, true}));
}

} // namespace
} // namespace fenro
