/*
 * Checks how queued window writes are carried out by a background drain, on a simulated desktop.
 * Closing a gate on one window stops the drain inside that window's write, so whatever is queued
 * meanwhile has to wait for the next pass. Tests that need this hold the drain, enqueue, call
 * finish() and only then read the recorded writes and landed reports. Reports and activations come
 * through the simulated main queue, so they show only once runPending() has run.
 */
#include "WindowScene.h"
#include "fenro/windows/ShelfWriter.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <thread>

using fenro::AppWindow;
using fenro::ShelfWriter;
using platform::SimAsk;
using platform::WindowRef;
using platform::Pid;
using platform::SimRequest;
using wendrix::Point;
using wendrix::Rect;
using Target = ShelfWriter::Target;

namespace {

struct WriterScene : WindowScene {
    // Hides the base scene's queue: the writer posts to this one, while the base's glide() still
    // uses its own.
    platform::SimMainQueue queue{clock};
    ShelfWriter writer{p, queue};
    Pid app = desk.addApp("org.example.editor", "Editor");
    WindowRef held = desk.addWindow(app, {0, 0, 400, 300});  // its writes wait at a gate
    WindowRef other = desk.addWindow(app, {500, 0, 400, 300});
    std::vector<std::pair<int, Rect>> landed;

    WriterScene() {
        writer.setOnLanded([this](int key, Rect frame, double) { landed.emplace_back(key, frame); });
    }
    // Starts a drain that waits at the held window's gate, so later writes wait for the next pass.
    void holdTheDrain() {
        // The gate closes before the write is queued, or the drain could finish that write first.
        desk.closeGate(held);
        writer.enqueue(1, {held, app}, Target::position({1, 1}));
        // Until the drain is seen at the gate, a later enqueue could still join its batch. A
        // failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(spin([&] { return desk.waitingAtGate(held); }));
    }
    template <class F>
    static bool spin(F done) {
        for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return done();
    }
    std::vector<Point> positionsOf(WindowRef w) const {
        std::vector<Point> out;
        for (const auto& r : writesTo(w))
            if (r.ask == SimAsk::move) out.push_back(std::get<Point>(*r.value));
        return out;
    }
    // The gate must open before the wait, or the held drain would use up the five seconds.
    // runPending() then delivers the landed reports.
    void finish() {
        desk.openGate(held);
        ASSERT_TRUE(writer.wait(5.0));
        queue.runPending();
    }
};

} // namespace

TEST(ShelfWriter, WaitWithNothingQueuedIsTrueAtOnce) {
    WindowScene s;
    platform::SimMainQueue queue{s.clock};
    ShelfWriter writer{s.p, queue};
    EXPECT_TRUE(writer.wait(0.0));
    EXPECT_EQ(ShelfWriter::threadName(123), "Fenro.shelf.123");
    // "Fenro.shelf." takes 12 characters, so three digits reach 15, the longest thread name Linux
    // allows; the rest of the number is cut.
    EXPECT_EQ(ShelfWriter::threadName(1234567), "Fenro.shelf.123");
}

TEST(ShelfWriter, APositionStillWaitingIsReplacedByTheNextButOtherWritesKeepTheirOrder) {
    WriterScene s;
    s.holdTheDrain();
    s.writer.enqueue(2, {s.other, s.app}, Target::position({10, 10}));
    s.writer.enqueue(2, {s.other, s.app}, Target::position({20, 20}));
    s.finish();
    EXPECT_EQ(s.positionsOf(s.other), (std::vector<Point>{{20, 20}}));

    s.desk.clearRequests();
    s.holdTheDrain();
    s.writer.enqueue(2, {s.other, s.app}, Target::position({30, 30}));
    s.writer.enqueue(2, {s.other, s.app}, Target::frameIn({40, 40, 200, 100}, {0, 0, 1440, 900}));
    // The frame write stands between the two positions, so this one does not replace {30, 30}. It
    // lands last, which leaves the frame write's 200 by 100 size at origin {50, 50}.
    s.writer.enqueue(2, {s.other, s.app}, Target::position({50, 50}));
    s.finish();
    const auto writes = s.writesTo(s.other);
    ASSERT_GE(writes.size(), 3u);
    EXPECT_EQ(s.positionsOf(s.other).front(), (Point{30, 30}));
    EXPECT_EQ(s.positionsOf(s.other).back(), (Point{50, 50}));
    EXPECT_TRUE(std::any_of(writes.begin(), writes.end(), [](const SimRequest& r) { return r.ask == SimAsk::resize; }))
        << "the frame write in between";
    EXPECT_EQ(s.desk.window(s.other).frame, (Rect{50, 50, 200, 100}));
}

TEST(ShelfWriter, AWriteQueuedDuringADrainGoesInTheNextPassWithoutASecondDrain) {
    WriterScene s;
    s.holdTheDrain();
    s.writer.enqueue(2, {s.other, s.app}, Target::position({70, 70}));
    EXPECT_FALSE(s.writer.wait(0.01)) << "the drain still runs";
    s.finish();
    EXPECT_EQ(s.writer.drainsScheduled(), 1u);
    EXPECT_EQ(s.positionsOf(s.other), (std::vector<Point>{{70, 70}}));
    EXPECT_EQ(s.landed, (std::vector<std::pair<int, Rect>>{{1, {1, 1, 400, 300}}, {2, {70, 70, 400, 300}}}))
        << "each window's frame is reported after its batch, on the main queue";
}

TEST(ShelfWriter, ABatchOverSixteenMillisecondsMarksTheApplicationSlow) {
    WriterScene s;
    const struct {
        double delay;
        bool slow;
    } steps[] = {{0.0165, true}, {0.016, false}, {0.020, true}, {0.0, false}};
    // Each step waits for its own batch, so the flag is judged afresh: 16.5 ms sets it, exactly 16
    // clears it, 20 sets it again and no delay clears it.
    for (const auto& step : steps) {
        s.desk.window(s.other).writeDelay = step.delay;
        s.writer.enqueue(2, {s.other, s.app}, Target::position({5, 5}));
        ASSERT_TRUE(s.writer.wait(5.0));
        EXPECT_EQ(s.writer.isSlow(s.app), step.slow) << step.delay;
    }
}

TEST(ShelfWriter, ARaiseMakesTheWindowMainAndActivatesItsApplicationEvenWhenTheRaiseFails) {
    WriterScene s;
    s.desk.window(s.held).refusesRaise = true;
    s.writer.enqueue(1, {s.held, s.app}, Target::raise());
    ASSERT_TRUE(s.writer.wait(5.0));
    EXPECT_TRUE(s.desk.activations().empty()) << "activation runs on the main queue";
    s.queue.runPending();
    EXPECT_EQ(s.desk.activations(), std::vector<Pid>{s.app});
    const auto writes = s.writesTo(s.held);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].ask, SimAsk::raise);
    EXPECT_EQ(writes[1].ask, SimAsk::activate);
}

TEST(ShelfWriter, AWindowClosedBeforeItsBatchGetsNoLandedReport) {
    WriterScene s;
    s.holdTheDrain();
    s.writer.enqueue(2, {s.other, s.app}, Target::position({9, 9}));
    // Closed while its write still waits behind the gate, so only key 1 is left to report.
    s.desk.closeWindow(s.other);
    s.finish();
    ASSERT_EQ(s.landed.size(), 1u);
    EXPECT_EQ(s.landed[0].first, 1);
}

