#include "fenro/app/shell/AppDelegate.h"
#include "fenro/app/overlays/DragSlab.h"
#include "fenro/app/overlays/SnapOutline.h"

#include "FakeController.h"
#include "FixedScreens.h"
#include "PlacementChecks.h"
#include "TestApp.h"
#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fenro {
namespace {

using wendrix::Rect;

struct SnapOutlineTest : ::testing::Test {
    wendrix::ViewHarness& harness = (testing::testApp(), wendrix::ViewHarness::shared());
    testing::FixedScreens screens;
    platform::SimOverlayStacking stacking;
    SnapOutline outline{screens, &stacking};
    void SetUp() override { harness.reset(); }
    void TearDown() override { harness.reset(); }
};

TEST_F(SnapOutlineTest, FlashesAtFullStrengthAroundTheNewFrameGrownBy22ThenFadesOut) {
    outline.show(Rect(100, 200, 640, 400), DragLook{30, false, true, true}, wendrix::AccentPair::fenro(), false);
    wendrix::OverlayPanel* panel = outline.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(78, 178, 684, 444));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowTransparentForInput));
    ASSERT_NE(outline.slab(), nullptr);
    EXPECT_EQ(outline.slab()->look(), DragLook::outline()) << "the outline keeps its own look";
    EXPECT_NEAR(panel->presentationOpacity(), 1, 0.01);
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey));
    harness.advance(0.5);
    EXPECT_FALSE(panel->isVisible());

    outline.show(Rect(0, 0, 300, 300), DragLook{}, wendrix::AccentPair::fenro(), false);
    EXPECT_EQ(outline.panel(), panel) << "made once, flashed again from full strength";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_NEAR(panel->presentationOpacity(), 1, 0.01);
    const std::string raise = "raise " + std::to_string(panel->winId());
    EXPECT_EQ(stacking.calls, std::vector<std::string>(2, raise)) << "kept above every window at each flash";
}

TEST_F(SnapOutlineTest, WithoutACompositorOnlyTheRoundedEdgeShows) {
    stacking.composited = false;
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    const QRegion mask = outline.panel()->mask();
    // In the panel, the outline's edge runs along x = 22 from y = 22 down.
    EXPECT_TRUE(mask.contains(QPoint(23, 222))) << "the edge";
    EXPECT_FALSE(mask.contains(QPoint(342, 222))) << "the inside";
    EXPECT_FALSE(mask.contains(QPoint(10, 222))) << "the glow's room";
    stacking.composited = true;
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    EXPECT_TRUE(outline.panel()->mask().isEmpty());
}

// A fade cannot be seen without a compositor and each of its frames would draw the whole panel:
// the outline stays at full strength for the fade's time and goes at once; a flash before then
// starts the time anew, and its edge follows a new size.
TEST_F(SnapOutlineTest, WithoutACompositorItFlashesWithoutMotionForTheFadesTime) {
    stacking.composited = false;
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    wendrix::OverlayPanel* panel = outline.panel();
    ASSERT_NE(panel, nullptr);
    // The offscreen platform exposes the panel and draws its first frame.
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey));
    EXPECT_EQ(panel->presentationOpacity(), 1);
    harness.advance(0.15);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->presentationOpacity(), 1) << "no fade";
    harness.advance(0.1);
    EXPECT_FALSE(panel->isVisible()) << "gone once the fade would have ended";

    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    QCoreApplication::processEvents();
    harness.advance(0.15);
    outline.show(Rect(0, 0, 300, 300), DragLook{}, wendrix::AccentPair::fenro(), false);
    QCoreApplication::processEvents();
    harness.advance(0.1);
    EXPECT_TRUE(panel->isVisible()) << "the first flash's end leaves the second alone";
    EXPECT_EQ(panel->geometry(), QRect(-22, -22, 344, 344));
    EXPECT_TRUE(panel->mask().contains(QPoint(23, 200))) << "the new size's edge";
    EXPECT_FALSE(panel->mask().contains(QPoint(23, 330))) << "below the new size's bottom edge";
    harness.advance(0.15);
    EXPECT_FALSE(panel->isVisible());
}

// A panel mapped late (a compositor's first configure, a slow first drawing) must not fade out
// before it was seen: the fade runs from its first frame drawn.
TEST_F(SnapOutlineTest, TheFadeRunsFromThePanelsFirstFrameDrawn) {
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    wendrix::OverlayPanel* panel = outline.panel();
    ASSERT_NE(panel, nullptr);
    harness.advance(0.3);
    EXPECT_TRUE(panel->isVisible()) << "the fade's time has passed, but no frame was drawn";

    // The offscreen platform exposes the panel and draws its first frame.
    QCoreApplication::processEvents();
    EXPECT_NEAR(panel->presentationOpacity(), 1, 0.01) << "at full strength at its first frame";
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey));
    harness.advance(0.15);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_LT(panel->presentationOpacity(), 1) << "fading";
    harness.advance(0.1);
    EXPECT_FALSE(panel->isVisible()) << "gone a fade's time after its first frame";

    // Drawn at once, a later flash fades from then: drawing again does not start it anew.
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    QCoreApplication::processEvents();
    harness.advance(0.15);
    panel->repaint();
    QCoreApplication::processEvents();
    harness.advance(0.1);
    EXPECT_FALSE(panel->isVisible());
}

// The same without a compositor: a panel drawn late (a busy machine's slow first drawing) keeps
// its whole time at full strength from its first frame; one never drawn goes a fade's time later.
TEST_F(SnapOutlineTest, WithoutACompositorItsTimeRunsFromThePanelsFirstFrameDrawn) {
    stacking.composited = false;
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    wendrix::OverlayPanel* panel = outline.panel();
    ASSERT_NE(panel, nullptr);
    harness.advance(0.3);
    EXPECT_TRUE(panel->isVisible()) << "its time has passed, but no frame was drawn";
    QCoreApplication::processEvents();
    harness.advance(0.15);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->presentationOpacity(), 1) << "no fade";
    harness.advance(0.1);
    EXPECT_FALSE(panel->isVisible()) << "gone its time after its first frame";

    // Never drawn (hidden from the server, say): gone when the wait for its first frame is over.
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    harness.advance(0.3);
    EXPECT_TRUE(panel->isVisible());
    harness.advance(0.15);
    EXPECT_FALSE(panel->isVisible());
}

// Where the window manager places the panel (KWin's script), it shows first where the window
// manager put it, for as long as a busy machine holds up the placement: the outline is not seen
// until it is placed, and its time starts then, not at its first frame. A placement told late
// for an earlier flash counts for nothing in the next, and a flash never placed goes unseen.
TEST_F(SnapOutlineTest, ItShowsAndItsTimeStartsOnceTheStackingTellsItPlaced) {
    stacking.placesLate = true;
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    wendrix::OverlayPanel* panel = outline.panel();
    ASSERT_NE(panel, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->presentationOpacity(), 0) << "drawn, but not seen where it was not placed";
    harness.advance(0.6);
    EXPECT_TRUE(panel->isVisible()) << "its time has not started";
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_NEAR(panel->presentationOpacity(), 1, 0.01) << "at full strength once placed";
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::fadeOutKey));
    harness.advance(0.15);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_LT(panel->presentationOpacity(), 1) << "fading";
    harness.advance(0.1);
    EXPECT_FALSE(panel->isVisible()) << "gone a fade's time after its placement";

    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    outline.show(Rect(0, 0, 300, 300), DragLook{}, wendrix::AccentPair::fenro(), false);
    QCoreApplication::processEvents();
    ASSERT_EQ(stacking.waiting(), 2u);
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_EQ(panel->presentationOpacity(), 0) << "the first flash's placement is not the second's";
    harness.advance(0.6);
    EXPECT_TRUE(panel->isVisible());
    ASSERT_TRUE(stacking.tellPlaced());
    EXPECT_NEAR(panel->presentationOpacity(), 1, 0.01);
    harness.advance(0.25);
    EXPECT_FALSE(panel->isVisible());

    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    QCoreApplication::processEvents();
    fenro::testing::expectUnplacedGoesAfter(harness, stacking, panel, SnapOutline::placementBound);
    EXPECT_EQ(panel->presentationOpacity(), 0);
}

// The glow is blurred once and kept: a frame of the fade drawn from what was kept has the pixels
// of one drawn by a slab that never drew before, and a new size, accent or look draws it anew.
struct OutlineGlowTest : SnapOutlineTest {
    // The outline's panel at half strength, as a frame of its fade draws it.
    static QImage frame(wendrix::MotionPanel& panel) {
        panel.setOpacity(0.5);
        return wendrix::ViewHarness::grab(panel);
    }
    static std::unique_ptr<wendrix::MotionPanel> outlinePanel(QSize size) {
        auto panel = std::make_unique<wendrix::MotionPanel>();
        panel->resize(size);
        panel->setContent(new DragSlab(DragLook::outline(), SnapOutline::margin));
        return panel;
    }
};

TEST_F(OutlineGlowTest, AFrameFromTheKeptGlowMatchesOneDrawnFresh) {
    auto kept = outlinePanel(QSize(300, 240));
    const QImage first = frame(*kept);
    kept->setOpacity(0.8);
    (void)wendrix::ViewHarness::grab(*kept);
    // Drawn again, the slab draws its glow from what it kept.
    kept->content()->update();
    const QImage again = frame(*kept);
    const QImage fresh = frame(*outlinePanel(QSize(300, 240)));
    EXPECT_EQ(again, fresh);
    EXPECT_EQ(first, fresh);
    // The glow shows: the room around the slab is not clear.
    EXPECT_GT(qAlpha(fresh.pixel(16, 120)), 0);
}

TEST_F(OutlineGlowTest, ANewSizeAccentOrLookDrawsTheGlowAnew) {
    struct Case {
        const char* change;
        std::function<void(wendrix::MotionPanel&)> apply;
    };
    const std::vector<Case> cases{
        {"size", [](wendrix::MotionPanel& p) { p.resize(360, 200); }},
        {"accent", [](wendrix::MotionPanel& p) { wendrix::ViewEnvironment::setAccent(p.content(), wendrix::Accent(wendrix::AccentPair::fenro())); }},
        {"dark look", [](wendrix::MotionPanel& p) { wendrix::ViewEnvironment::setAppearance(p.content(), wendrix::Appearance::dark); }},
    };
    for (const Case& c : cases) {
        auto kept = outlinePanel(QSize(300, 240));
        const QImage before = frame(*kept);
        auto fresh = outlinePanel(QSize(300, 240));
        c.apply(*kept);
        c.apply(*fresh);
        const QImage after = frame(*kept);
        EXPECT_NE(after, before) << c.change << " changes the frame";
        EXPECT_EQ(after, frame(*fresh)) << c.change;
    }
}

// Where the slab draws the fade itself, from a picture of itself, each frame has the pixels of the
// same frame drawn through the panel's effect, and drawing it again at full strength changes
// nothing.
TEST_F(OutlineGlowTest, TheSlabsOwnFadeHasThePixelsOfThePanelsFade) {
    auto byEffect = outlinePanel(QSize(300, 240));
    auto bySlab = outlinePanel(QSize(300, 240));
    auto* slab = static_cast<DragSlab*>(bySlab->content());
    bySlab->setOpacityDrawer([slab](double opacity) { slab->setOpacity(opacity); });
    for (const double opacity : {1.0, 1.0, 0.75, 0.5, 0.1, 1.0}) {
        byEffect->setOpacity(opacity);
        bySlab->setOpacity(opacity);
        EXPECT_EQ(slab->opacity(), opacity);
        EXPECT_EQ(bySlab->effect()->opacity(), 1) << "the effect stands aside";
        EXPECT_EQ(bySlab->presentationOpacity(), opacity);
        EXPECT_EQ(wendrix::ViewHarness::grab(*bySlab), wendrix::ViewHarness::grab(*byEffect)) << opacity;
    }
    // Given back to the effect, the slab is at full strength and the effect draws the opacity.
    bySlab->setOpacity(0.4);
    bySlab->setOpacityDrawer(nullptr);
    EXPECT_EQ(slab->opacity(), 1);
    EXPECT_EQ(bySlab->effect()->opacity(), 0.4);
}

// On this desktop (a compositing manager, no X11 windows) the outline fades by its slab: no frame of
// the fade goes through the panel's effect.
TEST_F(SnapOutlineTest, WithACompositorTheSlabDrawsTheFade) {
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    wendrix::OverlayPanel* panel = outline.panel();
    ASSERT_NE(panel, nullptr);
    QCoreApplication::processEvents();
    harness.advance(0.15);
    EXPECT_LT(panel->presentationOpacity(), 1) << "fading";
    EXPECT_LT(outline.slab()->opacity(), 1) << "the slab draws the fade";
    EXPECT_EQ(panel->effect()->opacity(), 1);
    harness.advance(0.2);
    EXPECT_FALSE(panel->isVisible());

    // Where no compositor runs, nothing fades, and the panel's opacity is the effect's again.
    stacking.composited = false;
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    EXPECT_EQ(outline.slab()->opacity(), 1);
    EXPECT_EQ(panel->effect()->opacity(), panel->presentationOpacity());
}

TEST_F(SnapOutlineTest, NothingUnderReduceMotionWithTheLooksMotionOffOrWithNoScreen) {
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), true);
    outline.show(Rect(100, 200, 640, 400), DragLook{6, true, true, false}, wendrix::AccentPair::fenro(), false);
    screens.list.clear();
    outline.show(Rect(100, 200, 640, 400), DragLook{}, wendrix::AccentPair::fenro(), false);
    EXPECT_EQ(outline.panel(), nullptr);
}

class RecordingOutline final : public OutlinePort {
public:
    struct Shown {
        Rect frame;
        DragLook look;
        bool reduceMotion;
    };
    std::vector<Shown> shown;
    void show(const Rect& frame, const DragLook& look, const wendrix::AccentPair&, bool reduceMotion) override {
        shown.push_back({frame, look, reduceMotion});
    }
};

TEST(SnapOutlineHook, TheSnappedHookFlashesTheOutlineWithTheDragSettingsLook) {
    RecordingOutline outlines;
    testing::FakeController* model = nullptr;
    AppDelegate delegate(
        [&] {
            auto m = std::make_unique<testing::FakeController>();
            m->look = DragLook{12, false, false, true};
            model = m.get();
            return m;
        },
        std::nullopt, AppDelegate::Overlays{nullptr, &outlines});
    delegate.didFinishLaunching();
    ASSERT_TRUE(model && model->snapped);
    EXPECT_FALSE(model->note) << "no toast, no note hook";
    model->snapped(Rect(0, 25, 720, 875));
    ASSERT_EQ(outlines.shown.size(), 1u);
    EXPECT_EQ(outlines.shown[0].frame, Rect(0, 25, 720, 875));
    EXPECT_EQ(outlines.shown[0].look, (DragLook{12, false, false, true}));
    EXPECT_FALSE(outlines.shown[0].reduceMotion);
}

} // namespace
} // namespace fenro
