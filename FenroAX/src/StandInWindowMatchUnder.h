#pragma once

#include "wendrix/Rect.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace fenro::StandInWindowMatchUnder {

// Stands in for the pointer helpers' `WindowMatch::under` until they exist: which window is the
// one the window server shows under the pointer. `hit` when the hit frame matches the listed
// frame, else the index of the first matching candidate, else nothing. Frames match when their
// origins and sizes each lie within 1 point.
struct Under {
    bool hit = false;
    std::size_t window = 0;
};

inline bool sameFrame(const wendrix::Rect& a, const wendrix::Rect& b) {
    return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1 && std::abs(a.width - b.width) <= 1 &&
           std::abs(a.height - b.height) <= 1;
}

inline std::optional<Under> under(const std::optional<wendrix::Rect>& hitFrame, const std::vector<wendrix::Rect>& frames,
                                  const wendrix::Rect& listed) {
    if (hitFrame && sameFrame(*hitFrame, listed)) return Under{true, 0};
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (sameFrame(frames[i], listed)) return Under{false, i};
    return std::nullopt;
}

} // namespace fenro::StandInWindowMatchUnder
