#pragma once

#include "wendrix/basics/RawValue.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fenro {

// The two rings of throw targets: near the pointer's start, and past the far radius.
WENDRIX_RAW_ENUM(ThrowRing, near, far);

// The eight throw directions, clockwise from up. Up is toward smaller y.
WENDRIX_RAW_ENUM(ThrowDirection, up, upRight, right, downRight, down, downLeft, left, upLeft);

// One of the sixteen throw targets: a ring and a direction.
struct ThrowSlot {
    ThrowRing ring = ThrowRing::near;
    ThrowDirection direction = ThrowDirection::up;

    static constexpr std::size_t count = 16;

    friend constexpr bool operator==(ThrowSlot, ThrowSlot) = default;
    // Ordered as `all` lists them: the near ring first, each ring clockwise from up.
    friend constexpr bool operator<(ThrowSlot a, ThrowSlot b) { return a.index() < b.index(); }

    // Position in `all`, 0...15.
    constexpr std::size_t index() const {
        return static_cast<std::size_t>(ring) * 8 + static_cast<std::size_t>(direction);
    }
    static constexpr ThrowSlot at(std::size_t index) {
        return {static_cast<ThrowRing>(index / 8), static_cast<ThrowDirection>(index % 8)};
    }

    // "near.up", "far.downLeft": the slot's name in the stored slot table and in lists.
    std::string key() const;
    // Reads a key: split at the first "." (empty pieces skipped), a ring name then a direction
    // name; anything else gives nothing.
    static std::optional<ThrowSlot> fromKey(std::string_view text);

    // The sixteen slots: the near ring clockwise from up, then the far ring in the same order.
    // Every list of slots uses this order.
    static const std::array<ThrowSlot, count>& all();
};

} // namespace fenro

template <>
struct std::hash<fenro::ThrowSlot> {
    std::size_t operator()(const fenro::ThrowSlot& s) const noexcept { return std::hash<std::string>{}(s.key()); }
};
