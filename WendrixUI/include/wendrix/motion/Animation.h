#pragma once

#include "wendrix/looks/MotionSpec.h"

#include <optional>
#include <variant>

namespace wendrix {

// One animation the kit can run: a duration along a curve, or a spring. Made only from a timing
// with a finite, positive duration or a spring with finite, positive response and damping; for
// anything else there is no animation and the change happens at once.
class Animation {
public:
    static std::optional<Animation> of(MotionSpec::Timing timing);
    static std::optional<Animation> of(MotionSpec::Spring spring);

    bool isSpring() const { return std::holds_alternative<MotionSpec::Spring>(shape_); }
    // The timing, or the spring; the other is absent.
    std::optional<MotionSpec::Timing> timing() const;
    std::optional<MotionSpec::Spring> spring() const;

    // Seconds until it is done: the timing's duration, or the spring's settling time.
    double duration() const;
    // How far along it is `elapsed` seconds after it started: 0 before, exactly 1 from its
    // duration on; a spring may pass 1 on its way.
    double progress(double elapsed) const;

    friend bool operator==(const Animation&, const Animation&) = default;

private:
    explicit Animation(std::variant<MotionSpec::Timing, MotionSpec::Spring> shape) : shape_(shape) {}

    std::variant<MotionSpec::Timing, MotionSpec::Spring> shape_;
};

} // namespace wendrix
