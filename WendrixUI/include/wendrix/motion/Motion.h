#pragma once

#include "wendrix/motion/Animation.h"
#include "wendrix/motion/LayerAnimation.h"
#include "wendrix/looks/MotionSpec.h"
#include "wendrix/motion/TimingFunction.h"

#include <optional>
#include <string>

// The kit's named motion as animations it can run, and the one rule for reduced motion: every
// animated piece asks here, with the current reduced-motion decision, and an absent animation
// means the change happens at once.
namespace wendrix::Motion {

// The named animations, built once from the motion list's values of the same names. They do not
// look at reduced motion.
const Animation& quick();
const Animation& appear();
const Animation& move();
const Animation& arrive();
const Animation& disappear();
const Animation& slow();
const Animation& slower();
const Animation& breathe();
const Animation& spring();
const Animation& settle();
const Animation& pop();
const Animation& travel();
const Animation& soft();

// The timing as an animation; none for a timing that cannot run (see `Animation::of`).
std::optional<Animation> animationForTiming(MotionSpec::Timing timing);
// The general spring, or under reduced motion its short ease-in-out; never absent.
Animation springAnimation(bool reduce);
// The travel and glide springs of flying pictures, or under reduced motion a short ease-in-out;
// never absent.
Animation travelSpringAnimation(bool reduce);
Animation glideSpringAnimation(bool reduce);
// The settling spring; none under reduced motion.
std::optional<Animation> settleSpringAnimation(bool reduce);
// The timing, or under reduced motion its reduced form (none when that is dropped).
std::optional<Animation> timingAnimation(MotionSpec::Timing timing, bool reduce);
// The spring, or under reduced motion its reduced timing (none when that is dropped).
std::optional<Animation> animationForSpring(MotionSpec::Spring spring, bool reduce);

// The curve as a timing function: ease-in (0.42, 0, 1, 1), ease-out (0, 0, 0.58, 1), ease-in-out
// (0.42, 0, 0.58, 1), a cubic curve with its own four points.
TimingFunction mediaTimingFunction(MotionSpec::Curve curve);
// A layer animation of the timing's duration along its curve.
LayerAnimation layerTiming(const std::string& keyPath, MotionSpec::Timing timing);
// A layer spring of mass 1 with the spring's stiffness and damping coefficient, lasting until it
// settles; none for a spring that cannot run. Layer animations do not look at reduced motion.
std::optional<LayerAnimation> layerSpring(const std::string& keyPath, MotionSpec::Spring spring);

} // namespace wendrix::Motion
