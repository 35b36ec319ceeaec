#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/keys/Shortcut.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fenro {

// One of the 69 things the user can ask of the shelf by keyboard, request or automation. The raw
// value (e.g. "focusLeft", "fit2x2") is the external name; letter case matters. A command's
// shortcut binding is stored under "shelf." followed by that name.
//
// `float` is a keyword, so that case is spelled `float_`; its raw value is "float".
class ShelfCommand {
public:
    enum Value : std::uint8_t {
        // focus
        focusLeft, focusRight, focusUp, focusDown, firstColumn, lastColumn,
        column1, column2, column3, column4, column5, column6, column7, column8, column9, map,
        // move
        moveLeft, moveRight, moveUp, moveDown,
        // size
        nextWidth, wider, narrower, taller, shorter, evenHeights, center, fullWidth,
        width1, width2, width3, width4, width5,
        // columns
        joinLeft, joinRight, leaveLeft, leaveRight, stackOrSplit, pinLeft, pinRight, float_, showFloating,
        // layouts
        fit, fit1, fit2, fit3, fit2x2, fit1and2, fullScreen,
        // shelves
        show1, show2, show3, show4, show5, show6, show7, show8, show9,
        send1, send2, send3, send4, send5, send6, send7, send8, send9,
        // shelf
        pause, toggleShelf,
    };
    static constexpr std::size_t count = 69;

    class Group;

    constexpr ShelfCommand() = default;
    constexpr ShelfCommand(Value v) : value_(v) {}
    constexpr operator Value() const { return value_; }
    constexpr int position() const { return static_cast<int>(value_); }

    std::string_view rawValue() const;
    static std::optional<ShelfCommand> fromRaw(std::string_view text);
    static std::span<const ShelfCommand> allCases();

    // 1...9 for column, show and send; 1...5 for width1...width5 and for fit1, fit2, fit3,
    // fit2x2, fit1and2 in that order; nothing for the others.
    std::optional<int> number() const;
    Group group() const;

    std::optional<wendrix::Shortcut> defaultShortcut() const;
    // Ctrl+Alt+H, L, K, J for the four focus moves and Ctrl+Alt+F for the map.
    std::optional<wendrix::Shortcut> defaultSecondShortcut() const;

    // "shelf." followed by the raw value.
    std::string shortcutId() const;
    // The command whose binding is stored under `id`; the prefix must be exactly "shelf.".
    static std::optional<ShelfCommand> fromShortcutId(std::string_view id);

    wendrix::json::Json toJson() const { return wendrix::json::Json(std::string(rawValue())); }
    // A raw value; anything else fails.
    static std::optional<ShelfCommand> fromJson(const wendrix::json::Json& value);

private:
    Value value_ = focusLeft;
};

// The seven groups the shelf commands are listed in; together they list every command once.
class ShelfCommand::Group {
public:
    enum Value : std::uint8_t { focus, move, size, columns, layouts, shelves, shelf };
    static constexpr std::size_t count = 7;

    constexpr Group() = default;
    constexpr Group(Value v) : value_(v) {}
    constexpr operator Value() const { return value_; }

    std::string_view rawValue() const;
    static std::optional<Group> fromRaw(std::string_view text);
    static std::span<const Group> allCases();
    // The group's commands, in command order.
    std::span<const ShelfCommand> commands() const;

private:
    Value value_ = focus;
};

std::ostream& operator<<(std::ostream& os, ShelfCommand c);
std::ostream& operator<<(std::ostream& os, ShelfCommand::Group g);

} // namespace fenro

template <>
struct std::hash<fenro::ShelfCommand> {
    std::size_t operator()(fenro::ShelfCommand c) const noexcept { return std::hash<int>{}(c.position()); }
};

template <>
struct std::hash<fenro::ShelfCommand::Group> {
    std::size_t operator()(fenro::ShelfCommand::Group g) const noexcept {
        return std::hash<int>{}(static_cast<int>(static_cast<fenro::ShelfCommand::Group::Value>(g)));
    }
};
