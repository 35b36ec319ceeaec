/*
 * Pins the motion constants and the rules around them: what remains of a timing or spring when
 * motion is reduced, how list items are delayed one after another, and how a spring turns into
 * physical numbers and text. A reduced form is optional, and nullopt means the motion is dropped
 * altogether.
 */
#include "wendrix/looks/MotionSpec.h"

#include <gtest/gtest.h>

namespace ms = wendrix::MotionSpec;
using ms::Curve;
using ms::Spring;
using ms::Timing;

TEST(MotionSpec, ReducedTimingDropsOnlyTheSlowEaseOutAndShortensTheRest) {
    struct Case { const char* label; Timing in; std::optional<Timing> out; };
    const Timing short15{0.15, Curve::easeInOut()};
    // A timing equal to `slow` in both length and curve is dropped. The others become ease-in-out
    // and last at most 0.15, so 0.12 stays 0.12.
    const Case cases[] = {
        {"slow", ms::slow, std::nullopt},
        {"quick keeps its length", ms::quick, Timing{0.12, Curve::easeInOut()}},
        {"appear", ms::appear, short15},
        {"arrive loses its curve", ms::arrive, short15},
        {"disappear", ms::disappear, short15},
        {"slower is not slow", ms::slower, short15},
        {"slow's length on another curve", Timing{0.6, Curve::easeInOut()}, short15},
        {"exactly 0.15", Timing{0.15, Curve::easeIn()}, short15},
    };
    for (const Case& c : cases) EXPECT_EQ(c.in.reduced(), c.out) << c.label;
}

TEST(MotionSpec, ReducedSpringDropsOnlyTheSettlingSpring) {
    const std::optional<Timing> short15 = Timing{0.15, Curve::easeInOut()};
    EXPECT_EQ(ms::settle.reduced(), std::nullopt);
    // The last two springs each differ from `settle`, which is (0.7, 0.8), in a single number, so
    // both numbers must match for a spring to be dropped.
    for (const Spring s : {ms::spring, ms::pop, ms::travel, ms::soft, Spring{0.7, 0.9}, Spring{0.71, 0.8}})
        EXPECT_EQ(s.reduced(), short15) << s.text();
}

TEST(MotionSpec, StaggerStepsBy3HundredthsFromZeroToTheSeventhPlace) {
    struct Case { std::int64_t index; double delay; };
    // The index is held to 0 through 6 and multiplied by 0.03: 3 gives 0.09, 10 counts as 6 and
    // gives 0.18, and -2 gives 0.
    for (const Case c : {Case{0, 0}, {3, 0.09}, {6, 0.18}, {10, 0.18}, {-2, 0},
                         {std::numeric_limits<std::int64_t>::max(), 0.18},
                         {std::numeric_limits<std::int64_t>::min(), 0}})
        EXPECT_DOUBLE_EQ(ms::stagger(c.index), c.delay) << c.index;
}

TEST(MotionSpec, SpringAsAPhysicalSpringOfMassOne) {
    // With mass one the stiffness is (2π / 0.35)², about 17.952², and the damping below is 2 * 0.8
    // * 17.952.
    EXPECT_NEAR(ms::spring.stiffness(), 322.27, 0.005);
    EXPECT_NEAR(ms::spring.dampingCoefficient(), 28.72, 0.005);
    EXPECT_NEAR(ms::pop.stiffness(), 438.65, 0.005);
    EXPECT_NEAR(ms::pop.dampingCoefficient(), 30.16, 0.005);
}

TEST(MotionSpec, SpringTextUsesTheShortestRoundTrippingNumbers) {
    EXPECT_EQ(ms::spring.text(), "spring(0.35, 0.8)");
    EXPECT_EQ(ms::settle.text(), "spring(0.7, 0.8)");
    // The sum is not the double nearest 0.3, so a shorter text would read back as another number.
    EXPECT_EQ((Spring{1, 0.1 + 0.2}).text(), "spring(1, 0.30000000000000004)");
}

TEST(MotionSpec, CurvesAreEqualOnlyWithTheSameKindAndControlPoints) {
    const Curve a = Curve::bezier(0.16, 1, 0.3, 1);
    EXPECT_EQ(a, ms::arrive.curve);
    EXPECT_NE(a, Curve::bezier(0.16, 1, 0.3, 0.99));
    EXPECT_NE(a, Curve::bezier(0.17, 1, 0.3, 1));
    EXPECT_NE(Curve::easeIn(), Curve::easeOut());
    EXPECT_NE(Curve::bezier(0, 0, 0, 0), Curve::easeInOut());
    EXPECT_NE(ms::slow, ms::slower);
    EXPECT_NE((Timing{0.6, Curve::easeIn()}), ms::slow);
}
