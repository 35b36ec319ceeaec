/*
 * Computes the position of a damped spring released at 0 and pulled to 1, and how long it takes to
 * settle there.
 */
#include "wendrix/motion/SpringMotion.h"

#include <cmath>

namespace wendrix {

namespace {
constexpr double settledFraction = 0.001;
}

double SpringMotion::valueAt(double t) const {
    if (t <= 0) return 0;
    const double w = std::sqrt(stiffness / mass);
    const double zeta = damping / (2 * std::sqrt(stiffness * mass));
    // Damping above critical is treated as critical, which also keeps the square root below real
    // and `wd` above zero.
    if (zeta >= 1) return 1 - std::exp(-w * t) * (1 + w * t);
    const double wd = w * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-zeta * w * t) * (std::cos(wd * t) + zeta * w / wd * std::sin(wd * t));
}

double SpringMotion::settlingDuration() const {
    const double w = std::sqrt(stiffness / mass);
    const double zeta = damping / (2 * std::sqrt(stiffness * mass));
    // Solves for the time the oscillation's envelope shrinks to the settled fraction. With w = 10
    // and zeta = 0.5 that is ln(1154.7) / 5, about 1.41.
    if (zeta < 1) return std::log(1 / (settledFraction * std::sqrt(1 - zeta * zeta))) / (zeta * w);
    // e^(-wt)(1 + wt) falls monotonically: halve towards the time it reaches the fraction.
    double lo = 0, hi = 1 / w;
    while (std::exp(-w * hi) * (1 + w * hi) > settledFraction) hi *= 2;
    for (int i = 0; i < 80; ++i) {
        const double mid = (lo + hi) / 2;
        (std::exp(-w * mid) * (1 + w * mid) > settledFraction ? lo : hi) = mid;
    }
    // The upper bound is returned, the side where the remaining distance is within the fraction.
    return hi;
}

} // namespace wendrix
