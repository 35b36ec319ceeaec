#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace fenro {

using wendrix::allCases;
using wendrix::fromRaw;
using wendrix::rawValue;

// A side of the usable area: where a window moves, which edge a resize keeps or grows towards,
// which side the side application takes.
WENDRIX_RAW_ENUM(Edge, left, right, up, down);

} // namespace fenro
