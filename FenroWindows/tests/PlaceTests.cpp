/*
 * Checks how WindowMover puts a window into a target rectangle, at once with place or in steps
 * with glide. place writes size, position and size, reads back the size the window really took,
 * and writes a position aligned to that size; a pre-move may come first and another alignment
 * last. The simulated window can refuse sizes, shift, answer late or vanish, which drives the
 * branches. Tests compare the resulting frame and the ordered list of writes. Rectangles have
 * their origin at the top left, with y growing downwards.
 */
#include "WindowScene.h"
#include "fenro/windows/WindowMover.h"

#include <gtest/gtest.h>

using fenro::AppWindow;
using fenro::WindowMover;
using platform::SimAsk;
using platform::SimRequest;
using platform::SimValue;
using platform::WindowRef;
using wendrix::Point;
using wendrix::Rect;
using wendrix::Size;

namespace {

// Spans x 0 to 1440 and y 25 to 900. The cases below depend on whether a target touches these
// edges.
const Rect kArea{0, 25, 1440, 875};

// One application with one window at the given start frame, on a desk of its own.
struct Placed {
    WindowScene scene;
    platform::Pid pid;
    WindowRef w;
    AppWindow window;
    explicit Placed(Rect start) {
        pid = scene.desk.addApp("org.example.editor");
        w = scene.desk.addWindow(pid, start);
        window = AppWindow{w, pid};
    }
    // (write, value) of every write to the window, in order.
    std::vector<std::pair<SimAsk, SimValue>> writes() const {
        std::vector<std::pair<SimAsk, SimValue>> out;
        // Needs every recorded write to carry a value, as moves and resizes do.
        for (const auto& r : scene.writesTo(w)) out.emplace_back(r.ask, *r.value);
        return out;
    }
};

using W = std::vector<std::pair<SimAsk, SimValue>>;
SimValue pos(double x, double y) { return Point{x, y}; }
SimValue size(double w, double h) { return Size{w, h}; }

} // namespace

// When the window stays larger than asked, the edge that the target shares with the area is kept.
// For the target from 720 to 1440, a width of 800 gives x = 1440 - 800 = 640. The target from 360
// to 1080 touches neither side, so its centre 720 is kept and x = 720 - 400 = 320. A height of
// 1000 exceeds the area's 875, and then the top stays at 25 and the bottom runs over.
TEST(WindowMoverPlace, ApplicationsThatKeepAnotherSizeAreAlignedInsideTheArea) {
    struct Case {
        const char* name;
        Rect target;
        // A zero leaves that dimension without a minimum.
        std::optional<Size> minSize;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"fits", {0, 25, 720, 875}, std::nullopt, {0, 25, 720, 875}},
        {"wider minimum, left edge kept", {0, 25, 720, 875}, Size{800, 0}, {0, 25, 800, 875}},
        {"wider minimum, right edge kept", {720, 25, 720, 875}, Size{800, 0}, {640, 25, 800, 875}},
        {"wider minimum, centred", {360, 25, 720, 875}, Size{800, 0}, {320, 25, 800, 875}},
        {"taller than the area", {0, 25, 720, 400}, Size{0, 1000}, {0, 25, 720, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Placed t({200, 200, 500, 400});
        t.scene.desk.window(t.w).minSize = c.minSize;
        EXPECT_EQ(t.scene.place(t.window, c.target, kArea), std::optional<Rect>(c.expected));
    }
}

TEST(WindowMoverPlace, WritesInTheFixedOrder) {
    // Already inside the area, no pre-move: size, position, size, then the checked position.
    Placed t({100, 100, 500, 400});
    const Rect target{0, 25, 720, 875};
    t.scene.place(t.window, target, kArea);
    // The last move equals the first because the window took the size asked for; with another size
    // it would carry the aligned position.
    EXPECT_EQ(t.writes(), (W{{SimAsk::resize, size(720, 875)},
                             {SimAsk::move, pos(0, 25)},
                             {SimAsk::resize, size(720, 875)},
                             {SimAsk::move, pos(0, 25)}}));

    // Writing the frame it already has still makes every write.
    Placed same(target);
    EXPECT_EQ(same.scene.place(same.window, target, kArea), std::optional<Rect>(target));
    EXPECT_EQ(same.writes().size(), 4u);
}

// A window is moved wholly into the area before the first resize if enough of it is already
// inside. Starting at x = 840 and 1000 wide, 600 of it lies inside, so it goes to 1440 - 1000 =
// 440. With only 400 inside it is left alone. One that is 2000 wide cannot fit and is put at the
// left edge, x = 0. The height position does not change.
TEST(WindowMoverPlace, WindowMostlyInsideIsFirstBroughtIn) {
    struct Case {
        const char* name;
        Rect start;
        std::optional<Point> preMove;
    };
    const std::vector<Case> cases = {
        {"60% inside", {1440 - 600, 100, 1000, 400}, Point{440, 100}},
        {"40% inside", {1440 - 400, 100, 1000, 400}, std::nullopt},
        {"wholly inside", {100, 100, 500, 400}, std::nullopt},
        {"wider than the area", {-100, 100, 2000, 400}, Point{0, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Placed t(c.start);
        t.scene.place(t.window, {0, 25, 720, 875}, kArea);
        const auto writes = t.writes();
        ASSERT_FALSE(writes.empty());
        if (c.preMove) {
            EXPECT_EQ(writes[0], std::make_pair(SimAsk::move, SimValue(*c.preMove)));
            // The pre-move comes on top of the usual four writes.
            EXPECT_EQ(writes.size(), 5u);
        } else {
            EXPECT_EQ(writes[0].first, SimAsk::resize);
            EXPECT_EQ(writes.size(), 4u);
        }
    }
}

// No resize is attempted when the size cannot be set. The 300 by 200 window is aligned in the
// target instead: x = 1440 - 300 = 1140, and in height it is centred, 25 + (875 - 200) / 2 =
// 362.5, rounded to 363.
TEST(WindowMoverPlace, UnsizableWindowGetsPositionWritesOnly) {
    Placed t({100, 100, 300, 200});
    t.scene.desk.window(t.w).sizeSettable = false;
    // The window keeps 300 wide; the target touches the right edge, so its right edge is kept.
    const auto result = t.scene.place(t.window, {720, 25, 720, 875}, kArea);
    EXPECT_EQ(result, std::optional<Rect>(Rect{1140, 363, 300, 200}));
    EXPECT_EQ(t.writes(), (W{{SimAsk::move, pos(720, 25)}, {SimAsk::move, pos(1140, 363)}}));
}

// The move after the second resize is what makes this work. If the writes ended with that resize,
// a shift of 22 would leave the window at y = 47 instead of 25.
TEST(WindowMoverPlace, ApplicationThatMovesItsWindowWhileResizingEndsOnTarget) {
    Placed t({100, 100, 300, 200});
    t.scene.desk.window(t.w).shiftOnResize = Point{0, 22};
    const Rect target{0, 25, 720, 875};
    EXPECT_EQ(t.scene.place(t.window, target, kArea), std::optional<Rect>(target));
}

TEST(WindowMoverPlace, SizeThatSettlesLateIsAlignedAgain) {
    // Reads of the size: the current frame's, then the check after the writes, then once more.
    Placed t({100, 100, 500, 400});
    // The check after the writes sees 720 and keeps x = 720. The last read sees 800, which gives x
    // = 1440 - 800 = 640 and so a fifth write.
    t.scene.desk.window(t.w).sizeReads = {Size{500, 400}, Size{720, 875}, Size{800, 875}};
    t.scene.place(t.window, {720, 25, 720, 875}, kArea);
    EXPECT_EQ(t.writes(), (W{{SimAsk::resize, size(720, 875)},
                             {SimAsk::move, pos(720, 25)},
                             {SimAsk::resize, size(720, 875)},
                             {SimAsk::move, pos(720, 25)},
                             {SimAsk::move, pos(640, 25)}}));
}

TEST(WindowMoverPlace, ASizeReadBeforeTheWindowManagerAnsweredIsNotAlignedTo) {
    // The window manager has not dealt with the writes in their bound: the read still gives the
    // old size. A move aligned to it would carry that size and undo the writes still to come.
    Placed t({100, 100, 500, 400});
    auto& w = t.scene.desk.window(t.w);
    // The second read repeats the old size. Aligning a width of 500 to the right edge would give x
    // = 940, a move that must not appear in the writes.
    w.sizeReads = {Size{500, 400}, Size{500, 400}};
    w.writesUnanswered = true;
    // No frame read back to report: the caller counts the one it asked for.
    EXPECT_EQ(t.scene.place(t.window, {720, 25, 720, 875}, kArea), std::nullopt);
    EXPECT_EQ(t.writes(), (W{{SimAsk::resize, size(720, 875)},
                             {SimAsk::move, pos(720, 25)},
                             {SimAsk::resize, size(720, 875)}}));
}

// place works from the window reference alone and sends no request to the application. Ending on a
// size read means the reported frame is not older than the last write.
TEST(WindowMoverPlace, OnlyTheWindowIsAskedAndItsFrameIsReadLast) {
    Placed t({100, 100, 500, 400});
    t.scene.place(t.window, {0, 25, 720, 875}, kArea);
    const auto reqs = t.scene.desk.requests();
    ASSERT_GE(reqs.size(), 3u);
    for (const auto& r : reqs) EXPECT_EQ(r.window, t.w);
    EXPECT_EQ(reqs.back().ask, SimAsk::size);
    EXPECT_EQ(reqs.back().kind, SimRequest::Kind::read);
}

TEST(WindowMoverPlace, WindowThatVanishesGivesNoFrame) {
    // The window is gone before the call, after the first resize, or after the second resize and
    // so just before the aligned move. In each case the result is empty and not a stale frame.
    for (int writes : {0, 1, 3}) {
        SCOPED_TRACE(writes);
        Placed t({100, 100, 500, 400});
        if (writes == 0) t.scene.desk.window(t.w).vanished = true;
        else t.scene.desk.window(t.w).vanishAfterWrites = writes;
        EXPECT_FALSE(t.scene.place(t.window, {0, 25, 720, 875}, kArea));
    }
}

TEST(WindowMover, PointerMoveWrites) {
    Placed t({100, 100, 500, 400});
    WindowMover::setPosition(t.scene.p, t.w, {5, 6});
    // The last argument is the origin the window had before. It equals the new origin here, so
    // only the size is written.
    WindowMover::resize(t.scene.p, t.w, {5, 6, 300, 300}, {5, 6});
    // The origin goes from 5 to 7, so a move follows the resize.
    WindowMover::resize(t.scene.p, t.w, {7, 6, 310, 300}, {5, 6});
    EXPECT_EQ(t.writes(), (W{{SimAsk::move, pos(5, 6)},
                             {SimAsk::resize, size(300, 300)},
                             {SimAsk::resize, size(310, 300)},
                             {SimAsk::move, pos(7, 6)}}));
    EXPECT_EQ(WindowMover::frame(t.scene.p, t.window), std::optional<Rect>(Rect{7, 6, 310, 300}));
}

// A full glide writes once at the start and then once for each of 11 steps, which makes 12 writes,
// or 24 when each also has to resize. A first write of up to 0.02 s still allows the full glide;
// at 0.021 s it shrinks to one step. If every edge moves less than 4 points, nothing is written.
TEST(WindowMoverGlide, StepsAndPacing) {
    struct Case {
        const char* name;
        Rect target;
        bool reduceMotion;
        double writeDelay;
        int steps;
        std::size_t writes;
    };
    const Rect start{0, 0, 100, 100};
    const std::vector<Case> cases = {
        {"full glide, move only", {120, 0, 100, 100}, false, 0, 11, 12},
        {"full glide with resize", {120, 0, 300, 100}, false, 0, 11, 24},
        {"reduced motion", {120, 0, 100, 100}, true, 0, 1, 1},
        {"slow first write", {120, 0, 100, 100}, false, 0.021, 1, 1},
        {"first write just fast enough", {120, 0, 100, 100}, false, 0.02, 11, 12},
        {"every edge moves under 4 points", {3, 3, 100, 100}, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Placed t(start);
        t.scene.desk.window(t.w).writeDelay = c.writeDelay;
        EXPECT_EQ(t.scene.glide(t.window, c.reduceMotion, start, c.target), c.steps);
        const auto writes = t.writes();
        EXPECT_EQ(writes.size(), c.writes);
        if (!writes.empty()) {
            // When the size changes, each resize comes before its move, so the first write tells
            // the two kinds of glide apart.
            EXPECT_EQ(writes[0].first, c.target.size() == start.size() ? SimAsk::move : SimAsk::resize);
        }
        // A full glide has to end exactly on the target, without a rounding remainder from the
        // steps.
        if (c.steps == 11) {
            EXPECT_EQ(t.scene.desk.window(t.w).frame, c.target);
        }
    }
}

TEST(WindowMoverGlide, PacesElevenStepsAtSixtyPerSecondByTimersWithoutASleep) {
    Placed t({0, 0, 100, 100});
    const double began = t.scene.clock.monotonic().count();
    std::optional<int> steps;
    std::optional<double> endedAt;
    WindowMover::glide(t.scene.p, t.scene.queue, t.window, false, {0, 0, 100, 100}, {500, 0, 100, 100}, [&](int n) {
        steps = n;
        // Taken inside the callback, because advance moves the clock on to a full second after the
        // glide has ended.
        endedAt = t.scene.clock.monotonic().count();
    });
    EXPECT_FALSE(steps) << "the steps after the first wait for the queue's timers";
    t.scene.queue.advance(1.0);
    EXPECT_EQ(steps, 11);
    // Each of the eleven later steps comes 1/60 s after the one before.
    ASSERT_TRUE(endedAt);
    EXPECT_NEAR(*endedAt - began, 11.0 / 60, 1e-9);
    // The clock saw no sleep, so the calling thread is free between steps.
    EXPECT_EQ(t.scene.clock.slept().count(), 0);
}

TEST(WindowMoverPlace, StaysWithinItsRequestBudget) {
    // The busiest road: a pre-move, a kept size, a size that settles late.
    Placed t({1440 - 600, 100, 1000, 400});
    // The read of 800 aligns the window to x = 640 and the late 900 to x = 540, which adds a
    // second aligned move.
    t.scene.desk.window(t.w).sizeReads = {Size{1000, 400}, Size{800, 875}, Size{900, 875}};
    t.scene.place(t.window, {720, 25, 720, 875}, kArea);
    int windowWrites = 0, windowReads = 0, appRequests = 0;
    for (const auto& r : t.scene.desk.requests()) {
        // Whatever is not a write counts as a read here, checks included.
        if (r.window == t.w) (r.kind == SimRequest::Kind::write ? windowWrites : windowReads)++;
        else appRequests++;
    }
    // The pre-move, size, position, size and the two aligned moves. A change that adds a request
    // has to raise these limits knowingly.
    EXPECT_EQ(windowWrites, 6);
    EXPECT_EQ(windowReads, 7);
    EXPECT_EQ(appRequests, 0);
}
