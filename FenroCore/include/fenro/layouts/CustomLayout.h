#pragma once

#include "fenro/layouts/LayoutShape.h"

#include "wendrix/basics/Json.h"
#include "wendrix/keys/Shortcut.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace fenro {

// A layout of the user's own: a named shape with an optional shortcut.
struct CustomLayout {
    using Unit = LayoutUnit;
    using Shape = LayoutShape;

    // Most custom layouts the settings keep, and most characters of a name.
    static constexpr std::size_t maxLayouts = 40;
    static constexpr std::size_t maxNameLength = 40;
    // Most columns or rows of a grid shape.
    static constexpr int maxGrid = LayoutShape::maxGrid;
    // What a decoding failure says about a record with a bad id, a blank name or a bad shape.
    static constexpr std::string_view notALayout = "not a layout";

    // Exactly 8 characters of "0123456789abcdef".
    std::string id;
    // Trimmed, 1 to 40 characters.
    std::string name;
    Shape shape;
    std::optional<wendrix::Shortcut> shortcut;

    friend bool operator==(const CustomLayout&, const CustomLayout&) = default;

    static bool isValidId(std::string_view id);
    // A random id not in `inUse`: 8 lower-case hexadecimal digits of a number from `random`.
    static std::string newId(const std::unordered_set<std::string>& inUse, const std::function<std::uint32_t()>& random);
    // The name trimmed of whitespace and newlines at both ends and cut to its first 40
    // characters; nothing when nothing is left.
    static std::optional<std::string> cleanName(std::string_view text);
    static std::optional<std::string> tidyName(std::string_view text) { return cleanName(text); }

    // "custom." and the id: the name of the layout's shortcut binding, its reference text and its
    // name in the log.
    std::string bindingName() const { return "custom." + id; }

    // {"id", "name", "shape": the shape's text form, "shortcut" only when present}.
    wendrix::json::Json toJson() const;

    struct Decoded;
    // Strict on the id, name and shape; an absent or unreadable shortcut is none.
    static Decoded fromJson(const wendrix::json::Json& j);
};

struct CustomLayout::Decoded {
    std::optional<CustomLayout> layout;
    // Why decoding failed: a missing field, or `notALayout`.
    std::string error;
};

} // namespace fenro

template <>
struct std::hash<fenro::CustomLayout> {
    std::size_t operator()(const fenro::CustomLayout& l) const noexcept {
        std::size_t h = std::hash<std::string>{}(l.id);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::string>{}(l.name));
        mix(l.shape.hash());
        mix(l.shortcut.has_value());
        if (l.shortcut) mix(std::hash<wendrix::Shortcut>{}(*l.shortcut));
        return h;
    }
};
