#pragma once

#include "fenro/geometry/DisplayStep.h"
#include "fenro/geometry/Edge.h"
#include "fenro/commands/Many.h"
#include "fenro/geometry/Placement.h"
#include "fenro/geometry/Resize.h"
#include "wendrix/basics/RawEnum.h"
#include "wendrix/keys/Shortcut.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace fenro {

// The window commands, in declaration order: their names are their raw values.
WENDRIX_RAW_CASES(CommandCases,
    leftHalf, rightHalf, topHalf, bottomHalf, topLeft, topRight, bottomLeft, bottomRight, leftThird,
    centerThird, rightThird, leftTwoThirds, centerTwoThirds, rightTwoThirds, full, almostFull,
    fullHeight, center, centerHalf, nextDisplay, restore, leftFourth, secondFourth, thirdFourth,
    rightFourth, leftThreeFourths, centerThreeFourths, rightThreeFourths, topThird, middleThird,
    bottomThird, topTwoThirds, bottomTwoThirds, topLeftTwoThirds, topRightTwoThirds, bottomLeftTwoThirds,
    bottomRightTwoThirds, sixth1, sixth2, sixth3, sixth4, sixth5, sixth6, ninth1, ninth2, ninth3, ninth4,
    ninth5, ninth6, ninth7, ninth8, ninth9, eighth1, eighth2, eighth3, eighth4, eighth5, eighth6,
    eighth7, eighth8, twelfth1, twelfth2, twelfth3, twelfth4, twelfth5, twelfth6, twelfth7, twelfth8,
    twelfth9, twelfth10, twelfth11, twelfth12, sixteenth1, sixteenth2, sixteenth3, sixteenth4,
    sixteenth5, sixteenth6, sixteenth7, sixteenth8, sixteenth9, sixteenth10, sixteenth11, sixteenth12,
    sixteenth13, sixteenth14, sixteenth15, sixteenth16, column6th1, column6th2, column6th3, column6th4,
    column6th5, column6th6, column8th1, column8th2, column8th3, column8th4, column8th5, column8th6,
    column8th7, column8th8, centerLarge, setSize, moveLeft, moveRight, moveUp, moveDown, larger, smaller,
    largerWidth, smallerWidth, largerHeight, smallerHeight, doubleWidthLeft, doubleWidthRight,
    halveWidthLeft, halveWidthRight, doubleHeightUp, doubleHeightDown, halveHeightUp, halveHeightDown,
    previousDisplay, display1, display2, display3, display4, display5, display6, display7, display8,
    display9, showShortcuts, tileAll, tileApp, tileColumns, tileRows, cascadeAll, cascadeApp, reverseAll,
    nextInStack, previousInStack, sideAppLeft, sideAppRight);

// One of the 144 window commands. A command's raw value (its case name, e.g. "leftHalf") is its
// only stored and transmitted form: settings, bindings, fenro:// requests, throw slots, drag
// zones and workspace entries all name commands by it.
//
// `Command::leftHalf` and friends convert to and from `Command`, so commands can be switched
// over and compared directly; commands order by declaration position (leftHalf first,
// sideAppRight last).
class Command : public wendrix::RawEnum<Command, CommandCases> {
public:
    using RawEnum::RawEnum;

    struct Kind;
    class Group;
    enum class Tier { starter, more };

    // A family of grid commands: member i covers column i mod columns, row i div columns.
    struct GridFamily {
        std::vector<Command> members;
        int columns = 1;
        int rows = 1;
    };
    // A command's family and its 0-based position in it.
    struct GridSpot {
        const GridFamily* family = nullptr;
        int index = 0;
    };

    // What the command does.
    const Kind& kind() const;
    // The catalog group that lists the command.
    Group group() const;
    Tier tier() const;
    // The 21 starter commands, in catalog order.
    static std::span<const Command> starters();

    // The display commands offered for a desk of `displayCount` displays: none for fewer than
    // two; otherwise previousDisplay, nextDisplay, then display1 up to the last display (at most
    // display9).
    static std::vector<Command> displayCommands(int displayCount);
    // display1...display9.
    static std::span<const Command> displayNumbers();

    // sixths, ninths, eighths, twelfths, sixteenths, column sixths, column eighths.
    static std::span<const GridFamily> gridFamilies();
    std::optional<GridSpot> gridFamily() const;

    // The built-in key combination: control, option and command (plus shift for the four moves
    // and previousDisplay) on one key; nothing for most commands.
    std::optional<wendrix::Shortcut> defaultShortcut() const;

    // False for commands that arrange many windows, walk a stack or set the side application.
    bool actsOnOneWindow() const;
    // True for shrinking steps and halving.
    bool shrinks() const;
    // False only for showShortcuts, which opens the sheet instead.
    bool touchesWindow() const;
};

// What a command does, with its payload. Fields other than the payload of `tag` keep their
// defaults, so kinds compare field by field.
struct Command::Kind {
    enum class Case { place, move, resize, display, many, stack, sideApp, center, fullHeight, restore, sheet };

    Case tag = Case::center;
    Placement placement;       // place
    Edge edge = Edge::left;    // move, sideApp
    Resize sizing;             // resize
    DisplayStep displayStep;   // display
    Many arrangement;          // many
    bool forward = false;      // stack: next (true) or previous window of the stack

    static constexpr Kind place(Placement p) { Kind k; k.tag = Case::place; k.placement = p; return k; }
    static constexpr Kind move(Edge e) { Kind k; k.tag = Case::move; k.edge = e; return k; }
    static constexpr Kind resize(Resize r) { Kind k; k.tag = Case::resize; k.sizing = r; return k; }
    static constexpr Kind display(DisplayStep s) { Kind k; k.tag = Case::display; k.displayStep = s; return k; }
    static constexpr Kind many(Many m) { Kind k; k.tag = Case::many; k.arrangement = m; return k; }
    static constexpr Kind stack(bool forward) { Kind k; k.tag = Case::stack; k.forward = forward; return k; }
    static constexpr Kind sideApp(Edge e) { Kind k; k.tag = Case::sideApp; k.edge = e; return k; }
    static constexpr Kind center() { Kind k; k.tag = Case::center; return k; }
    static constexpr Kind fullHeight() { Kind k; k.tag = Case::fullHeight; return k; }
    static constexpr Kind restore() { Kind k; k.tag = Case::restore; return k; }
    static constexpr Kind sheet() { Kind k; k.tag = Case::sheet; return k; }

    friend constexpr bool operator==(const Kind&, const Kind&) = default;
};

// The catalog groups, in catalog order.
WENDRIX_RAW_CASES(CommandGroupCases,
    halves, quarters, thirds, fullAndCenter, size, move, displays, many, stacks, sideApp,
    fourths, thirdsDown, cornerTwoThirds, sixths, ninths, eighths, twelfths, sixteenths, columns, other);

// The 20 catalog groups; every command is listed by exactly one.
class Command::Group : public wendrix::RawEnum<Command::Group, CommandGroupCases> {
public:
    using RawEnum::RawEnum;

    // The group's commands in catalog order.
    std::span<const Command> commands() const;
};

} // namespace fenro
