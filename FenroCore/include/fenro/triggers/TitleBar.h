#pragma once

#include "fenro/commands/Command.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Rect.h"

#include <optional>
#include <string_view>

namespace fenro {

// Title-bar geometry for clicks on other applications' windows. Window frames are in top-left
// coordinates; containment is half-open.
struct TitleBar {
    // The window manager's own action for a double-click on a title bar: it maximizes, minimizes,
    // does nothing, or does something of its own (standard).
    enum class System { zoom, minimize, nothing, standard };

    // The bar is twice as tall as the distance from the window's top to the zoom button's centre,
    // within 22 to 60; 28 without a zoom button.
    static double barHeight(std::optional<wendrix::Rect> zoomButton, const wendrix::Rect& window);
    // The title strip's height: the window manager's frame above the window where it is known
    // (0 for a window it draws no frame around), else as `barHeight` has it.
    static double strip(std::optional<double> frameTop, std::optional<wendrix::Rect> zoomButton, const wendrix::Rect& window);
    static bool inBar(wendrix::Point p, const wendrix::Rect& window, double barHeight);
    // The top 60 points of the window, where any title bar lies.
    static bool inTop(wendrix::Point p, const wendrix::Rect& window);
    // The box of the three window buttons at the top-left corner (100 × 44).
    static bool inButtons(wendrix::Point p, const wendrix::Rect& window);

    // The green button places the window only when no modifier key is held.
    static bool greenButtonActs(wendrix::Shortcut::Modifiers modifiers);
    static Command commandOrRestore(Command command, bool restoring);
};

} // namespace fenro
