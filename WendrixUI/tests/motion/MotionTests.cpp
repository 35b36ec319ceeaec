/*
 * Checks the named animations, their reduced forms, and the arithmetic behind curves and springs.
 * Motion turns a timing or spring from MotionSpec into an Animation or a LayerAnimation, and gives
 * nothing where the numbers cannot run or where reduced motion drops the movement. The later tests
 * sample progress over time to check the shape itself.
 */
#include "wendrix/motion/Motion.h"
#include "wendrix/motion/ReduceMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace wendrix {
namespace {

using MotionSpec::Curve;
using MotionSpec::Timing;

// Reports a missing animation but still returns a default Timing, so the comparison that follows
// fails normally instead of reading an empty optional.
Timing timingOf(const std::optional<Animation>& a) {
    EXPECT_TRUE(a.has_value());
    return a && a->timing() ? *a->timing() : Timing{};
}

// An override, when present, decides in both directions; the system's setting counts only without
// one.
TEST(ReduceMotion, OverrideWinsOverTheSystem) {
    EXPECT_TRUE(ReduceMotion::decide(std::nullopt, true));
    EXPECT_FALSE(ReduceMotion::decide(std::nullopt, false));
    EXPECT_FALSE(ReduceMotion::decide(false, true));
    EXPECT_TRUE(ReduceMotion::decide(true, false));
}

TEST(Motion, NamedAnimationsComeFromTheMotionList) {
    EXPECT_EQ(Motion::quick().timing(), MotionSpec::quick);
    EXPECT_EQ(Motion::move().timing(), MotionSpec::move);
    // Spelled out in numbers, so this fails if the listed timing changes, which a comparison with
    // MotionSpec would let through.
    EXPECT_EQ(Motion::arrive().timing(), (Timing{0.32, Curve::bezier(0.16, 1, 0.3, 1)}));
    EXPECT_EQ(Motion::breathe().timing(), MotionSpec::breathe);
    EXPECT_EQ(Motion::soft().spring(), (MotionSpec::Spring{0.36, 0.9}));
    EXPECT_EQ(Motion::settle().spring(), MotionSpec::settle);
    EXPECT_FALSE(Motion::pop().timing());
}

// With motion reduced, slow and the settle spring vanish, quick becomes a 0.12 s ease and the
// other forms tested here a 0.15 s one. Callers must be ready for an empty result.
TEST(Motion, ReducedFormsFollowTheOneRule) {
    const Timing easeInOut12{0.12, Curve::easeInOut()};
    const Timing easeInOut15{0.15, Curve::easeInOut()};
    EXPECT_FALSE(Motion::timingAnimation(MotionSpec::slow, true));
    EXPECT_EQ(timingOf(Motion::timingAnimation(MotionSpec::quick, true)), easeInOut12);
    EXPECT_EQ(timingOf(Motion::timingAnimation(MotionSpec::arrive, true)), easeInOut15);
    EXPECT_EQ(timingOf(Motion::timingAnimation(MotionSpec::arrive, false)), MotionSpec::arrive);
    EXPECT_FALSE(Motion::settleSpringAnimation(true));
    EXPECT_EQ(Motion::settleSpringAnimation(false), Motion::settle());
    EXPECT_EQ(Motion::springAnimation(true).timing(), easeInOut15);
    EXPECT_EQ(Motion::springAnimation(false), Motion::spring());
    EXPECT_EQ(timingOf(Motion::animationForSpring(MotionSpec::travel, true)), easeInOut15);
    EXPECT_FALSE(Motion::animationForSpring(MotionSpec::settle, true));
    EXPECT_EQ(Motion::animationForSpring(MotionSpec::travel, false)->spring(), MotionSpec::travel);
}

// Zero, negative, not-a-number and infinite values are turned away before they reach the formulas,
// where a response of 0 would mean a division by zero.
TEST(Motion, SpringsOrTimingsThatCannotRunGiveNoAnimation) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const MotionSpec::Spring s : {MotionSpec::Spring{0, 0.8}, MotionSpec::Spring{0.3, 0}, MotionSpec::Spring{-1, 0.8},
                                       MotionSpec::Spring{nan, 0.8}, MotionSpec::Spring{0.3, inf}}) {
        SCOPED_TRACE(s.text());
        EXPECT_FALSE(Motion::animationForSpring(s, false));
        EXPECT_FALSE(Motion::layerSpring("opacity", s));
    }
    EXPECT_FALSE(Motion::animationForTiming({nan, Curve::easeIn()}));
    EXPECT_FALSE(Motion::animationForTiming({0, Curve::easeIn()}));
}

TEST(Motion, MediaTimingFunctionsKeepTheirControlPoints) {
    // The expected points are written as floats, since 0.16f and the double 0.16 are not equal.
    EXPECT_EQ(Motion::mediaTimingFunction(Curve::bezier(0.16, 1, 0.3, 1)), (TimingFunction{0.16f, 1, 0.3f, 1}));
    EXPECT_EQ(Motion::mediaTimingFunction(Curve::easeIn()), (TimingFunction{0.42f, 0, 1, 1}));
    EXPECT_EQ(Motion::mediaTimingFunction(Curve::easeOut()), (TimingFunction{0, 0, 0.58f, 1}));
    EXPECT_EQ(Motion::mediaTimingFunction(Curve::easeInOut()), (TimingFunction{0.42f, 0, 0.58f, 1}));
}

TEST(Motion, CurvesEvaluateAlongTheirShape) {
    EXPECT_NEAR(Motion::mediaTimingFunction(Curve::easeInOut()).valueAt(0.5), 0.5, 1e-6);
    // Ease-out and ease-in mirror each other, so their values at the middle add up to 1: 0.6846
    // and 0.3154.
    EXPECT_NEAR(Motion::mediaTimingFunction(Curve::easeOut()).valueAt(0.5), 0.6846, 1e-4);
    EXPECT_NEAR(Motion::mediaTimingFunction(Curve::easeIn()).valueAt(0.5), 0.3154, 1e-4);
    const TimingFunction linear{0, 0, 1, 1};
    EXPECT_NEAR(linear.valueAt(0.3), 0.3, 1e-9);
    const TimingFunction arrive = Motion::mediaTimingFunction(MotionSpec::arrive.curve);
    EXPECT_EQ(arrive.valueAt(0), 0);
    EXPECT_EQ(arrive.valueAt(1), 1);
    EXPECT_GT(arrive.valueAt(0.3), 0.7);  // the emphasized curve arrives early
    // Times outside 0 to 1 are held at the ends, so a late frame cannot run past the target.
    EXPECT_EQ(arrive.valueAt(-1), 0);
    EXPECT_EQ(arrive.valueAt(2), 1);
}

TEST(Motion, LayerAnimationsCarryDurationsAndSprings) {
    const LayerAnimation timing = Motion::layerTiming("opacity", MotionSpec::disappear);
    EXPECT_EQ(timing.keyPath, "opacity");
    EXPECT_EQ(timing.duration, 0.2);
    EXPECT_EQ(timing.timingFunction, Motion::mediaTimingFunction(Curve::easeIn()));

    const auto pop = Motion::layerSpring("transform.scale", MotionSpec::pop);
    ASSERT_TRUE(pop);
    ASSERT_TRUE(pop->spring);
    EXPECT_EQ(pop->spring->mass, 1);
    // The numbers fit a response of 0.3 and a damping ratio of 0.72: 2π / 0.3 is 20.94, its square
    // 438.65, and 2 · 0.72 · 20.94 gives 30.16. The duration is the time at which the decaying
    // swing has shrunk to 0.001.
    EXPECT_NEAR(pop->spring->stiffness, 438.65, 0.01);
    EXPECT_NEAR(pop->spring->damping, 30.16, 0.01);
    EXPECT_NEAR(pop->duration, 0.482, 0.001);  // the settling time, not the response
    EXPECT_EQ(pop->progress(pop->duration), 1);
}

TEST(Motion, SpringsOvershootAndSettle) {
    const Animation& spring = Motion::spring();
    EXPECT_NEAR(spring.duration(), 0.5166, 0.0005);
    EXPECT_LE(spring.duration(), 0.517);
    double peak = 0;
    for (double t = 0; t < spring.duration(); t += 0.005) peak = std::max(peak, spring.progress(t));
    EXPECT_GT(peak, 1);
    // Past its duration a spring reports exactly 1. Just before that it may still be about 0.001
    // away, a step too small to see, hence the tolerance of 0.0011 below.
    EXPECT_EQ(spring.progress(0.517), 1);
    EXPECT_EQ(spring.progress(0), 0);
    EXPECT_NEAR(spring.progress(spring.duration() - 1e-6), 1, 0.0011);
}

// A damping of 1 or more must not swing, so the samples never fall and never pass 1.
TEST(Motion, DampedAtLeastCriticallySpringsRiseWithoutOvershoot) {
    const auto critical = Animation::of(MotionSpec::Spring{0.4, 1});
    const auto over = Animation::of(MotionSpec::Spring{0.4, 1.5});
    ASSERT_TRUE(critical && over);
    for (const Animation& a : {*critical, *over}) {
        double last = 0;
        for (double t = 0.01; t < a.duration(); t += 0.01) {
            const double v = a.progress(t);
            EXPECT_GE(v, last);
            EXPECT_LE(v, 1);
            last = v;
        }
        const double w = 2 * 3.141592653589793 / 0.4;
        // At critical damping the distance left is e^(-wt) · (1 + wt). With a response of 0.4, w
        // is 15.71 and the distance reaches 0.001 at about 0.588 s; the spring with damping 1.5 is
        // held to the same duration.
        EXPECT_NEAR(std::exp(-w * a.duration()) * (1 + w * a.duration()), 0.001, 1e-6);
    }
}

} // namespace
} // namespace wendrix
