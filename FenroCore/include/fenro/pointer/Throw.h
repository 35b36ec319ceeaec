#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/geometry/Desk.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/layouts/Options.h"
#include "fenro/pointer/ThrowSlot.h"

#include "wendrix/geometry/Rect.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

// The geometry of throwing: which target a pointer vector picks and where a target puts a window.
namespace fenro::Throw {

// A pointer vector shorter than this picks no target.
inline constexpr double deadZone = 28;
// A vector at least this long picks the far ring.
inline constexpr double farRadius = 140;

// The commands a slot may hold: every placing command in declaration order, then nextDisplay,
// previousDisplay and restore.
const std::vector<Command>& commandChoices();
bool isChoice(Command command);

// The slot a pointer vector (points, y down) picks: each direction covers 45 degrees centred on
// its axis, a vector exactly on a boundary going to the next direction clockwise.
std::optional<ThrowSlot> slot(double dx, double dy);

// The frame a throw of `command` gives on display `display`: nothing for an index outside the
// desk or a command that does not place (display moves and restore run as ordinary commands).
std::optional<wendrix::Rect> commandFrame(Command command, std::size_t display, const Desk& desk,
                                          const Options& options, const wendrix::Rect& frame);

// The frame a reference gives on display `display`: commands as `commandFrame`, custom layouts
// by their shape when `customs` has the id; shapes, unknown ids and bad indices give nothing.
std::optional<wendrix::Rect> targetFrame(const LayoutRef& reference, std::size_t display, const Desk& desk,
                                         const Options& options, std::span<const CustomLayout> customs,
                                         const wendrix::Rect& frame);

} // namespace fenro::Throw
