#pragma once

#include <wendrix/basics/RawValue.h>

#include <string_view>

namespace fenro {

// The side at which a pinned column stays in view while the others scroll.
WENDRIX_RAW_ENUM(ShelfPin, left, right);

} // namespace fenro
