#pragma once

#include "wendrix/basics/RawValue.h"

#include <string_view>

namespace fenro {

// The three pointer gestures: throw the window toward a target, move it, resize it from its
// nearest corner.
WENDRIX_RAW_ENUM(PointerGestureKind, throwing, move, resize);

} // namespace fenro
