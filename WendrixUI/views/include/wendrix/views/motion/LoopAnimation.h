#pragma once

#include "wendrix/motion/TimingFunction.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wendrix {

// A repeating animation of a painted layer: one or more properties (key paths such as "opacity",
// "transform.scale", "transform.rotation.z", "transform.translation.y", "lineDashPhase"), each
// from a value to a value, together over one pass of `duration` seconds along a timing function
// (none: linear), back again when it autoreverses, repeated for ever. Transform values read as
// on a layer whose y grows upwards: a negative rotation turns clockwise on screen, a positive
// translation moves up.
struct LoopAnimation {
    struct Track {
        std::string keyPath;
        double from = 0;
        double to = 0;

        friend bool operator==(const Track&, const Track&) = default;
    };

    std::vector<Track> tracks;
    double duration = 1;
    bool autoreverses = false;
    std::optional<TimingFunction> timingFunction;
    // The most frames a second it asks to be painted; none: every frame of the screen.
    std::optional<double> maxFramesPerSecond;

    static LoopAnimation basic(std::string keyPath, double from, double to, double duration);

    // Every track's value `elapsed` seconds after the loop started.
    std::map<std::string, double> valuesAt(double elapsed) const;
    // Where one pass stands `elapsed` seconds in: 0 at its start, 1 at its turn.
    double progressAt(double elapsed) const;

    friend bool operator==(const LoopAnimation&, const LoopAnimation&) = default;
};

} // namespace wendrix
