#pragma once

#include "wendrix/Rect.h"
#include "wendrix/Rounding.h"

#include <algorithm>
#include <cmath>

namespace fenro::StandInLayoutFitSize {

// Stands in for the layout engine's `Layout::fitSize` until it exists: the origin for a window
// of `size` where `target` was asked for, each axis by itself, held inside `area`. A window as
// large as the area starts at its edge; otherwise the target's touched edge is kept (within
// 1 point), or the target's centre when it touches both edges or neither.
inline wendrix::Rect fitSize(const wendrix::Rect& target, wendrix::Size size, const wendrix::Rect& area) {
    auto axis = [](double tMin, double tMax, double len, double aMin, double aMax) {
        if (len >= aMax - aMin) return aMin;
        const bool atMin = std::abs(tMin - aMin) <= 1;
        const bool atMax = std::abs(tMax - aMax) <= 1;
        double v;
        if (atMin && !atMax) v = tMin;
        else if (atMax && !atMin) v = tMax - len;
        else v = wendrix::layoutRound((tMin + tMax) / 2 - len / 2);
        return std::clamp(v, aMin, aMax - len);
    };
    return {axis(target.minX(), target.maxX(), size.width, area.minX(), area.maxX()),
            axis(target.minY(), target.maxY(), size.height, area.minY(), area.maxY()), size.width, size.height};
}

} // namespace fenro::StandInLayoutFitSize
