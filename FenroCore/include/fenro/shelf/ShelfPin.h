#pragma once

#include <optional>
#include <string_view>

namespace fenro {

// The side at which a pinned column stays in view while the others scroll.
enum class ShelfPin { left, right };

constexpr std::string_view rawValue(ShelfPin p) { return p == ShelfPin::left ? "left" : "right"; }

constexpr std::optional<ShelfPin> shelfPinFromRaw(std::string_view s) {
    if (s == "left") return ShelfPin::left;
    if (s == "right") return ShelfPin::right;
    return std::nullopt;
}

} // namespace fenro
