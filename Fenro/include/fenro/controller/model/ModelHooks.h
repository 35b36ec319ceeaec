#pragma once

#include "fenro/pointer/InputReach.h"
#include "fenro/url/FenroURL.h"
#include "fenro/windows/WindowMover.h"
#include "wendrix/geometry/Rect.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace fenro {

class ShelfOverlays;
class ShelfPort;
class ShelfWatchdog;

// What the program hands the controller to reach its shell and the desktop beyond the
// platform, set once where the program builds its windows, before `start`. A hook not set
// is done without.
struct ModelHooks {
    // What lies under the pointer.
    using UnderPointer = std::function<std::optional<WindowMover::Under>()>;

    // The shortcut sheet opens, or closes while it shows.
    std::function<void()> toggleSheet;
    // The guide to giving access opens.
    std::function<void()> needsAccess;
    // A toast over `frame`, and the outline around a window a command moved.
    std::function<void(const std::string& text, const std::string& symbol, const wendrix::Rect& frame)> note;
    std::function<void(const wendrix::Rect& frame)> snapped;
    // The pointer gesture under way, if any, is called off.
    std::function<void()> cancelPointer;
    // What lies under the pointer; by default the desktop says.
    UnderPointer underPointer;
    // The shelf's overlays (drop mark, map, tab strips and look); none shows nothing.
    ShelfOverlays* shelfOverlays = nullptr;
    // The port of the next shelf engine; none: the desktop shelf port over this desktop.
    std::function<std::shared_ptr<ShelfPort>()> makeShelfPort;
    // The watchdog of the next shelf engine; none: the engine's own.
    std::function<std::unique_ptr<ShelfWatchdog>()> makeShelfWatchdog;
    // Whether a mouse button is held now, so the shelf follows a window the user still drags
    // until the button comes up; none: the shelf takes a dragged window as dropped once it rests.
    std::function<bool()> buttonsDown;
    // Asks the user whether the caller (its name, empty when unknown) may have a fenro://
    // request carried out; true allows it. Without it nothing is allowed that needs asking.
    std::function<bool(const std::string& caller, const FenroURL::Request& request)> askURL;
    // What the session's input lets the program hear; the settings leave out what needs more.
    InputReach inputReach;
};

} // namespace fenro
