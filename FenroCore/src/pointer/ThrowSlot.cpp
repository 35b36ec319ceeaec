/*
 * Converts a throw slot to and from its text key, the ring and direction names joined by a dot,
 * and lists the slots in index order. The key is what the stored slot table uses, so changing its
 * form makes saved bindings unreadable.
 */
#include "fenro/pointer/ThrowSlot.h"

namespace fenro {

std::string ThrowSlot::key() const {
    std::string out(wendrix::rawValue(ring));
    out += '.';
    out += wendrix::rawValue(direction);
    return out;
}

std::optional<ThrowSlot> ThrowSlot::fromKey(std::string_view text) {
    // Split at the first dot only; a piece left empty by a leading or trailing dot is skipped.
    std::string_view pieces[2];
    std::size_t count = 0;
    const std::size_t dot = text.find('.');
    for (std::string_view piece : {text.substr(0, dot), dot == std::string_view::npos ? std::string_view{}
                                                                                       : text.substr(dot + 1)}) {
        if (piece.empty()) continue;
        pieces[count++] = piece;
    }
    // Both pieces are required: "a" and ".a.b" each leave one. "a.b.c" gives "a" and "b.c", so the
    // second must itself name a direction.
    if (count != 2) return std::nullopt;
    const auto ring = wendrix::fromRaw<ThrowRing>(pieces[0]);
    const auto direction = wendrix::fromRaw<ThrowDirection>(pieces[1]);
    if (!ring || !direction) return std::nullopt;
    return ThrowSlot{*ring, *direction};
}

const std::array<ThrowSlot, ThrowSlot::count>& ThrowSlot::all() {
    static const std::array<ThrowSlot, count> slots = [] {
        std::array<ThrowSlot, count> out{};
        for (std::size_t i = 0; i < count; ++i) out[i] = at(i);
        return out;
    }();
    return slots;
}

} // namespace fenro
