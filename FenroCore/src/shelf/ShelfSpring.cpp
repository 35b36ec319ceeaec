/*
 * Computes a critically damped spring directly from the elapsed time. No state is kept between
 * calls, so uneven or skipped frames do not add up to an error.
 */
#include "fenro/shelf/ShelfSpring.h"

#include <cmath>
#include <numbers>

namespace fenro {

namespace {
constexpr double omega = 2 * std::numbers::pi / ShelfSpring::period;
}

double ShelfSpring::position(double t, double from, double to, double v) {
    const double a = from - to;
    // This choice of b makes the motion start at from with speed v when t is 0.
    const double b = v + omega * a;
    return to + std::exp(-omega * t) * (a + b * t);
}

double ShelfSpring::velocity(double t, double from, double to, double v) {
    const double b = v + omega * (from - to);
    // This is the exact derivative of position(), so a change to one formula needs the same change
    // in the other.
    return std::exp(-omega * t) * (v - omega * b * t);
}

bool ShelfSpring::isSettled(double t, double from, double to, double v) {
    // The time limit ends the motion regardless of distance. Before it, both distance and speed
    // must be small, because a moving value can pass close to its target.
    if (t >= maxDuration) return true;
    return std::fabs(position(t, from, to, v) - to) < settleDistance && std::fabs(velocity(t, from, to, v)) < settleSpeed;
}

} // namespace fenro
