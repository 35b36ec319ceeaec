#include "fenro/geometry/WindowMatch.h"
#include "fenro/pointer/PointerGesture.h"

#include "DeskFixtures.h"

#include <gtest/gtest.h>

namespace fenro {
namespace {

using PG = PointerGesture;
using K = PointerGestureKind;
using D = ThrowDirection;
using wendrix::Point;
using wendrix::Rect;

const DragKeys throwKeys = DragKeys::option() | DragKeys::command();
const DragKeys moveKeys = DragKeys::control() | DragKeys::command();
const DragKeys resizeKeys = DragKeys::control() | DragKeys::shift() | DragKeys::command();

const Rect startFrame{100, 100, 400, 300};

PointerSettings allOn() {
    PointerSettings s;
    s.throwOn = s.moveOn = s.resizeOn = true;
    return s;
}

// Drives a machine over two side-by-side 1000x800 displays, tracking the pointer and time so
// that each test states only the steps that matter.
struct Driver {
    PG machine{allOn(), fixtures::pair(), Options{}, true};
    Point pointer{300, 200};
    DragKeys keys;
    double time = 10;

    PG::Effects press(DragKeys k) {
        keys = k;
        return machine.handle(PG::Keys{k, time});
    }
    PG::Effects moveBy(double dx, double dy, double dt = 0.01) {
        time += dt;
        pointer = pointer + Point{dx, dy};
        return machine.handle(PG::Moved{pointer, {dx, dy}, keys, time});
    }
    PG::Effects answer(std::optional<PG::Start> start) { return machine.handle(PG::Window{start}); }

    // Keys down, past the arming wait and distance, answered with `start`.
    PG::Effects engage(DragKeys k, std::optional<PG::Start> start = PG::Start{startFrame, true}) {
        press(k);
        time += PG::armDelay;
        const auto found = moveBy(PG::armDistance, 0);
        EXPECT_EQ(found.size(), 1u);
        return answer(start);
    }
};

TEST(PointerGesture, TravelCountsOnlyAfterTheArmingWait) {
    Driver d;
    d.time = 10.00;
    EXPECT_TRUE(d.press(throwKeys).empty());
    EXPECT_EQ(d.machine.phase(), PG::Phase::armed(K::throwing));
    EXPECT_TRUE(d.moveBy(3, 0, 0.05).empty());
    EXPECT_TRUE(d.moveBy(0, 3, 0.05).empty());
    EXPECT_TRUE(d.moveBy(1, 0, 0.06).empty());  // 10.16: counted, 1 point
    EXPECT_EQ(d.machine.phase(), PG::Phase::armed(K::throwing));
    const auto found = d.moveBy(0, -3, 0.04);   // 10.20: 4 points
    EXPECT_EQ(found, (PG::Effects{PG::Find{d.pointer, K::throwing, false}}));
    EXPECT_EQ(d.machine.phase(), PG::Phase::finding(K::throwing));
    EXPECT_TRUE(d.moveBy(50, 0).empty());  // nothing while finding
}

TEST(PointerGesture, KeysChooseTheGestureExactly) {
    PointerSettings onlyMove = allOn();
    onlyMove.throwOn = false;
    struct Case {
        PointerSettings settings;
        DragKeys keys;
        PG::Phase expected;
    };
    const Case cases[] = {
        {allOn(), throwKeys, PG::Phase::armed(K::throwing)},
        {allOn(), moveKeys, PG::Phase::armed(K::move)},
        {allOn(), resizeKeys, PG::Phase::armed(K::resize)},
        {allOn(), throwKeys | DragKeys::shift(), PG::Phase::idle()},  // extra keys do not match
        {allOn(), DragKeys::command(), PG::Phase::idle()},
        {onlyMove, throwKeys, PG::Phase::idle()},  // throwing is off
        {onlyMove, moveKeys, PG::Phase::armed(K::move)},
    };
    for (const Case& c : cases) {
        PG g(c.settings, fixtures::single(), Options{}, false);
        EXPECT_TRUE(g.handle(PG::Keys{c.keys, 1}).empty());
        EXPECT_EQ(g.phase(), c.expected) << c.keys.raw;
    }

    // A move carrying other keys is a keys change: the pointer counts toward nothing yet.
    Driver d;
    const auto effects = d.machine.handle(PG::Moved{{10, 10}, {50, 0}, moveKeys, 20});
    EXPECT_TRUE(effects.empty());
    EXPECT_EQ(d.machine.phase(), PG::Phase::armed(K::move));
    EXPECT_EQ(d.machine.held(), moveKeys);
}

TEST(PointerGesture, ThrowLightsTargetsAndHidesThem) {
    Driver d;
    d.pointer = {1300, 200};  // on the second display
    const auto shown = d.engage(throwKeys);
    EXPECT_EQ(shown, (PG::Effects{PG::ShowTargets{1, d.pointer}}));
    EXPECT_EQ(d.machine.phase(), PG::Phase::engaged(K::throwing));

    // The arming travel is not part of the throw: 26 more points stay in the dead zone.
    EXPECT_TRUE(d.moveBy(26, 0).empty());
    const auto lit = d.moveBy(4, 0);
    // rightHalf of the second display (1500, 0, 500, 800), inset by 8.
    const auto rightHalf = LayoutRef::command(Command::rightHalf);
    const ThrowSlot nearRight{ThrowRing::near, D::right};
    EXPECT_EQ(lit, (PG::Effects{PG::Show{Rect{1508, 8, 484, 784}, nearRight, rightHalf}, PG::Haptic{}}));
    EXPECT_TRUE(d.moveBy(5, 0).empty());  // same target: nothing new

    EXPECT_EQ(d.moveBy(-15, 0), (PG::Effects{PG::Hide{}}));  // back to 20 points
    EXPECT_EQ(d.press(DragKeys{}), (PG::Effects{PG::HideTargets{}}));
    EXPECT_EQ(d.machine.phase(), PG::Phase::idle());
}

// At a screen scale the ring is drawn larger: its dead zone and far ring lie the scale's number
// of the pointer's pixels out for each of the ring's.
TEST(PointerGesture, TheRingsZonesLieFurtherOutAtAScreenScale) {
    struct Case {
        double ratio;
        double travel;  // the pointer's pixels to the right
        std::optional<ThrowRing> ring;
    };
    const std::vector<Case> cases{
        {1, 27, std::nullopt}, {1, 30, ThrowRing::near}, {1, 150, ThrowRing::far},
        {2, 50, std::nullopt}, {2, 60, ThrowRing::near}, {2, 150, ThrowRing::near}, {2, 290, ThrowRing::far},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ratio) + " at " + std::to_string(c.travel));
        Driver d;
        d.machine.haptic = false;
        d.machine.pixelRatio = c.ratio;
        d.engage(throwKeys);
        d.moveBy(c.travel, 0);
        const auto& lit = d.machine.lit();
        ASSERT_EQ(lit.has_value(), c.ring.has_value());
        if (lit) EXPECT_EQ(lit->slot, (ThrowSlot{*c.ring, D::right}));
    }
}

TEST(PointerGesture, ReleasingOnALitTargetThrows) {
    Driver d;
    d.machine.haptic = false;
    d.engage(throwKeys);
    const auto rightHalf = LayoutRef::command(Command::rightHalf);
    EXPECT_EQ(d.moveBy(30, 0).size(), 1u);  // show, no haptic
    EXPECT_EQ(d.press(DragKeys{}), (PG::Effects{PG::Hide{}, PG::HideTargets{}, PG::ThrowTo{rightHalf, 0}}));
    EXPECT_FALSE(d.machine.lit());
    EXPECT_FALSE(d.machine.start());
}

TEST(PointerGesture, ThrowTargetsWithoutAPreview) {
    PointerSettings s = allOn();
    s.showTargets = false;
    s.setSlotCommand({ThrowRing::far, D::upLeft}, Command::nextDisplay);
    Driver d;
    d.machine.setSettings(s);
    d.machine.haptic = false;
    d.pointer = {-500, -500};  // off every display: the window's display is used
    EXPECT_TRUE(d.engage(throwKeys, PG::Start{{1200, 100, 300, 300}, true}).empty());
    EXPECT_EQ(d.machine.display(), 1);

    const auto next = LayoutRef::command(Command::nextDisplay);
    EXPECT_EQ(d.moveBy(-200, -200), (PG::Effects{PG::Show{std::nullopt, {ThrowRing::far, D::upLeft}, next}}));
    EXPECT_EQ(d.press(DragKeys{}), (PG::Effects{PG::Hide{}, PG::ThrowTo{next, 1}}));
}

TEST(PointerGesture, CustomSlotsFollowTheUsersLayouts) {
    const CustomLayout quarter{"0a1b2c3d", "Quarter", LayoutShape::grid({2, 2, 0, 0, 1, 1}), std::nullopt};
    const ThrowSlot nearUp{ThrowRing::near, D::up};
    PointerSettings s = allOn();
    s.setSlot(nearUp, LayoutRef::custom(quarter.id));

    Driver d;
    d.machine.setSettings(s);
    d.machine.haptic = false;
    d.engage(throwKeys);
    EXPECT_TRUE(d.moveBy(0, -40).empty());  // the layout does not exist: no target
    EXPECT_EQ(d.press(DragKeys{}), (PG::Effects{PG::HideTargets{}}));

    d.machine.setCustoms({quarter});
    d.engage(throwKeys);
    EXPECT_EQ(d.moveBy(0, -40),
              (PG::Effects{PG::Show{Rect{8, 8, 484, 384}, nearUp, LayoutRef::custom(quarter.id)}}));
    d.machine.setCustoms({});
    // The layout went away mid-throw: the next move puts the target out.
    EXPECT_EQ(d.moveBy(0, -1), (PG::Effects{PG::Hide{}}));
}

TEST(PointerGesture, MoveAndResizeFollowThePointer) {
    Driver d;
    d.pointer = {146, 120};
    d.engage(moveKeys);  // engaged at (150, 120)
    EXPECT_EQ(d.machine.phase(), PG::Phase::engaged(K::move));
    EXPECT_EQ(d.moveBy(20.5, -0.5), (PG::Effects{PG::MoveTo{{121, 99, 400, 300}}}));
    EXPECT_EQ(d.press(DragKeys{}), (PG::Effects{PG::Finished{startFrame}}));

    d.pointer = {96, 100};
    d.engage(resizeKeys);  // grabbed at (100, 100): the top-left corner
    EXPECT_EQ(d.moveBy(350, 0), (PG::Effects{PG::ResizeTo{{380, 100, 120, 300}}}));
    EXPECT_EQ(d.moveBy(-400, -50), (PG::Effects{PG::ResizeTo{{50, 50, 450, 350}}}));
}

TEST(PointerGesture, ChangingKeysWhileEngagedCarriesOnWithTheSameWindow) {
    Driver d;
    d.pointer = {446, 350};
    d.engage(moveKeys);  // engaged at (450, 350): bottom right
    d.moveBy(10, 0);
    EXPECT_EQ(d.press(resizeKeys),
              (PG::Effects{PG::Finished{startFrame}, PG::Find{d.pointer, K::resize, true}}));
    EXPECT_EQ(d.machine.phase(), PG::Phase::finding(K::resize));
    const Rect moved{110, 100, 400, 300};
    EXPECT_TRUE(d.answer(PG::Start{moved, true}).empty());
    // No arming wait: the next move resizes.
    EXPECT_EQ(d.moveBy(20, 10, 0.001), (PG::Effects{PG::ResizeTo{{110, 100, 420, 310}}}));
}

TEST(PointerGesture, AnyKeyButtonOrCancelPutsTheWindowBack) {
    const PG::Event enders[] = {PG::KeyPress{true}, PG::KeyPress{false}, PG::Button{}, PG::Cancel{}};
    for (const auto& ender : enders) {
        Driver d;
        d.engage(moveKeys);
        d.moveBy(40, 40);
        EXPECT_EQ(d.machine.handle(ender), (PG::Effects{PG::PutBack{startFrame}}));
        EXPECT_EQ(d.machine.phase(), PG::Phase::ignored());
        EXPECT_TRUE(d.moveBy(40, 40, 1).empty());
        EXPECT_TRUE(d.press(DragKeys{}).empty());  // released: nothing more to finish
        // Pressed again, the gesture starts over.
        d.press(moveKeys);
        EXPECT_EQ(d.machine.phase(), PG::Phase::armed(K::move));
    }

    // A throw ended the same way hides what it showed and throws nothing.
    Driver t;
    t.engage(throwKeys);
    t.moveBy(40, 0);
    EXPECT_EQ(t.machine.handle(PG::Button{}), (PG::Effects{PG::Hide{}, PG::HideTargets{}}));

    // Before a window was found there is nothing to put back.
    Driver a;
    a.press(throwKeys);
    EXPECT_TRUE(a.machine.handle(PG::Cancel{}).empty());
    EXPECT_EQ(a.machine.phase(), PG::Phase::ignored());

    Driver idle;
    EXPECT_TRUE(idle.machine.handle(PG::KeyPress{true}).empty());
    EXPECT_EQ(idle.machine.phase(), PG::Phase::idle());
}

TEST(PointerGesture, AnswersThatDoNotFitAreIgnored) {
    // No window, or a fixed-size window for a resize: the attempt ends quietly.
    Driver none;
    EXPECT_TRUE(none.engage(throwKeys, std::nullopt).empty());
    EXPECT_EQ(none.machine.phase(), PG::Phase::ignored());
    EXPECT_TRUE(none.moveBy(100, 0).empty());

    Driver fixed;
    EXPECT_TRUE(fixed.engage(resizeKeys, PG::Start{startFrame, false}).empty());
    EXPECT_EQ(fixed.machine.phase(), PG::Phase::ignored());

    Driver moving;
    EXPECT_TRUE(moving.engage(moveKeys, PG::Start{startFrame, false}).empty());  // moving a fixed-size window is fine
    EXPECT_EQ(moving.machine.phase(), PG::Phase::engaged(K::move));

    // A late answer after the keys were released.
    Driver late;
    late.press(moveKeys);
    late.time += 1;
    late.moveBy(10, 0);
    late.press(DragKeys{});
    EXPECT_TRUE(late.answer(PG::Start{startFrame, true}).empty());
    EXPECT_EQ(late.machine.phase(), PG::Phase::idle());
    EXPECT_FALSE(late.machine.start());
}

TEST(PointerMove, CornersAndFrames) {
    const Rect f = startFrame;  // mid (300, 250)
    struct CornerCase {
        Point p;
        PointerMove::Corner expected;
    };
    const CornerCase corners[] = {
        {{299, 249}, PointerMove::Corner::topLeft},
        {{300, 249}, PointerMove::Corner::topRight},
        {{299, 250}, PointerMove::Corner::bottomLeft},
        {{300, 250}, PointerMove::Corner::bottomRight},
    };
    for (const auto& c : corners) EXPECT_EQ(PointerMove::corner(c.p, f), c.expected) << c.p;

    EXPECT_EQ(PointerMove::movedFrame(f, {150, 120}, {170.5, 119.5}), (Rect{121, 99, 400, 300}));
    EXPECT_EQ(PointerMove::movedFrame(f, {0, 0}, {-2.5, 2.4}), (Rect{97, 102, 400, 300}));

    const wendrix::Size minimum{120, 80};
    struct ResizeCase {
        PointerMove::Corner corner;
        Point by;
        Rect expected;
    };
    const ResizeCase resizes[] = {
        {PointerMove::Corner::topLeft, {350, 0}, {380, 100, 120, 300}},
        {PointerMove::Corner::topLeft, {-10, 250}, {90, 320, 410, 80}},
        {PointerMove::Corner::topRight, {-350, -20.5}, {100, 79, 120, 321}},
        {PointerMove::Corner::bottomLeft, {30, -400}, {130, 100, 370, 80}},
        {PointerMove::Corner::bottomRight, {50.5, 20}, {100, 100, 451, 320}},
        {PointerMove::Corner::bottomRight, {-1000, -1000}, {100, 100, 120, 80}},
    };
    for (const auto& r : resizes)
        EXPECT_EQ(PointerMove::resizedFrame(r.corner, f, {0, 0}, r.by, minimum), r.expected) << r.by;
}

TEST(WindowMatch, WindowUnderThePointer) {
    const Rect target{100, 100, 400, 300};
    const std::vector<Rect> frames{{0, 0, 50, 50}, {101.1, 100, 400, 300}, {100.5, 99.5, 400.9, 300}};
    using U = WindowMatch::Under;
    EXPECT_EQ(WindowMatch::under(Rect{100.9, 100, 400, 300}, frames, target), U::hit());
    EXPECT_EQ(WindowMatch::under(Rect{101.1, 100, 400, 300}, frames, target), U::window(2));
    EXPECT_EQ(WindowMatch::under(std::nullopt, frames, target), U::window(2));
    EXPECT_EQ(WindowMatch::under(Rect{100, 100, 398.9, 300}, {}, target), std::nullopt);
    EXPECT_TRUE(WindowMatch::sameFrame(target, {99, 101, 401, 299}));
    EXPECT_FALSE(WindowMatch::sameFrame(target, {100, 100, 400, 301.5}));
}

} // namespace
} // namespace fenro
