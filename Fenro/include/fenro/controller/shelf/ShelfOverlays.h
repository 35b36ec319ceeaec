#pragma once

#include "fenro/controller/shelf/DisplaySnapshot.h"
#include "fenro/shelf/ShelfSettings.h"
#include "wendrix/geometry/Rect.h"

#include <string>

namespace fenro {

class ShelfEngine;

// The shelf's overlays as the controller reaches them: the column tab strips and the shelf's look
// (indicator, front-window border, dimming) brought in line after each frame pass and around
// glides, the map, and the drop mark. The program draws them with widgets; the controller's tests
// record the calls. Main thread.
class ShelfOverlays {
public:
    virtual ~ShelfOverlays() = default;

    // After every frame pass; `engine` none once the shelf has ended.
    virtual void layout(ShelfEngine* engine, const ShelfSettings& settings, const DisplaySnapshot& screens) = 0;
    // A glide of the shelf started (on) or ended.
    virtual void gliding(bool on, ShelfEngine* engine, const DisplaySnapshot& screens) = 0;
    // The shelf ended: every overlay goes.
    virtual void hideAll() = 0;
    // Opens the map of the display's shelves, or closes it when it is open.
    virtual void toggleMap(const std::string& display) = 0;
    // Marks where a dragged shelf window lands (global top-left space).
    virtual void showDropMark(const wendrix::Rect& frame, bool reduceMotion) = 0;
    // Takes the mark away, at once when `immediately`, else with a fade.
    virtual void hideDropMark(bool immediately) = 0;
};

} // namespace fenro
