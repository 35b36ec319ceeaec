#pragma once

#include "fenro/app/ports/DragLook.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/looks/AccentPair.h"

namespace fenro {

// Where a window placed by a shortcut is flashed. The program's is `SnapOutline`; the shell's
// tests record the calls.
class OutlinePort {
public:
    virtual ~OutlinePort() = default;
    // Flashes an outline around `frame` (global top-left space). Only the look's motion counts:
    // nothing shows when it is off or when `reduceMotion`.
    virtual void show(const wendrix::Rect& frame, const DragLook& look, const wendrix::AccentPair& accent,
                      bool reduceMotion) = 0;
};

} // namespace fenro
