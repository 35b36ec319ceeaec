#pragma once

#include "fenro/drag/Zone.h"
#include "fenro/drag/ZoneAction.h"

#include <cstdint>
#include <string>

// Names of the drag-to-edge zones, of what a zone does, and of the modifier keys of dragging and
// pointer gestures.
namespace fenro::Words {

// "Left edge", "Top left corner", "Left edge, near the top", ...
std::string zone(Zone zone);
// What a zone does: a command's title, a division along the edge, or "Nothing".
std::string zone2(const ZoneAction& action);
// The name of one modifier key given by its raw value: control 1, option 2, shift 4, command 8;
// any other value is the fn key.
std::string dragKeys2(std::int64_t key);
// "Nothing": a zone that does nothing, and a throw slot without a target.
std::string zoneNothing();

} // namespace fenro::Words
