/*
 * Computes the steps of an animated move between two rectangles, fast at first and slowing towards
 * the end, and decides whether such a move goes on. The last step is the exact target, and a move
 * too small, too short or not finite consists of that step alone.
 */
#include "fenro/geometry/Glide.h"

#include "wendrix/geometry/Rounding.h"

#include <algorithm>
#include <cmath>

namespace fenro::Glide {

namespace {
// A guard against absurd durations or rates: ten seconds at 60 frames per second.
constexpr double kMostSteps = 600;
} // namespace

double ease(double t) {
    const double c = std::clamp(t, 0.0, 1.0);
    const double u = 1 - c;
    // Cubic ease-out: t = 0.5 gives 1 - 0.125 = 0.875.
    return 1 - u * u * u;
}

std::vector<wendrix::Rect> frames(const wendrix::Rect& from, const wendrix::Rect& to, double seconds, double fps) {
    const double product = seconds * fps;
    const double steps = std::isfinite(product) ? std::min(wendrix::roundHalfAway(product), kMostSteps) : 0;
    const double d = std::max({std::abs(to.minX() - from.minX()), std::abs(to.minY() - from.minY()),
                               std::abs(to.maxX() - from.maxX()), std::abs(to.maxY() - from.maxY())});
    // A NaN distance fails the comparison below as well, so a broken frame simply jumps.
    if (!(d >= smallestMove) || steps <= 1) return {to};

    const int n = static_cast<int>(steps);
    std::vector<wendrix::Rect> out;
    out.reserve(static_cast<std::size_t>(n));
    // Starts at 1 because the window already stands at `from`; 12 steps give 11 eased frames and
    // then the target.
    for (int i = 1; i < n; ++i) {
        const double e = ease(static_cast<double>(i) / n);
        // Edges are rounded rather than origin and size, so an edge shared by both rectangles
        // stays still while the opposite one moves.
        auto edge = [e](double a, double b) { return wendrix::roundHalfAway(a + e * (b - a)); };
        const double x0 = edge(from.minX(), to.minX());
        const double y0 = edge(from.minY(), to.minY());
        const double x1 = edge(from.maxX(), to.maxX());
        const double y1 = edge(from.maxY(), to.maxY());
        out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    out.push_back(to);
    return out;
}

bool goesOn(bool asked, bool stop, double firstWriteSeconds) {
    return asked && !stop && firstWriteSeconds <= slowFirstWrite;
}

} // namespace fenro::Glide
