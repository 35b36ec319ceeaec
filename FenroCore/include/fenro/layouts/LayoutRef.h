#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/LayoutShape.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fenro {

// A reference to any layout, as throw slots and workspace entries store it: a built-in command
// ("leftHalf"), a custom layout by id ("custom.0a1b2c3d") or a bare shape ("shape.grid(2,1,0,0,1,1)").
struct LayoutRef {
    struct Custom {
        std::string id;
        friend bool operator==(const Custom&, const Custom&) = default;
    };

    std::variant<Command, Custom, LayoutShape> value;

    static LayoutRef command(Command c) { return {c}; }
    static LayoutRef custom(std::string id) { return {Custom{std::move(id)}}; }
    static LayoutRef shape(LayoutShape s) { return {std::move(s)}; }

    // Reads the text form; nothing when it names no command, holds a bad id or a bad shape. A
    // text starting with "custom." is never read as a command.
    static std::optional<LayoutRef> parse(std::string_view text);

    std::string text() const;

    // The command of a command reference.
    std::optional<Command> asCommand() const;
    const std::string* customId() const;
    const LayoutShape* asShape() const;

    // False only for a reference to the custom layout `id` (used to drop references to a
    // layout being deleted).
    bool isNotCustom(std::string_view id) const;

    std::size_t hash() const;

    friend bool operator==(const LayoutRef& a, const LayoutRef& b) { return a.value == b.value; }
};

} // namespace fenro

template <>
struct std::hash<fenro::LayoutRef> {
    std::size_t operator()(const fenro::LayoutRef& r) const noexcept { return r.hash(); }
};
