#pragma once

#include "wendrix/basics/RawEnum.h"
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

// The shelf commands, group by group: their names are their raw values.
WENDRIX_RAW_CASES(ShelfCommandCases,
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
    pause, toggleShelf);

// One of the 69 things the user can ask of the shelf by keyboard, request or automation. The raw
// value (e.g. "focusLeft", "fit2x2") is the external name; letter case matters. A command's
// shortcut binding is stored under "shelf." followed by that name.
//
// `float` is a keyword, so that case is spelled `float_`; its raw value is "float".
class ShelfCommand : public wendrix::RawEnum<ShelfCommand, ShelfCommandCases> {
public:
    using RawEnum::RawEnum;

    class Group;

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
};

WENDRIX_RAW_CASES(ShelfGroupCases, focus, move, size, columns, layouts, shelves, shelf);

// The seven groups the shelf commands are listed in; together they list every command once.
class ShelfCommand::Group : public wendrix::RawEnum<ShelfCommand::Group, ShelfGroupCases> {
public:
    using RawEnum::RawEnum;

    // The group's commands, in command order.
    std::span<const ShelfCommand> commands() const;
};

} // namespace fenro
