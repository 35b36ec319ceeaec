#pragma once

#include "fenro/drag/DragKeys.h"
#include "fenro/drag/Zone.h"


namespace fenro {

// The system's own tiling of windows dragged to a screen edge. Zones the system takes are left
// to it.
struct SystemTiling {
    bool edgeDrag = false;    // tiles windows dragged to the left or right edge
    bool topDrag = false;     // fills the screen with a window dragged to the top
    bool optionDrag = false;  // tiles while option is held during a drag

    friend bool operator==(const SystemTiling&, const SystemTiling&) = default;

    // Every drag off: what is assumed until the window manager's tiling is read.
    static constexpr SystemTiling off() { return {}; }


    bool anyOn() const { return edgeDrag || topDrag || optionDrag; }
    // The system tiles a window dropped in this zone (it never takes the bottom edge).
    bool takes(Zone zone) const;
    // Holding option would hand every drag to the system, so option as a drag key never snaps.
    bool optionClash(DragKeys keys) const { return keys.contains(DragKeys::option()) && optionDrag; }
};

} // namespace fenro
