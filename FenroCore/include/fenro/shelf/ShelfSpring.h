#pragma once

namespace fenro {

// The critically damped spring that glides a shelf's scroll offset to its target.
struct ShelfSpring {
    static constexpr double period = 0.3;
    static constexpr double maxDuration = 0.5;
    static constexpr double settleDistance = 0.5;
    static constexpr double settleSpeed = 5;

    // The offset t seconds after starting at `from` with velocity v towards `to`.
    static double position(double t, double from, double to, double v);
    static double velocity(double t, double from, double to, double v);
    // Over after `maxDuration`, or earlier once close and slow enough.
    static bool isSettled(double t, double from, double to, double v);
};

} // namespace fenro
