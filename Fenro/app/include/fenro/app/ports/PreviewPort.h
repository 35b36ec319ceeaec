#pragma once

#include "fenro/app/ports/DragLook.h"
#include "wendrix/geometry/Rect.h"
#include "wendrix/looks/AccentPair.h"

#include <cstdint>
#include <optional>

namespace fenro {

// A drop slab marking where a window goes, as the drag and pointer watchers and the shelf's drop
// mark hold it. The program's is `DragPreview`; their tests record the calls.
class PreviewPort {
public:
    virtual ~PreviewPort() = default;
    // Marks `frame` (global top-left space), under the window `below` when given, else above
    // every window.
    virtual void show(const wendrix::Rect& frame, std::optional<std::uint64_t> below, const DragLook& look,
                      const wendrix::AccentPair& accent, bool reduceMotion) = 0;
    // Takes the slab away, at once when `immediately`, else with a fade.
    virtual void hide(bool immediately) = 0;
    // The window a mark is about to be shown under: what the show needs of it is looked up ahead,
    // without waiting.
    virtual void prepare(std::uint64_t below) { (void)below; }
};

} // namespace fenro
