#include "wendrix/motion/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {

// One coordinate of the cubic curve from 0 to 1 with control values a and b, at parameter s.
double bezier(double a, double b, double s) {
    const double u = 1 - s;
    return 3 * u * u * s * a + 3 * u * s * s * b + s * s * s;
}

double slope(double a, double b, double s) {
    const double u = 1 - s;
    return 3 * u * u * a + 6 * u * s * (b - a) + 3 * s * s * (1 - b);
}

} // namespace

double TimingFunction::valueAt(double x) const {
    x = std::clamp(x, 0.0, 1.0);
    if (x == 0 || x == 1) return x;
    // Find the parameter whose x is `x`: Newton's steps, then halving where they do not converge.
    double s = x;
    for (int i = 0; i < 8; ++i) {
        const double error = bezier(c1x, c2x, s) - x;
        if (std::abs(error) < 1e-9) return bezier(c1y, c2y, s);
        const double d = slope(c1x, c2x, s);
        if (std::abs(d) < 1e-9) break;
        s = std::clamp(s - error / d, 0.0, 1.0);
    }
    double lo = 0, hi = 1;
    s = x;
    for (int i = 0; i < 60; ++i) {
        const double v = bezier(c1x, c2x, s);
        if (std::abs(v - x) < 1e-12) break;
        (v < x ? lo : hi) = s;
        s = (lo + hi) / 2;
    }
    return bezier(c1y, c2y, s);
}

} // namespace wendrix
