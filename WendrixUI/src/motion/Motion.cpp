/*
 * Turns the values of `MotionSpec` into animations, both for the kit's own `Animation` type and
 * for layers. The named animations are shared constants, while the functions with a `reduce` flag
 * choose at each call between the full motion, a reduced timing and, in some cases, no animation.
 * The layer functions build a `LayerAnimation` that carries either a timing function or a spring,
 * never both.
 */
#include "wendrix/motion/Motion.h"

namespace wendrix::Motion {

// Each named animation is built once, on first use; the named values are valid by construction.
const Animation& quick() { static const Animation a = *Animation::of(MotionSpec::quick); return a; }
const Animation& appear() { static const Animation a = *Animation::of(MotionSpec::appear); return a; }
const Animation& move() { static const Animation a = *Animation::of(MotionSpec::move); return a; }
const Animation& arrive() { static const Animation a = *Animation::of(MotionSpec::arrive); return a; }
const Animation& disappear() { static const Animation a = *Animation::of(MotionSpec::disappear); return a; }
const Animation& slow() { static const Animation a = *Animation::of(MotionSpec::slow); return a; }
const Animation& slower() { static const Animation a = *Animation::of(MotionSpec::slower); return a; }
const Animation& breathe() { static const Animation a = *Animation::of(MotionSpec::breathe); return a; }
const Animation& spring() { static const Animation a = *Animation::of(MotionSpec::spring); return a; }
const Animation& settle() { static const Animation a = *Animation::of(MotionSpec::settle); return a; }
const Animation& pop() { static const Animation a = *Animation::of(MotionSpec::pop); return a; }
const Animation& travel() { static const Animation a = *Animation::of(MotionSpec::travel); return a; }
const Animation& soft() { static const Animation a = *Animation::of(MotionSpec::soft); return a; }

// Empty when `Animation::of` does not accept the timing, so the caller must check before using it.
std::optional<Animation> animationForTiming(MotionSpec::Timing timing) { return Animation::of(timing); }

namespace {
// Always yields an animation: the full spring, or under `reduce` the spring's reduced timing, or
// the fallback when it has none. The dereference relies on that timing being one `Animation::of`
// accepts.
Animation springOrShortEase(const Animation& spring, MotionSpec::Spring values, bool reduce) {
    // A 0.15 second ease, used only when `reduced()` is empty.
    constexpr MotionSpec::Timing fallback{0.15, MotionSpec::Curve::easeInOut()};
    if (!reduce) return spring;
    return *Animation::of(values.reduced().value_or(fallback));
}
} // namespace

Animation springAnimation(bool reduce) { return springOrShortEase(spring(), MotionSpec::spring, reduce); }

Animation travelSpringAnimation(bool reduce) { return springOrShortEase(travel(), MotionSpec::travel, reduce); }
Animation glideSpringAnimation(bool reduce) { return springOrShortEase(soft(), MotionSpec::soft, reduce); }

// Unlike the spring functions above, this one has no short ease to fall back on: under `reduce`
// the empty result means no animation.
std::optional<Animation> settleSpringAnimation(bool reduce) {
    if (reduce) return std::nullopt;
    return settle();
}

// The result is empty in two cases: the timing has no reduced form, or `Animation::of` does not
// accept the timing that was chosen.
std::optional<Animation> timingAnimation(MotionSpec::Timing timing, bool reduce) {
    if (!reduce) return Animation::of(timing);
    const auto reduced = timing.reduced();
    if (!reduced) return std::nullopt;
    return Animation::of(*reduced);
}

// The parameter hides the function `spring()` here, so the values given by the caller are used,
// not the named animation. The reduced form of a spring is a timing, not another spring.
std::optional<Animation> animationForSpring(MotionSpec::Spring spring, bool reduce) {
    if (!reduce) return Animation::of(spring);
    const auto reduced = spring.reduced();
    if (!reduced) return std::nullopt;
    return Animation::of(*reduced);
}

// The named kinds map to fixed control points, the same as the CSS keywords ease-in, ease-out and
// ease-in-out. A bezier leaves the switch and supplies its own four coordinates, narrowed to
// float.
TimingFunction mediaTimingFunction(MotionSpec::Curve curve) {
    switch (curve.kind()) {
    case MotionSpec::Curve::Kind::easeIn: return {0.42f, 0, 1, 1};
    case MotionSpec::Curve::Kind::easeOut: return {0, 0, 0.58f, 1};
    case MotionSpec::Curve::Kind::easeInOut: return {0.42f, 0, 0.58f, 1};
    case MotionSpec::Curve::Kind::bezier: break;
    }
    return {static_cast<float>(curve.c1x()), static_cast<float>(curve.c1y()), static_cast<float>(curve.c2x()),
            static_cast<float>(curve.c2y())};
}

// With the spring left empty, `LayerAnimation::progress` evaluates the timing function.
LayerAnimation layerTiming(const std::string& keyPath, MotionSpec::Timing timing) {
    return LayerAnimation{keyPath, timing.duration, mediaTimingFunction(timing.curve), std::nullopt};
}

std::optional<LayerAnimation> layerSpring(const std::string& keyPath, MotionSpec::Spring spring) {
    // The animation built here is thrown away; it serves only to reject values `Animation::of`
    // does not accept before any arithmetic uses them.
    if (!Animation::of(spring)) return std::nullopt;
    // The mass is fixed at 1, so the stiffness alone sets the natural frequency: stiffness 100
    // gives 10 radians per second, and damping 20 is then exactly critical.
    SpringMotion motion{1, spring.stiffness(), spring.dampingCoefficient()};
    // A spring has no duration of its own, so the time it takes to settle stands in for one.
    return LayerAnimation{keyPath, motion.settlingDuration(), std::nullopt, motion};
}

} // namespace wendrix::Motion
