/*
 * Turns elapsed time into progress for either a timed curve or a spring, held in one variant. The
 * `of` factories give nothing for parameters that are not finite and positive, so `progress` does
 * not divide by a zero duration from them. A spring has no set length; its settling time serves as
 * its duration.
 */
#include "wendrix/motion/Animation.h"

#include "wendrix/motion/Motion.h"
#include "wendrix/motion/SpringMotion.h"

#include <cmath>

namespace wendrix {

namespace {

bool positive(double v) { return std::isfinite(v) && v > 0; }

SpringMotion physical(const MotionSpec::Spring& spring) {
    return SpringMotion{1, spring.stiffness(), spring.dampingCoefficient()};
}

} // namespace

std::optional<Animation> Animation::of(MotionSpec::Timing timing) {
    if (!positive(timing.duration)) return std::nullopt;
    return Animation(timing);
}

std::optional<Animation> Animation::of(MotionSpec::Spring spring) {
    if (!positive(spring.response) || !positive(spring.damping)) return std::nullopt;
    return Animation(spring);
}

std::optional<MotionSpec::Timing> Animation::timing() const {
    if (const auto* t = std::get_if<MotionSpec::Timing>(&shape_)) return *t;
    return std::nullopt;
}

std::optional<MotionSpec::Spring> Animation::spring() const {
    if (const auto* s = std::get_if<MotionSpec::Spring>(&shape_)) return *s;
    return std::nullopt;
}

double Animation::duration() const {
    if (const auto* t = std::get_if<MotionSpec::Timing>(&shape_)) return t->duration;
    return physical(std::get<MotionSpec::Spring>(shape_)).settlingDuration();
}

// Elapsed time at or below 0 gives 0, and from the duration onward the result is exactly 1, so a
// spring ends on its target whatever its own value is then. A timed curve is read at the elapsed
// fraction (0.1 of 0.4 reads it at 0.25), a spring at the elapsed time itself.
double Animation::progress(double elapsed) const {
    if (elapsed <= 0) return 0;
    if (const auto* t = std::get_if<MotionSpec::Timing>(&shape_)) {
        if (elapsed >= t->duration) return 1;
        return Motion::mediaTimingFunction(t->curve).valueAt(elapsed / t->duration);
    }
    const SpringMotion motion = physical(std::get<MotionSpec::Spring>(shape_));
    if (elapsed >= motion.settlingDuration()) return 1;
    return motion.valueAt(elapsed);
}

} // namespace wendrix
