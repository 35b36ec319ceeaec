// Pointer gestures with held keys and no button, turned on in the settings file the program starts
// from: the throw ring and a throw to a slot, moving a window from anywhere on it and resizing it
// from its nearest corner; and the stack list at the corner of a stacked window.

#include "RoadTest.h"

#include "fenro/app/overlays/StackListRow.h"
#include "fenro/app/overlays/StackListView.h"
#include "fenro/app/overlays/ThrowRingView.h"
#include "fenro/pointer/PointerGesture.h"
#include "fenro/pointer/PointerSettings.h"

namespace fenro::roads {
namespace {

// Throwing with Alt+Super, moving with Ctrl+Super, resizing with Ctrl+Shift+Super (the default
// keys); the stack list on.
constexpr const char* pointerSettings = R"({"pointer": {"throwOn": true, "moveOn": true, "resizeOn": true},
    "layout": {"stackList": true}})";

class PointerRoad : public RoadTest {
protected:
    static void SetUpTestSuite() { openDesktop(pointerSettings); }

    void SetUp() override {
        RoadTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        xterm = desk().openXterm("80x24+500+300");
        ASSERT_TRUE(xterm) << "no xterm";
        start = *desk().frame(*xterm);
        settle();
    }
    // Holds `keys` over the pointer until the gesture is armed, then sets it going with a small move.
    void arm(const std::string& keys) {
        desk().hold(keys, true);
        // The program has heard the keys go down before the delay is counted.
        settle();
        RoadDesktop::pause(PointerGesture::armDelay + 0.25);
        desk().glide(6, 0, 3);
        settle();
    }

    std::optional<xcb_window_t> xterm;
    Frame start;
};

// The shortest horizontal throw to the left that the default slots put into the left half.
std::optional<int> leftHalfThrow() {
    const PointerSettings defaults;
    for (int dx = 20; dx < 300; dx += 5)
        if (const auto slot = defaults.slotForVector(-dx, 0); slot && slot->second == LayoutRef::command(Command::leftHalf)) return dx + 10;
    return std::nullopt;
}

TEST_F(PointerRoad, HoldingTheThrowKeysShowsTheRingAndAThrowPlacesTheWindow) {
    const auto distance = leftHalfThrow();
    ASSERT_TRUE(distance) << "no slot of the default ring puts a window into the left half";
    desk().moveTo(start.centreX(), start.centreY());
    arm("alt+super");
    std::optional<Frame> ring;
    EXPECT_TRUE(RoadDesktop::waitFor([&] {
        for (const Overlay& o : desk().overlays())
            if (o.frame.width == int(ThrowRingView::side) && o.frame.height == int(ThrowRingView::side)) ring = o.frame;
        return ring.has_value();
    })) << "no throw ring\n" << log();
    if (ring) {
        EXPECT_LE(std::abs(ring->centreX() - start.centreX() - 6), 3) << "the ring is centred on the pointer: " << text(ring);
    }
    desk().glide(-*distance, 0, 8);
    settle();
    desk().shot("pointer-throw-ring");
    desk().hold("alt+super", false);
    const Frame u = desk().usable();
    landsIn(*xterm, Frame{u.x, u.y, u.width / 2, u.height});
    // The ring goes once the keys are let go and the window is thrown.
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().overlays().empty(); })) << "the ring stays";
    desk().shot("pointer-throw");
}

TEST_F(PointerRoad, HoldingTheMoveKeysTheWindowFollowsThePointer) {
    desk().moveTo(start.centreX(), start.centreY());
    arm("ctrl+super");
    const Frame before = *desk().frame(*xterm);
    desk().glide(150, 60, 6);
    settle();
    desk().hold("ctrl+super", false);
    std::optional<Frame> now;
    EXPECT_TRUE(RoadDesktop::waitFor([&] {
        now = desk().frame(*xterm);
        return now && std::abs(now->x - (before.x + 150)) <= 8 && std::abs(now->y - (before.y + 60)) <= 8 &&
               now->width == before.width && now->height == before.height;
    })) << "moved to " << text(now) << " from " << text(before) << "\n" << log();
    desk().shot("pointer-move");
}

TEST_F(PointerRoad, HoldingTheResizeKeysTheNearestCornerFollowsThePointer) {
    // Near the bottom-right corner, inside the window.
    desk().moveTo(start.right() - 20, start.bottom() - 20);
    arm("shift+ctrl+super");
    desk().glide(160, 100, 6);
    settle();
    desk().hold("shift+ctrl+super", false);
    const auto steps = desk().steps(*xterm);
    std::optional<Frame> now;
    EXPECT_TRUE(RoadDesktop::waitFor([&] {
        now = desk().frame(*xterm);
        return now && std::abs(now->x - start.x) <= 2 && std::abs(now->y - start.y) <= 2 &&
               std::abs(now->width - (start.width + 166)) <= steps.first + 8 &&
               std::abs(now->height - (start.height + 100)) <= steps.second + 8;
    })) << "resized to " << text(now) << " from " << text(start) << "\n" << log();
    desk().shot("pointer-resize");
}

TEST_F(PointerRoad, TheStackListAtAStackedWindowsCornerBringsTheChosenWindowForward) {
    // A second xterm on the same spot: the two make a stack.
    const auto second = desk().openXterm("80x24+500+300");
    ASSERT_TRUE(second);
    ASSERT_TRUE(RoadDesktop::waitFor([&] { return desk().frame(*second) == desk().frame(*xterm); }))
        << text(desk().frame(*second)) << " and " << text(desk().frame(*xterm)) << " are not on one spot";
    const auto before = desk().stacked("XTerm");
    ASSERT_EQ(before.size(), 2u);
    settle();
    const Frame f = *desk().frame(*second);
    // Resting at the corner.
    desk().moveTo(f.x + 30, f.y + 30);
    desk().glide(-18, -18, 3);
    std::optional<Overlay> list;
    EXPECT_TRUE(RoadDesktop::waitFor([&] {
        // Its card lies just right of and below the window's corner, inside room for its shadow.
        for (const Overlay& o : desk().overlays())
            if (std::abs(o.frame.x - f.x) <= StackListView::margin + 12 && std::abs(o.frame.y - f.y) <= StackListView::margin + 12)
                list = o;
        return list.has_value();
    })) << "no stack list\n" << log();
    ASSERT_TRUE(list);
    desk().shot("pointer-stack-list");
    // Its last row is the back window.
    const int rowY = list->frame.bottom() - StackListView::margin - StackListView::padding - StackListRow::height / 2;
    desk().click(list->frame.centreX(), rowY);
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().stacked("XTerm") == std::vector<xcb_window_t>{before[1], before[0]}; }))
        << log();
    EXPECT_TRUE(RoadDesktop::waitFor([&] { return desk().active() == before[0]; })) << "the chosen window is in front";
    desk().shot("pointer-stack-chosen");
}

} // namespace
} // namespace fenro::roads
