#include "fenro/words/PointerWords.h"

#include "fenro/words/EnumWords.h"

#include "Say.h"

namespace fenro::Words {

using detail::say;

std::string throwDir(ThrowDirection direction) {
    switch (direction) {
    case ThrowDirection::up: return say<"throw.dir.up">();
    case ThrowDirection::upRight: return say<"throw.dir.upRight">();
    case ThrowDirection::right: return say<"throw.dir.right">();
    case ThrowDirection::downRight: return say<"throw.dir.downRight">();
    case ThrowDirection::down: return say<"throw.dir.down">();
    case ThrowDirection::downLeft: return say<"throw.dir.downLeft">();
    case ThrowDirection::left: return say<"throw.dir.left">();
    case ThrowDirection::upLeft: return say<"throw.dir.upLeft">();
    }
    return say<"throw.dir.up">();
}

std::string throwSlot(ThrowSlot slot, const std::optional<std::string>& target) {
    const std::string what = target ? *target : zoneNothing();
    const std::string direction = throwDir(slot.direction);
    if (slot.ring == ThrowRing::far) return say<"throw.slot.far">(direction, what);
    return say<"throw.slot.near">(direction, what);
}

std::string pointerGesture(PointerGestureKind kind) {
    switch (kind) {
    case PointerGestureKind::throwing: return say<"pointer.gesture.throw">();
    case PointerGestureKind::move: return say<"pointer.gesture.move">();
    case PointerGestureKind::resize: return say<"pointer.gesture.resize">();
    }
    return say<"pointer.gesture.throw">();
}

} // namespace fenro::Words
