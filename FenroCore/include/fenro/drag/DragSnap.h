#pragma once

#include "fenro/commands/Command.h"
#include "fenro/geometry/Desk.h"
#include "fenro/layouts/Options.h"
#include "fenro/drag/DragSettings.h"
#include "fenro/drag/Zone.h"
#include "wendrix/geometry/Rect.h"

#include <optional>

namespace fenro {

// Where a window dropped in a zone goes, and the smaller rectangle the preview springs from.
struct DragSnap {
    static std::optional<wendrix::Rect> target(Command command, Zone zone, int display, const Desk& desk,
                                               const Options& options, const DragSettings& settings,
                                               const wendrix::Rect& window);

    // With `topNoGap`, a target dropped in the top zone that reaches the top of the usable area
    // meets the top of the visible frame instead; its bottom stays.
    static wendrix::Rect liftedToTop(const wendrix::Rect& target, int display, const Desk& desk,
                                     const Options& options);

    // The target inset by a quarter of its smaller side, at most 8 points.
    static wendrix::Rect previewRect(const wendrix::Rect& frame);
};

} // namespace fenro
