/*
 * Runs the shared Animator on a simulated clock and queue, so that time passes only when a test
 * advances it. Starting an animation puts a frame on the queue, frames report values to a
 * callback, and the end callback follows the last one. The animator is shared by the tests, so
 * each must leave it with nothing running.
 */
#include "wendrix/motion/Animator.h"
#include "wendrix/system/KitServices.h"
#include "wendrix/motion/Motion.h"

#include "platform/sim/SimClock.h"
#include "platform/sim/SimMainQueue.h"

#include <gtest/gtest.h>

#include <vector>

namespace wendrix {
namespace {

struct AnimatorFixture : ::testing::Test {
    platform::SimClock clock;
    platform::SimMainQueue queue{clock};
    Animator& animator = Animator::shared();
    double rate = 60;

    void SetUp() override {
        // The rate is read through the fixture on each call, so a test can change it after the
        // services are installed.
        KitServices::install({&queue, &clock, {}, {}, [this] { return rate; }});
    }
    void TearDown() override {
        // Stops animations while the queue still exists; their callbacks refer to locals of a test
        // that has ended.
        animator.stopAll();
        KitServices::install({});
    }
};

TEST_F(AnimatorFixture, RunsAnEaseOutAlongItsCurveAndEndsExactly) {
    std::vector<double> frames;
    int ended = 0;
    const auto id = animator.start(*Motion::animationForTiming(MotionSpec::appear), 0, 1,
                                   [&](double v) { frames.push_back(v); }, [&] { ++ended; });
    // Moves the clock without running the queue, so the value comes from the time and not from the
    // last frame. 0.685 is where ease-out stands at half its duration.
    clock.advance(platform::Clock::Seconds(0.09));
    ASSERT_TRUE(animator.value(id));
    EXPECT_NEAR(*animator.value(id), 0.685, 0.001);
    queue.advance(0.2);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), 1.0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(animator.isRunning(id));
    EXPECT_EQ(queue.waiting(), 0u);
}

TEST_F(AnimatorFixture, NothingWaitsOnTheQueueWhileNothingRuns) {
    EXPECT_EQ(queue.waiting(), 0u);
    const auto id = animator.start(Motion::move(), 0, 1, {});
    EXPECT_EQ(queue.waiting(), 1u);
    animator.stop(id);
    EXPECT_EQ(queue.waiting(), 0u);
}

TEST_F(AnimatorFixture, FramesFollowTheScreensRateAndFallBackTo60) {
    rate = 120;
    int frames = 0;
    animator.start(Motion::move(), 0, 1, [&](double) { ++frames; });
    queue.advance(0.1);
    EXPECT_EQ(frames, 12);
    // Needed before the second count, as the first animation would go on adding to the same
    // counter.
    animator.stopAll();
    rate = 0;
    frames = 0;
    animator.start(Motion::move(), 0, 1, [&](double) { ++frames; });
    queue.advance(0.1);
    EXPECT_EQ(frames, 6);
}

TEST_F(AnimatorFixture, StoppedAnimationsEndWithoutTheirEnd) {
    int ended = 0;
    const auto id = animator.start(Motion::move(), 0, 10, {}, [&] { ++ended; });
    queue.advance(0.1);
    animator.stop(id);
    queue.advance(1);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(animator.value(id));
}

TEST_F(AnimatorFixture, AFrameMayStopOthersAndStartNewOnes) {
    Animator::Id other = 0;
    int started = 0;
    std::vector<double> lastOfNew;
    const auto first = animator.start(Motion::quick(), 0, 1, [&](double) {
        // other is captured by reference because its id exists only after this animation has
        // started. Stopping it makes the test false from then on, so one new animation is started.
        if (animator.isRunning(other)) {
            animator.stop(other);
            ++started;
            animator.start(Motion::quick(), 5, 6, [&](double v) { lastOfNew.push_back(v); });
        }
    });
    other = animator.start(Motion::quick(), 0, 1, {});
    queue.advance(0.5);
    EXPECT_FALSE(animator.isRunning(first));
    EXPECT_EQ(started, 1);
    ASSERT_FALSE(lastOfNew.empty());
    EXPECT_EQ(lastOfNew.back(), 6.0);
    EXPECT_EQ(animator.runningCount(), 0u);
    EXPECT_EQ(queue.waiting(), 0u);
}

// With no queue to wait on, start delivers the final value and the end before it returns, and
// leaves nothing running.
TEST(AnimatorWithoutServices, EndsAtOnce) {
    KitServices::install({});
    double last = -1;
    bool ended = false;
    Animator::shared().start(Motion::move(), 0, 3, [&](double v) { last = v; }, [&] { ended = true; });
    EXPECT_EQ(last, 3);
    EXPECT_TRUE(ended);
    EXPECT_EQ(Animator::shared().runningCount(), 0u);
}

} // namespace
} // namespace wendrix
