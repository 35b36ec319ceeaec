/*
 * Turns elapsed seconds into the values of a repeating animation, one for each key path.
 */
#include "wendrix/views/motion/LoopAnimation.h"

#include <cmath>

namespace wendrix {

LoopAnimation LoopAnimation::basic(std::string keyPath, double from, double to, double duration) {
    LoopAnimation loop;
    loop.tracks.push_back({std::move(keyPath), from, to});
    loop.duration = duration;
    return loop;
}

double LoopAnimation::progressAt(double elapsed) const {
    // Written as negated comparisons so that a NaN duration or time also gives 0.
    if (!(duration > 0) || !std::isfinite(duration) || !(elapsed > 0)) return 0;
    const double cycle = autoreverses ? 2 * duration : duration;
    // With a duration of 3 and autoreverse, 4 seconds gives x 1.33, mirrored to 0.67. The curve is
    // applied after mirroring, so the way back retraces the way out.
    const double into = std::fmod(elapsed, cycle);
    double x = into / duration;
    if (x > 1) x = 2 - x;  // on the way back
    return timingFunction ? timingFunction->valueAt(x) : x;
}

std::map<std::string, double> LoopAnimation::valuesAt(double elapsed) const {
    const double p = progressAt(elapsed);
    std::map<std::string, double> values;
    for (const Track& t : tracks) values[t.keyPath] = t.from + (t.to - t.from) * p;
    return values;
}

} // namespace wendrix
