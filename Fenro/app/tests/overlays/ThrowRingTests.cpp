/*
 * Checks the ring of sixteen throw targets, from the arithmetic that places it to the panel that
 * shows it. The state holds the table of slots and the lit slot; a change to either reaches the
 * view, which makes chips or animates them. ThrowTargets puts that view in a panel and, without a
 * compositor, cuts the panel to the disc. The tests share one harness, so they reset it first and
 * advance it to let animations run. Pixel checks convert points to device pixels through the
 * grabbed image's ratio.
 */
#include "fenro/app/overlays/ThrowChip.h"
#include "fenro/app/overlays/ThrowRingDisc.h"
#include "fenro/app/overlays/ThrowRingView.h"
#include "fenro/app/overlays/ThrowTargets.h"
#include "fenro/app/overlays/ThrowTargetsState.h"

#include "TestApp.h"
#include "platform/sim/SimOverlayStacking.h"
#include "wendrix/motion/Motion.h"
#include "wendrix/views/paint/ViewEnvironment.h"
#include "wendrix/views/ViewHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;

constexpr ThrowSlot slot(ThrowRing ring, ThrowDirection direction) { return {ring, direction}; }

// The ring is 304 square, so its origin is the pointer less 152, rounded, then moved to keep the
// ring within the visible frame. Where the frame is too low for that, the ring takes the frame's
// height.
TEST(ThrowTargets, TheRingIsCentredOnThePointerInsideTheVisibleFrame) {
    struct Case {
        const char* what;
        Point pointer;
        Rect visible;
        Rect frame;
    };
    const Rect display(0, 25, 1440, 875);
    // Pointer (700, 400) gives 548 and 248. Pointer x 50 gives -102, raised to 0; x 1430 gives
    // 1278, lowered to 1440 - 304 = 1136. On the left display -100 gives -252, lowered to -304 so
    // that the ring ends at that display's right edge, 0. Halves such as 548.5 become 549.
    const Case cases[] = {
        {"room all round: centred", {700, 400}, display, Rect(548, 248, 304, 304)},
        {"50 from the left edge: on the edge, no longer centred", {50, 400}, display, Rect(0, 248, 304, 304)},
        {"near the right and bottom edges", {1430, 890}, display, Rect(1136, 596, 304, 304)},
        {"under the top panel", {700, 30}, display, Rect(548, 25, 304, 304)},
        {"a visible frame 250 high: shrunk to it", {700, 400}, Rect(0, 300, 1440, 250), Rect(548, 300, 304, 250)},
        {"halves round away from zero", {700.5, 400.5}, display, Rect(549, 249, 304, 304)},
        {"a second display left of the first", {-100, 500}, Rect(-1920, 0, 1920, 1080), Rect(-304, 348, 304, 304)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ThrowTargets::ringFrame(c.pointer, c.visible), c.frame);
    }
}

TEST(ThrowRingDisc, OffsetsLieOnTheirRingInTheSlotsDirection) {
    struct Case {
        ThrowSlot slot;
        QPointF offset;
    };
    using R = ThrowRing;
    using D = ThrowDirection;
    // Up is negative, as y grows downwards. Diagonals are the radius times 0.7071, rounded to
    // whole points: 66 gives 46.67 and so 47, 118 gives 83.44 and so 83.
    const Case cases[] = {
        {slot(R::far, D::up), {0, -118}},      {slot(R::near, D::upRight), {47, -47}},
        {slot(R::near, D::right), {66, 0}},    {slot(R::near, D::down), {0, 66}},
        {slot(R::far, D::downLeft), {-83, 83}}, {slot(R::near, D::left), {-66, 0}},
        {slot(R::far, D::upLeft), {-83, -83}}, {slot(R::far, D::downRight), {83, 83}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot.key());
        EXPECT_EQ(ThrowRingDisc::offset(c.slot, 66, 118), c.offset);
    }
    // The near radius is passed first, the far one second: a near slot takes 40 and leaves 90
    // unused.
    EXPECT_EQ(ThrowRingDisc::offset(slot(R::near, D::up), 40, 90), QPointF(0, -40)) << "radii of a caller's own";
}

ThrowTargetsState::Slots nearOnly() {
    ThrowTargetsState::Slots slots;
    // Slots 0 to 7 are the near ring and 8 to 15 the far one, which the chip test below relies on.
    for (std::size_t i = 0; i < 8; ++i) slots[ThrowSlot::at(i)] = LayoutRef::command(Command::leftHalf);
    return slots;
}

ThrowTargetsState::Slots everySlot() {
    ThrowTargetsState::Slots slots;
    for (const ThrowSlot s : ThrowSlot::all()) slots[s] = LayoutRef::command(Command::rightHalf);
    return slots;
}

// The chips inside a view, by their names.
std::size_t chipsOf(const QWidget& view) {
    // The search goes through the whole subtree, so a replaced chip that is still a child of the
    // view would be counted too.
    std::size_t n = 0;
    for (const auto* w : view.findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("throwChip."))) ++n;
    return n;
}

struct ThrowRingViewTest : ::testing::Test {
    // The comma makes the application first and then yields the harness, and both are ready before
    // the view below is built.
    wendrix::ViewHarness& harness = (testing::testApp(), wendrix::ViewHarness::shared());
    // Declared before the view, which is built on it, and so destroyed after it.
    ThrowTargetsState state;
    ThrowRingView view{state};

    void SetUp() override {
        // The harness is shared and outlives a test, so nothing set on it earlier may carry over.
        harness.reset();
        // The ring's full size, which puts the disc's centre at (152, 152), the point the tests
        // measure from.
        view.resize(304, 304);
        // Accent and appearance are set explicitly because later tests compare colours.
        wendrix::ViewEnvironment::setAccent(&view, wendrix::Accent(wendrix::AccentPair::fenro()));
        wendrix::ViewEnvironment::setAppearance(&view, wendrix::Appearance::dark);
    }
    // Looks the chip up by name at each call, so it finds the present one after the table changes.
    // Null when the slot has no chip; tests that use the result directly set the slots first.
    ThrowChip* chip(ThrowSlot s) const {
        return view.findChild<ThrowChip*>(QStringLiteral("throwChip.") + QString::fromStdString(s.key()));
    }
    std::size_t chipCount() const { return chipsOf(view); }
};

TEST_F(ThrowRingViewTest, DrawsOneChipPerSlotWithATargetOnItsRing) {
    EXPECT_EQ(chipCount(), 0u) << "an empty table";
    state.setSlots(nearOnly());
    EXPECT_EQ(chipCount(), 8u);
    for (std::size_t i = 8; i < 16; ++i) EXPECT_EQ(chip(ThrowSlot::at(i)), nullptr) << ThrowSlot::at(i).key();

    state.setSlots(everySlot());
    ASSERT_EQ(chipCount(), 16u);
    const QPointF centre(152, 152);
    for (const ThrowSlot s : ThrowSlot::all()) {
        SCOPED_TRACE(s.key());
        const ThrowChip* c = chip(s);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->small(), s.ring == ThrowRing::far);
        // A widget's geometry is in whole pixels, so its centre can lie up to half a point from
        // the exact offset.
        const QPointF at = QRectF(c->geometry()).center();
        EXPECT_LE(std::abs(at.x() - (centre + ThrowRingDisc::offset(s, 66, 118)).x()), 0.5);
        EXPECT_LE(std::abs(at.y() - (centre + ThrowRingDisc::offset(s, 66, 118)).y()), 0.5);
    }
    EXPECT_EQ(chip(slot(ThrowRing::near, ThrowDirection::up))->card().size(), QSizeF(46, 33));
    EXPECT_EQ(chip(slot(ThrowRing::far, ThrowDirection::up))->card().size(), QSizeF(40, 28));
}

TEST_F(ThrowRingViewTest, LightingASlotGrowsItAndQuietsTheOthers) {
    state.setSlots(everySlot());
    for (const ThrowSlot s : ThrowSlot::all()) {
        EXPECT_FALSE(chip(s)->lit());
        EXPECT_FALSE(chip(s)->quiet()) << "nothing lit: every chip in full colour";
    }
    const ThrowSlot lit = slot(ThrowRing::far, ThrowDirection::right);
    // Taken while nothing is lit, as the reference for the shadow check below.
    const QImage before = wendrix::ViewHarness::grab(*chip(lit));
    state.setLit(lit);
    // Long enough for the spring to end, so the size below can be compared exactly: 40 by 28 grows
    // to 44.8 by 31.36.
    harness.advance(2);
    for (const ThrowSlot s : ThrowSlot::all()) {
        SCOPED_TRACE(s.key());
        EXPECT_EQ(chip(s)->lit(), s == lit);
        EXPECT_EQ(chip(s)->quiet(), s != lit);
    }
    EXPECT_EQ(chip(lit)->card().size(), QSizeF(40 * 1.12, 28 * 1.12));

    // The accent shadow shows just under the grown card; unlit, nothing is there.
    const QImage after = wendrix::ViewHarness::grab(*chip(lit));
    const double ratio = after.devicePixelRatio();
    // Two points under the card as grown, at the middle of the chip. The same pixel is read in
    // both images, so it must be empty in the first and tinted in the second.
    const QPointF below(chip(lit)->width() / 2.0, chip(lit)->card().bottom() + 2);
    const QPoint px = (below * ratio).toPoint();
    EXPECT_EQ(before.pixelColor(px).alpha(), 0);
    const QColor glow = after.pixelColor(px);
    EXPECT_GT(glow.alpha(), 10);

    // The lit chip's picture is in the accent; a quiet one's has no colour left.
    const auto mostSaturated = [](ThrowChip* c) {
        const QImage image = wendrix::ViewHarness::grab(*c);
        const double r = image.devicePixelRatio();
        // The card less 6 points at the sides and 5 at top and bottom, in device pixels, which
        // keeps the card's border out of the measure. The lit far card leaves 32.8 by 21.36
        // points.
        const QRect glyph = QRectF(c->card().adjusted(6, 5, -6, -5).topLeft() * r, c->card().adjusted(6, 5, -6, -5).size() * r).toRect();
        int most = 0;
        for (int y = glyph.top(); y <= glyph.bottom(); ++y)
            for (int x = glyph.left(); x <= glyph.right(); ++x) {
                const QColor px = image.pixelColor(x, y);
                // How far apart the colour's channels are: the card's fill is nearly grey.
                if (px.alpha() > 128)
                    most = std::max(most, std::max({px.red(), px.green(), px.blue()}) - std::min({px.red(), px.green(), px.blue()}));
            }
        return most;
    };
    // The measure is the widest gap between a pixel's channels: a colour of 200, 90, 40 scores 160
    // and a pure grey 0. The space between the limits 80 and 30 keeps the two looks clearly apart.
    EXPECT_GT(mostSaturated(chip(lit)), 80);
    EXPECT_LT(mostSaturated(chip(slot(ThrowRing::near, ThrowDirection::up))), 30);

    state.setLit(std::nullopt);
    // The flags switch with the state, before any time passes; the size and colour follow with the
    // animation.
    EXPECT_FALSE(chip(lit)->lit());
    EXPECT_FALSE(chip(slot(ThrowRing::near, ThrowDirection::up))->quiet());
}

TEST_F(ThrowRingViewTest, AnotherLitSlotSpringsThereUnlessMotionIsReduced) {
    state.setSlots(everySlot());
    const ThrowSlot first = slot(ThrowRing::near, ThrowDirection::left);
    const ThrowSlot second = slot(ThrowRing::near, ThrowDirection::upLeft);
    state.setLit(first);
    harness.advance(2);
    state.setLit(second);
    // Catches both springs midway: one card is growing from 46 towards 51.52 while the other
    // shrinks back, so neither width may equal an end value.
    harness.advance(0.05);
    const double growing = chip(second)->card().width();
    const double shrinking = chip(first)->card().width();
    EXPECT_GT(growing, 46) << "on its way";
    EXPECT_LT(growing, 46 * 1.12);
    EXPECT_GT(shrinking, 46);
    EXPECT_LT(shrinking, 46 * 1.12);
    EXPECT_GT(chip(first)->quietAmount(), 0);
    EXPECT_LT(chip(first)->quietAmount(), 1);
    harness.advance(2);
    // A finished spring must rest exactly on its target, not merely near it.
    EXPECT_DOUBLE_EQ(chip(second)->card().width(), 46 * 1.12);
    EXPECT_DOUBLE_EQ(chip(first)->card().width(), 46);
    EXPECT_EQ(chip(first)->quietAmount(), 1);

    // Reduced motion takes the kit's short reduced form: settled well before the spring would be.
    harness.systemReduceMotion = true;
    // Lit after the setting is switched on, so that the animation this starts is the reduced one.
    state.setLit(first);
    const double travel = wendrix::Motion::animationForSpring(wendrix::MotionSpec::travel, false)->duration();
    const double reduced = wendrix::Motion::animationForSpring(wendrix::MotionSpec::travel, true)->duration();
    // Without this gap the check below could not tell the reduced form from the full spring.
    ASSERT_LT(reduced, travel);
    harness.advance(reduced + 0.02);
    EXPECT_DOUBLE_EQ(chip(first)->card().width(), 46 * 1.12);
    EXPECT_EQ(chip(second)->litAmount(), 0);
}

TEST_F(ThrowRingViewTest, ChipsMadeWhileASlotIsLitTakeTheLitLookAtOnce) {
    state.setSlots(nearOnly());
    const ThrowSlot lit = slot(ThrowRing::near, ThrowDirection::right);
    state.setLit(lit);
    // The table changes with no time passed since the slot was lit. A card still waiting on its
    // spring would measure 46, so the widths below show that the chips start in their final look.
    state.setSlots(everySlot());
    EXPECT_DOUBLE_EQ(chip(lit)->card().width(), 46 * 1.12);
    EXPECT_EQ(chip(slot(ThrowRing::far, ThrowDirection::right))->quietAmount(), 1);
}

TEST_F(ThrowRingViewTest, AnEmptyTableDrawsTheDiscTheGuideAndTheDot) {
    const QImage image = wendrix::ViewHarness::grab(view);
    const double ratio = image.devicePixelRatio();
    auto at = [&](double x, double y) { return image.pixelColor((QPointF(x, y) * ratio).toPoint()); };
    const QColor dot = at(152, 152);
    // Forty points above the centre is plain disc: clear of the dot, inside the guide, and without
    // chips because the table is empty.
    const QColor disc = at(152, 152 - 40);
    EXPECT_EQ(disc.alpha(), 255);
    EXPECT_NE(dot, disc) << "the accent dot at the centre";
    EXPECT_GT(dot.saturation(), disc.saturation());
    // The guide lies halfway between the rings, 92 points out; a dash or gap may fall on any one
    // pixel, so look along an arc.
    bool guide = false;
    // Compares points 92 out, which is (66 + 118) / 2, with plain disc 100 out at the same angle,
    // and stops at the first that differs. Thirty degrees is enough to meet a dash.
    for (int deg = 0; deg < 30 && !guide; ++deg) {
        const double a = deg * M_PI / 180;
        guide = at(152 + 92 * std::sin(a), 152 - 92 * std::cos(a)) != at(152 + 100 * std::sin(a), 152 - 100 * std::cos(a));
    }
    EXPECT_TRUE(guide);
    // The point lies about 212 from the centre, well beyond the disc's 152.
    EXPECT_EQ(at(2, 2).alpha(), 0) << "outside the disc";
}

TEST_F(ThrowRingViewTest, OffScreenTheDiscIsTheWindowTopColourAt92Percent) {
    const auto discAlpha = [&] {
        const QImage image = wendrix::ViewHarness::grab(view);
        return image.pixelColor((QPointF(152, 152 - 40) * image.devicePixelRatio()).toPoint()).alpha();
    };
    EXPECT_EQ(discAlpha(), 255);
    wendrix::ViewEnvironment::setOffscreen(&view, true);
    // 92 % over the ring's own shadow and under its 4 % tint.
    EXPECT_GE(discAlpha(), 235);
    // 92 % of 255 is 234.6. The shadow below and the tint above add a little, so the limits start
    // at 235 and still stay short of opaque.
    EXPECT_LE(discAlpha(), 246);
}

TEST(ThrowTargetsState, TellsItsObserverOfEveryChangeButARepeatedLitSlot) {
    ThrowTargetsState state;
    int told = 0;
    state.observe([&] { ++told; });
    const ThrowSlot s = slot(ThrowRing::near, ThrowDirection::left);
    state.setLit(s);
    // The same slot again is no change, so the count stays at 1; clearing it and replacing the
    // table then bring it to 3.
    state.setLit(s);
    EXPECT_EQ(told, 1);
    state.setLit(std::nullopt);
    state.setSlots(nearOnly());
    EXPECT_EQ(told, 3);
}

TEST(ThrowTargets, MakesItsPanelOnceAndKeepsTheTargetsWhileHidden) {
    wendrix::ViewHarness& harness = (testing::testApp(), wendrix::ViewHarness::shared());
    harness.reset();
    ThrowTargets targets;
    // The panel does not exist until the first show.
    EXPECT_EQ(targets.panel(), nullptr);
    const Rect frame = ThrowTargets::ringFrame({700, 400}, Rect(0, 25, 1440, 875));
    targets.show(frame, nearOnly(), {}, wendrix::AccentPair::fenro(), true);
    auto* panel = targets.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(targets.shown(), frame);
    EXPECT_EQ(panel->geometry(), QRect(548, 248, 304, 304));
    // The ring is centred on the pointer, so its panel lies under it and must let mouse events
    // through.
    EXPECT_TRUE(panel->ignoresMouse());
    // Lit on purpose, so that the next show can prove it starts with nothing lit.
    targets.state().setLit(slot(ThrowRing::near, ThrowDirection::up));

    targets.hide(true);
    EXPECT_FALSE(targets.shown());
    EXPECT_EQ(targets.state().slots().size(), 8u) << "kept while hidden";

    targets.show(frame, everySlot(), {}, wendrix::AccentPair::fenro(), true);
    // The same panel is used again, now with the new table's sixteen chips in place of the eight
    // kept while hidden.
    EXPECT_EQ(targets.panel(), panel) << "made once";
    EXPECT_FALSE(targets.state().lit()) << "no slot lit on a new show";
    EXPECT_EQ(chipsOf(*targets.view()), 16u);
}

// Without a compositor the square's corners would show black: only the disc shows, and as a fade
// or a grow cannot be seen there (each frame would draw the disc darkened, or the shape's edge
// bare), it comes and goes at once. Asked at each show: a compositor that starts or stops in
// between is followed.
TEST(ThrowTargets, WithoutACompositorOnlyTheDiscShowsAndComesAndGoesAtOnce) {
    wendrix::ViewHarness& harness = (testing::testApp(), wendrix::ViewHarness::shared());
    harness.reset();
    platform::SimOverlayStacking stacking;
    // Set before the show, since that is when the compositor is asked about.
    stacking.composited = false;
    ThrowTargets targets(nullptr, &stacking);
    const Rect visible(0, 25, 1440, 875);
    targets.show(ThrowTargets::ringFrame({700, 400}, visible), everySlot(), {}, wendrix::AccentPair::fenro(), false);
    auto* panel = targets.panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(targets.shaped());
    EXPECT_TRUE(targets.view()->cut()) << "the disc drawn over an opaque fill of the cut";
    const QRegion mask = panel->mask();
    EXPECT_TRUE(mask.contains(QPoint(152, 152)));
    // The disc's radius is half the side, so it touches the middle of all four sides. The point
    // (40, 40) is about 158 from the centre and falls outside the 152.
    for (const QPoint inside : {QPoint(152, 1), QPoint(1, 152), QPoint(302, 152), QPoint(152, 302)})
        EXPECT_TRUE(mask.contains(inside)) << inside.x() << "," << inside.y() << ": the disc reaches the square's sides";
    for (const QPoint corner : {QPoint(0, 0), QPoint(303, 0), QPoint(0, 303), QPoint(303, 303), QPoint(40, 40)})
        EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y() << ": outside the disc";
    EXPECT_EQ(panel->presentationOpacity(), 1) << "at full strength at once";
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::growKey));
    // Asks for the animated way out, yet the panel must be gone without the harness advancing.
    targets.hide(false);
    EXPECT_FALSE(panel->isVisible()) << "gone at once, not a fade later";

    // A visible frame lower than the ring: the disc stays centred in the panel and cut to it.
    targets.show(ThrowTargets::ringFrame({700, 400}, Rect(0, 300, 1440, 200)), everySlot(), {}, wendrix::AccentPair::fenro(), false);
    // In a panel 200 high the centre is (152, 100). The disc loses its top and bottom but keeps
    // its full width at the middle row, so the mask still spans the panel, while (2, 2), about 179
    // away, stays outside.
    EXPECT_EQ(panel->size(), QSize(304, 200));
    EXPECT_EQ(panel->mask().boundingRect(), QRect(0, 0, 304, 200));
    EXPECT_FALSE(panel->mask().contains(QPoint(2, 2)));
    EXPECT_TRUE(panel->mask().contains(QPoint(152, 100)));
    targets.hide(true);

    // Changed while the ring is hidden, so the same panel must drop its mask at the next show.
    stacking.composited = true;
    targets.show(ThrowTargets::ringFrame({700, 400}, visible), everySlot(), {}, wendrix::AccentPair::fenro(), false);
    EXPECT_FALSE(targets.shaped());
    EXPECT_FALSE(targets.view()->cut());
    EXPECT_TRUE(panel->mask().isEmpty()) << "with a compositor the whole square shows";
    EXPECT_TRUE(panel->hasAnimation(wendrix::PanelMotion::growKey)) << "and the ring grows in";
    targets.hide(false);
    // The panel stays visible until the fade ends, which takes the harness moving on.
    EXPECT_TRUE(panel->isVisible()) << "fading out";
    harness.advance(1);
    EXPECT_FALSE(panel->isVisible());
}

// A compositing manager that stops or starts while the ring shows: the ring takes its form at
// once, not only at its next show; a hidden ring is left as it is.
TEST(ThrowTargets, FollowsACompositorThatStopsOrStartsWhileItShows) {
    wendrix::ViewHarness& harness = (testing::testApp(), wendrix::ViewHarness::shared());
    harness.reset();
    platform::SimOverlayStacking stacking;
    ThrowTargets targets(nullptr, &stacking);
    targets.show(ThrowTargets::ringFrame({700, 400}, Rect(0, 25, 1440, 875)), everySlot(), {}, wendrix::AccentPair::fenro(), false);
    auto* panel = targets.panel();
    ASSERT_NE(panel, nullptr);
    // The change below has to arrive while the ring is still growing, or the check that the growth
    // is cut short would prove nothing.
    ASSERT_TRUE(panel->hasAnimation(wendrix::PanelMotion::growKey));

    stacking.compositorChanged(false);
    EXPECT_TRUE(targets.shaped());
    EXPECT_TRUE(targets.view()->cut());
    EXPECT_FALSE(panel->mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(panel->mask().contains(QPoint(152, 152)));
    EXPECT_FALSE(panel->hasAnimation(wendrix::PanelMotion::growKey)) << "at full size at once";
    EXPECT_EQ(panel->presentationOpacity(), 1) << "and full strength";

    // The way back needs no new show either: the mask and the cut go as soon as the compositor
    // reports.
    stacking.compositorChanged(true);
    EXPECT_FALSE(targets.shaped());
    EXPECT_FALSE(targets.view()->cut());
    EXPECT_TRUE(panel->mask().isEmpty());

    // Hidden before the change, so the empty mask shows that the notification passes a hidden
    // panel by.
    targets.hide(true);
    stacking.compositorChanged(false);
    EXPECT_TRUE(panel->mask().isEmpty()) << "a hidden ring takes its form at its next show";
}

} // namespace
} // namespace fenro
