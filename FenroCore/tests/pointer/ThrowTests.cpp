/*
 * Covers the path of a throw: a drag vector picks a slot from its length and angle, a slot has a
 * text key for storage, and the layout assigned to it becomes a frame on a given display. The
 * tables sit on the limits, such as lengths of 28 and 140 and angles halfway between two
 * directions. Frames are worked out for a fixture desk of two displays side by side, each 1000 by
 * 800.
 */
#include "fenro/pointer/Throw.h"
#include "fenro/triggers/Triggers.h"

#include "DeskFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>

namespace fenro {
namespace {

using D = ThrowDirection;
using wendrix::Rect;

constexpr ThrowSlot nearThrowSlot(D d) { return {ThrowRing::near, d}; }
constexpr ThrowSlot farThrowSlot(D d) { return {ThrowRing::far, d}; }

// A vector of length r at `degrees` clockwise from up (y grows downwards).
std::pair<double, double> polar(double r, double degrees) {
    // With y growing downwards, 0 degrees gives (0, -r), which is up, 90 gives (r, 0), right, and
    // 180 gives (0, r), down.
    const double a = degrees * std::numbers::pi / 180;
    return {r * std::sin(a), -r * std::cos(a)};
}

TEST(ThrowSlot, KeysRoundTripAndOddTextsAreRefused) {
    // Stops the test on a wrong count, because fixed positions up to 13 are read further down.
    ASSERT_EQ(ThrowSlot::all().size(), 16u);
    std::set<std::string> keys;
    for (std::size_t i = 0; i < ThrowSlot::all().size(); ++i) {
        const ThrowSlot s = ThrowSlot::all()[i];
        // index() must equal the position in all(), so the order of the list is part of the
        // contract.
        EXPECT_EQ(s.index(), i);
        EXPECT_EQ(ThrowSlot::fromKey(s.key()), s) << s.key();
        keys.insert(s.key());
    }
    // The set drops duplicates, so sixteen entries mean that no two slots share a key.
    EXPECT_EQ(keys.size(), 16u);
    // The near ring first, each ring clockwise from up.
    EXPECT_EQ(ThrowSlot::all()[0].key(), "near.up");
    EXPECT_EQ(ThrowSlot::all()[3].key(), "near.downRight");
    EXPECT_EQ(ThrowSlot::all()[8].key(), "far.up");
    // Position 13 is 8 for the far ring plus 5 steps clockwise from up.
    EXPECT_EQ(ThrowSlot::all()[13].key(), "far.downLeft");

    struct Case {
        const char* text;
        std::optional<ThrowSlot> expected;
    };
    const Case cases[] = {
        {"far.upLeft", farThrowSlot(D::upLeft)},
        {".near.up", std::nullopt},  // an empty first piece leaves one piece
        {"near.", std::nullopt},
        {"near", std::nullopt},
        {"near.up.x", std::nullopt},  // only the first dot splits: "up.x" is no direction
        {"Near.up", std::nullopt},
        {"middle.up", std::nullopt},
        {"near.north", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ThrowSlot::fromKey(c.text), c.expected) << c.text;
}

TEST(Throw, VectorsPickSlots) {
    struct Case {
        double dx, dy;
        std::optional<ThrowSlot> expected;
    };
    // Below 28 there is no slot, from 28 up to but not including 140 the near ring, from 140 the
    // far ring. The straight-line length decides: (-100, -100) is about 141.4 long and so far,
    // though neither part reaches 140. A NaN gives no slot.
    const Case cases[] = {
        {0, -27.9, std::nullopt},
        {27.9, 0, std::nullopt},
        {0, -28, nearThrowSlot(D::up)},
        {0, -140, farThrowSlot(D::up)},
        {139.9, 0, nearThrowSlot(D::right)},
        {140, 0, farThrowSlot(D::right)},
        {20, -20, nearThrowSlot(D::upRight)},  // exactly 45 degrees, length 28.3
        {-1, -100, nearThrowSlot(D::up)},      // 359.4 degrees wraps to up
        {0, 50, nearThrowSlot(D::down)},
        {-50, 0, nearThrowSlot(D::left)},
        {-100, -100, farThrowSlot(D::upLeft)},
        {100, 100, farThrowSlot(D::downRight)},
        {-30, 30, nearThrowSlot(D::downLeft)},
        {0, 0, std::nullopt},
        {std::nan(""), 0, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Throw::slot(c.dx, c.dy), c.expected) << c.dx << "," << c.dy;
}

TEST(Throw, AVectorOnASectorBoundaryGoesClockwise) {
    const D order[] = {D::up, D::upRight, D::right, D::downRight, D::down, D::downLeft, D::left, D::upLeft};
    for (int k = 0; k < 8; ++k) {
        // Each sector is 45 degrees wide and centred on its direction, so up ends at 22.5, upRight
        // at 67.5, and so on.
        const double boundary = 22.5 + 45 * k;
        const auto [ox, oy] = polar(100, boundary);
        // The remainder closes the circle: for k = 7 the boundary is 337.5 and the next sector is
        // up again.
        EXPECT_EQ(Throw::slot(ox, oy), nearThrowSlot(order[(k + 1) % 8])) << boundary;
        const auto [bx, by] = polar(100, boundary - 0.1);
        EXPECT_EQ(Throw::slot(bx, by), nearThrowSlot(order[k])) << boundary - 0.1;
    }
}

TEST(Throw, ChoicesArePlacingCommandsThenDisplayMovesAndRestore) {
    const auto& choices = Throw::commandChoices();
    const auto& placing = Triggers::placingCommands();
    // Three more than the placing commands; the checks below index from the end and rely on this.
    ASSERT_EQ(choices.size(), placing.size() + 3);
    EXPECT_TRUE(std::equal(placing.begin(), placing.end(), choices.begin()));
    EXPECT_EQ(choices[choices.size() - 3], Command::nextDisplay);
    EXPECT_EQ(choices[choices.size() - 2], Command::previousDisplay);
    EXPECT_EQ(choices.back(), Command::restore);
    // Runs over all commands, so isChoice and the list cannot disagree about one that was added to
    // only one of them.
    for (Command c : Command::allCases())
        EXPECT_EQ(Throw::isChoice(c), std::find(choices.begin(), choices.end(), c) != choices.end()) << c.rawValue();
}

TEST(Throw, TargetFrames) {
    const Desk desk = fixtures::pair();
    const Options options;
    const Rect window{100, 100, 300, 200};
    // The fourth of four columns. On the second display, which starts at x 1000, that is 1000 + 3
    // * 250 = 1750 with a width of 250.
    const CustomLayout rightQuarter{"0a1b2c3d", "Right quarter", LayoutShape::grid({4, 1, 3, 0, 1, 1}), std::nullopt};
    const std::vector<CustomLayout> customs{rightQuarter};

    struct Case {
        const char* what;
        LayoutRef ref;
        std::size_t display;
        std::optional<Rect> expected;
    };
    // No frame is the answer for a display index past the desk, for commands that do not place a
    // window on the given display, for an id without a layout, and for a bare shape.
    const Case cases[] = {
        {"command on the first display", LayoutRef::command(Command::leftHalf), 0, Rect{0, 0, 500, 800}},
        {"command on the second display", LayoutRef::command(Command::rightHalf), 1, Rect{1500, 0, 500, 800}},
        {"display outside the desk", LayoutRef::command(Command::leftHalf), 2, std::nullopt},
        {"display move runs as a command", LayoutRef::command(Command::nextDisplay), 0, std::nullopt},
        {"restore runs as a command", LayoutRef::command(Command::restore), 0, std::nullopt},
        {"custom layout", LayoutRef::custom("0a1b2c3d"), 1, Rect{1750, 0, 250, 800}},
        {"custom layout on a bad display", LayoutRef::custom("0a1b2c3d"), 5, std::nullopt},
        {"custom layout that is gone", LayoutRef::custom("ffffffff"), 0, std::nullopt},
        {"bare shape", LayoutRef::shape(LayoutShape::grid({4, 1, 0, 0, 1, 1})), 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Throw::targetFrame(c.ref, c.display, desk, options, customs, window), c.expected) << c.what;

    EXPECT_EQ(Throw::commandFrame(Command::tileAll, 0, desk, options, window), std::nullopt);
    // Centring keeps the window's size: (1000 - 300) / 2 = 350 and (800 - 200) / 2 = 300. The
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(Throw::commandFrame(Command::center, 0, desk, options, window), (Rect{350, 300, 300, 200}));
}

} // namespace
} // namespace fenro
