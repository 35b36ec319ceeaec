#pragma once

#include "fenro/commands/Command.h"
#include "fenro/geometry/Display.h"
#include "fenro/drag/DragSettings.h"
#include "fenro/drag/ZoneHit.h"
#include "wendrix/geometry/Point.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace fenro {

// The hit test of drag snapping: which zone of which display the pointer is in, and the command
// that zone runs there.
struct Zones {
    // The zone under the pointer, skipping zones whose action is `nothing`, the side and corner
    // zones when the system tiles at the sides, and the top zone when it tiles at the top.
    static std::optional<ZoneHit> hit(const std::vector<Display>& displays, const DragSettings& settings,
                                      bool sidesToSystem, bool topToSystem, wendrix::Point pointer);
    // The same test with the caller deciding which zones to skip.
    static std::optional<ZoneHit> hitSkipping(const std::vector<Display>& displays, const DragSettings& settings,
                                              const std::function<bool(Zone)>& skip, wendrix::Point pointer);

    // The commands an edge divided along its length offers, from top or left. Corners and the
    // upper and lower side parts give none.
    static std::span<const Command> alongCommands(Along division, Zone zone, bool portrait);

    // The command a zone runs on a display at a position along its edge.
    static std::optional<Command> command(Zone zone, int display, const DragSettings& settings,
                                          const std::vector<Display>& displays, double along);
};

} // namespace fenro
