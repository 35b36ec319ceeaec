#pragma once

#include "wendrix/motion/SpringMotion.h"
#include "wendrix/motion/TimingFunction.h"

#include <optional>
#include <string>

namespace wendrix {

// An animation of one property of a painted layer (`keyPath`, e.g. "opacity"): a duration along
// a timing function, or a physical spring whose duration is its settling time. The caller sets
// where it runs from and to.
struct LayerAnimation {
    std::string keyPath;
    double duration = 0;
    std::optional<TimingFunction> timingFunction;
    std::optional<SpringMotion> spring;

    // How far along it is `elapsed` seconds after it started; exactly 1 from its duration on.
    double progress(double elapsed) const;
};

} // namespace wendrix
