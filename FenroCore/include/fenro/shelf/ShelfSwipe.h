#pragma once

#include <optional>
#include <vector>

namespace fenro {

// One two-finger swipe over the shelf: recognises it as sideways or not, turns its scroll
// deltas into scroll steps and measures the velocity at release.
struct ShelfSwipe {
    struct Sample {
        double t = 0;
        double d = 0;
        friend bool operator==(const Sample&, const Sample&) = default;
    };

    static constexpr double horizontalRatio = 2;
    static constexpr double engageDistance = 4;
    static constexpr double velocityWindow = 0.1;
    static constexpr double sampleLife = 1;
    static constexpr double padding = 1.0 / 120;

    bool engaged = false;
    bool vertical = false;
    double x = 0;
    double y = 0;
    std::vector<Sample> samples;

    // Feeds one scroll event; returns the scroll step to apply (opposite to the fingers), if any.
    std::optional<double> add(double dx, double dy, double time);
    // Points per second over the last `velocityWindow` seconds; 0 without recent samples.
    double velocity(double now) const;
    void reset() { *this = ShelfSwipe(); }

    friend bool operator==(const ShelfSwipe&, const ShelfSwipe&) = default;
};

} // namespace fenro
