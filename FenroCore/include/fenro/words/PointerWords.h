#pragma once

#include "fenro/pointer/PointerGestureKind.h"
#include "fenro/pointer/ThrowSlot.h"

#include <optional>
#include <string>
#include <string_view>

// Names of the throw directions, the throw slots and the pointer gestures.
namespace fenro::Words {

// "Up", "Up and right", ...
std::string throwDir(ThrowDirection direction);
// "Up and left, long pull: Almost full". `target` is the title of what the slot is set to; a
// missing target reads "Nothing", an empty one stays empty.
std::string throwSlot(ThrowSlot slot, const std::optional<std::string>& target);
// "Throw", "Move", "Resize".
std::string pointerGesture(PointerGestureKind kind);

} // namespace fenro::Words
