/*
 * Runs lists of pointer gesture effects through the effect step against a simulated desktop and
 * checks the outcome: which window is targeted, when its frame is written, what is logged, and
 * what the preview and the target ring show. Effects go straight to run(), as the gesture machine
 * would hand them over. A Find chooses the target and the effects after it act on that target, so
 * tests that write a frame begin with one. Writes are throttled by the queue's time, so a test
 * must advance the queue before it can see a waiting frame.
 */
#include "fenro/app/watchers/PointerEffects.h"

#include "ModelFixture.h"
#include "TestApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fenro {
namespace {

using wendrix::Point;
using wendrix::Rect;
using PG = PointerGesture;

// The preview calls the effect step makes: each show's frame, and the hides.
struct PreviewCalls final : PreviewPort {
    // Kept in call order, so a test can compare the whole list and notice an extra show.
    std::vector<Rect> shown;
    int hides = 0;
    void show(const Rect& frame, std::optional<std::uint64_t>, const DragLook&, const wendrix::AccentPair&, bool) override {
        shown.push_back(frame);
    }
    void hide(bool) override { ++hides; }
};

// The effect step over the simulated desktop with the controller made and started, an editor in
// front with one window at (100, 100), and a gesture machine that only throws.
struct PointerEffectsTest : test::ModelFixture {
    QApplication& app = testing::testApp();
    PreviewCalls preview;
    // No test drives this machine, so moves and resizes can be tried here whatever its settings
    // allow.
    PG gesture{PointerSettings{}, Desk{}, Options{}, false};
    std::unique_ptr<PointerEffects> effects;
    platform::WindowRef window;
    // Spans x 100 to 700 and y 100 to 500: (300, 300) lies over the window and (1200, 800) over
    // empty desktop.
    const Rect start{100, 100, 600, 400};
    int lookups = 0;

    void SetUp() override {
        make();
        model->start();
        window = frontWindow(start);
        effects = std::make_unique<PointerEffects>(
            PointerEffects::Services{WindowLayer{desktop, desktop, desktop, desktop, clock}, desktop, queue, preview}, gesture);
        effects->setModel(model.get());
        // Copied before it is replaced: the wrapper gives the same answers and counts the calls,
        // whereas calling effects->lookup from inside it would recurse without end.
        const auto under = effects->lookup;
        effects->lookup = [this, under](Point p) {
            ++lookups;
            return under(p);
        };
    }
    // Runs before any member of the fixture is destroyed, so the model, queue and preview are
    // still there when the effects go.
    void TearDown() override { effects.reset(); }

    void find(Point at, PG::Kind kind, bool same = false) { effects->run({PG::Find{at, kind, same}}); }
    // Null both without a target and when the target is of another kind. The pointer leads into
    // the effects' own target, so fetch it again after each run.
    const AppWindow* other() const {
        if (!effects->target()) return nullptr;
        const auto* o = std::get_if<PointerEffects::Target::Other>(&effects->target()->value);
        return o ? &o->window : nullptr;
    }
};

TEST_F(PointerEffectsTest, OverEmptyDesktopOnlyAThrowFindsTheFrontWindow) {
    find({1200, 800}, PG::Kind::move);
    EXPECT_FALSE(effects->target()) << "a move there does nothing";
    find({1200, 800}, PG::Kind::resize);
    EXPECT_FALSE(effects->target()) << "nor does a resize";
    find({1200, 800}, PG::Kind::throwing);
    ASSERT_NE(other(), nullptr);
    EXPECT_EQ(other()->ref, window);
    // Nothing has been written yet, so this is the frame the window had when it was found.
    EXPECT_EQ(effects->written(), start);

    find({300, 300}, PG::Kind::move);
    ASSERT_NE(other(), nullptr) << "the window under the pointer";
    EXPECT_EQ(other()->ref, window);
}

TEST_F(PointerEffectsTest, AFullScreenWindowIsRefusedForAThrowAndSilentlyLeftForAMove) {
    desktop.window(window).fullScreen = true;
    takeLines();
    find({300, 300}, PG::Kind::move);
    EXPECT_FALSE(effects->target());
    EXPECT_EQ(count("refused: full screen"), 0);
    find({300, 300}, PG::Kind::throwing);
    EXPECT_FALSE(effects->target());
    EXPECT_EQ(count("refused: full screen"), 1);
}

TEST_F(PointerEffectsTest, WritesAreThrottledAndASlowApplicationIsWrittenAtHalfTheRate) {
    struct Case {
        const char* what;
        double writeDelay;
        double interval;
    };
    for (const Case c : {Case{"quick", 0, PointerEffects::interval}, Case{"first write over 0.02 s", 0.025, PointerEffects::slowInterval}}) {
        SCOPED_TRACE(c.what);
        desktop.window(window).writeDelay = c.writeDelay;
        find({300, 300}, PG::Kind::move);
        ASSERT_NE(other(), nullptr);
        effects->run({PG::MoveTo{Rect(110, 100, 600, 400)}});
        EXPECT_EQ(frameOf(window), Rect(110, 100, 600, 400)) << "the first write at once";
        EXPECT_EQ(effects->writeInterval(), c.interval);
        // Both arrive inside the interval after the first write. The second replaces the first, so
        // x 120 never reaches the window.
        effects->run({PG::MoveTo{Rect(120, 100, 600, 400)}, PG::MoveTo{Rect(130, 100, 600, 400)}});
        EXPECT_TRUE(effects->writeWaiting());
        EXPECT_EQ(frameOf(window), Rect(110, 100, 600, 400));
        queue.advance(c.interval - 0.002);
        EXPECT_EQ(frameOf(window), Rect(110, 100, 600, 400)) << "not before the interval is over";
        // Together the two steps pass the interval by 0.001 s, plus the delay of the slow write in
        // the second case.
        queue.advance(0.003 + c.writeDelay);
        EXPECT_EQ(frameOf(window), Rect(130, 100, 600, 400)) << "the latest frame only";
        // The queue is not advanced before the check: putting back does not wait for the throttle.
        // It also gives the next case the same starting frame.
        effects->run({PG::PutBack{start}});
        EXPECT_EQ(frameOf(window), start);
        desktop.window(window).writeDelay = 0;
    }
}

TEST_F(PointerEffectsTest, FinishingWritesTheWaitingFrameRecordsTheMoveAndRestoreGoesBack) {
    find({300, 300}, PG::Kind::move);
    // The first frame is written at once and the second waits, which leaves Finished something to
    // write.
    effects->run({PG::MoveTo{Rect(150, 120, 600, 400)}, PG::MoveTo{Rect(200, 150, 600, 400)}});
    ASSERT_TRUE(effects->writeWaiting());
    takeLines();
    effects->run({PG::Finished{start}});
    EXPECT_EQ(frameOf(window), Rect(200, 150, 600, 400));
    EXPECT_FALSE(effects->target());
    EXPECT_EQ(count("pointer: {{100, 100}, {600, 400}} to {{200, 150}, {600, 400}}"), 1);
    EXPECT_FALSE(effects->writeWaiting());

    // Switching to another gesture on the same window needs no new hit test.
    const int before = lookups;
    // The window now spans x 200 to 800 and y 150 to 550, so a hit test at (900, 700) would miss
    // it. The target can only come from the gesture before.
    find({900, 700}, PG::Kind::resize, true);
    EXPECT_EQ(lookups, before);
    ASSERT_NE(other(), nullptr);
    EXPECT_EQ(other()->ref, window);
    // Leaves the window where the finished move put it, so the restore below has that recorded
    // move to undo.
    effects->run({PG::PutBack{Rect(200, 150, 600, 400)}});

    model->run({Command::restore});
    EXPECT_EQ(frameOf(window), start);
}

TEST_F(PointerEffectsTest, ALitSlotWithoutAFrameHidesThePreviewAndStaysLit) {
    find({300, 300}, PG::Kind::throwing);
    const ThrowSlot slot{ThrowRing::near, ThrowDirection::left};
    effects->run({PG::Show{Rect(0, 25, 720, 875), slot, LayoutRef::command(Command::leftHalf)}});
    EXPECT_EQ(preview.shown, (std::vector<Rect>{Rect(0, 25, 720, 875)}));
    EXPECT_EQ(effects->targets().state().lit(), slot);
    const ThrowSlot far{ThrowRing::far, ThrowDirection::up};
    effects->run({PG::Show{std::nullopt, far, LayoutRef::command(Command::topHalf)}});
    EXPECT_EQ(preview.hides, 1);
    EXPECT_EQ(effects->targets().state().lit(), far);

    // The far slot lit last stands for the top half, yet the window goes to the left half: the
    // layout in the effect decides, not the lit slot.
    effects->run({PG::ThrowTo{LayoutRef::command(Command::leftHalf), 0}});
    EXPECT_EQ(frameOf(window), Rect(0, 25, 720, 875));
    EXPECT_FALSE(effects->target());
    EXPECT_TRUE(effects->last());
}

TEST_F(PointerEffectsTest, ShowsTheRingAroundThePointerWithTheLiveSlots) {
    find({50, 400}, PG::Kind::throwing);
    effects->run({PG::ShowTargets{0, Point{50, 400}}});
    // The ring is 304 wide, 152 to each side of the pointer. Vertically that gives 400 - 152 =
    // 248; horizontally 50 - 152 = -102, which is held at the display's edge, 0.
    EXPECT_EQ(effects->targets().shown(), Rect(0, 248, 304, 304));
    EXPECT_EQ(effects->targets().state().slots(), model->settings().pointer.liveSlots(model->settings().customLayouts));
    effects->run({PG::HideTargets{}});
    EXPECT_FALSE(effects->targets().shown());
    // The ring was hidden first, so an empty result here cannot be confused with one left from
    // display 0.
    effects->run({PG::ShowTargets{3, Point{50, 400}}});
    EXPECT_FALSE(effects->targets().shown()) << "no such display";
}

// Without a model, a find ends with no target and the counted lookup is not called.
TEST_F(PointerEffectsTest, DoesNothingWithoutTheController) {
    effects->setModel(nullptr);
    find({300, 300}, PG::Kind::move);
    EXPECT_FALSE(effects->target());
    EXPECT_EQ(lookups, 0);
}

} // namespace
} // namespace fenro
