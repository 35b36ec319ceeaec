#pragma once

namespace wendrix {

// A cubic timing curve from (0, 0) to (1, 1) through two control points, in single precision as
// layer animations keep them.
struct TimingFunction {
    float c1x = 0;
    float c1y = 0;
    float c2x = 1;
    float c2y = 1;

    // The curve's height where its x is `x` (clamped to 0…1).
    double valueAt(double x) const;

    friend constexpr bool operator==(const TimingFunction&, const TimingFunction&) = default;
};

} // namespace wendrix
