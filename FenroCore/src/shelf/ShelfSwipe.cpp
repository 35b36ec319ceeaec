/*
 * Decides whether a scroll gesture is a horizontal swipe, then passes on its movement with the
 * sign reversed and estimates its speed from recent samples. Until it is decided, add() only sums
 * the deltas; a gesture found to be vertical is ignored from then on.
 */
#include "fenro/shelf/ShelfSwipe.h"

#include <algorithm>
#include <cmath>

namespace fenro {

std::optional<double> ShelfSwipe::add(double dx, double dy, double time) {
    if (vertical || !std::isfinite(dx) || !std::isfinite(dy) || !std::isfinite(time)) return std::nullopt;
    if (engaged) {
        samples.push_back({time, -dx});
        std::erase_if(samples, [&](const Sample& s) { return s.t < time - sampleLife; });
        return -dx;
    }
    x += dx;
    y += dy;
    if (std::fabs(x) >= engageDistance && horizontalRatio * std::fabs(y) < std::fabs(x)) {
        engaged = true;
        samples = {{time, -x}};
        // The whole distance gathered so far is returned at once, so the movement made before
        // engaging is not lost.
        return -x;
    }
    if (std::fabs(y) >= engageDistance && std::fabs(x) <= std::fabs(y)) vertical = true;
    return std::nullopt;
}

double ShelfSwipe::velocity(double now) const {
    double sum = 0;
    std::optional<double> oldest;
    for (const Sample& s : samples) {
        if (!(now - velocityWindow < s.t && s.t <= now)) continue;
        sum += s.d;
        oldest = std::min(oldest.value_or(s.t), s.t);
    }
    if (!oldest) return 0;
    // A single sample taken exactly at now is divided by the padding alone.
    return sum / std::max(now - *oldest + padding, padding);
}

} // namespace fenro
