#pragma once

#include "fenro/drag/DragSettings.h"

namespace fenro {

// The look of a drop slab: the white fill in percent (0 to 100), the accent border, the frosted
// backing and whether it moves.
struct DragLook {
    int fill = 6;
    bool border = true;
    bool blur = true;
    bool motion = true;

    // The drag settings' look, which the drag and pointer watchers use.
    static DragLook of(const DragSettings& drag) { return {drag.fill, drag.border, drag.blur, drag.motion}; }
    // The look the snap outline always draws with.
    static constexpr DragLook outline() { return {0, true, false, true}; }

    friend bool operator==(const DragLook&, const DragLook&) = default;
};

} // namespace fenro
