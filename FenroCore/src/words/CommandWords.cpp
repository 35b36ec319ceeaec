/*
 * Gives commands, their details, their groups and the shortcut sheet their display texts, each
 * looked up through say by key. For a command, cmd2 and cmdDetail ask the same questions in the
 * same order: is it a grid cell, is it a numbered display, and only then is it one of the named
 * commands. Keys are template arguments and must be known when compiling, which is why commands
 * are mapped by long switches and not by joining strings. Positions inside the code count from 0,
 * while numbers shown to people count from 1.
 */
#include "fenro/words/CommandWords.h"

#include "Say.h"

#include <algorithm>
#include <cstdint>

namespace fenro::Words {

using detail::say;

namespace {

// Cells are counted along each row, three to a row: position 4 is row 1, column 1 counted from 0,
// hence the bottom middle. Position 5 and anything out of range share the default.
std::string sixth(std::int64_t position) {
    switch (position) {
    case 0: return say<"cmd.sixth.topLeft">();
    case 1: return say<"cmd.sixth.topMiddle">();
    case 2: return say<"cmd.sixth.topRight">();
    case 3: return say<"cmd.sixth.bottomLeft">();
    case 4: return say<"cmd.sixth.bottomMiddle">();
    default: return say<"cmd.sixth.bottomRight">();
    }
}

// Counted like sixth but with three rows: position 5 is row 1, column 2 from 0, the middle right.
// Position 8 and anything out of range give the bottom right.
std::string ninth(std::int64_t position) {
    switch (position) {
    case 0: return say<"cmd.ninth.topLeft">();
    case 1: return say<"cmd.ninth.topMiddle">();
    case 2: return say<"cmd.ninth.topRight">();
    case 3: return say<"cmd.ninth.middleLeft">();
    case 4: return say<"cmd.ninth.center">();
    case 5: return say<"cmd.ninth.middleRight">();
    case 6: return say<"cmd.ninth.bottomLeft">();
    case 7: return say<"cmd.ninth.bottomMiddle">();
    default: return say<"cmd.ninth.bottomRight">();
    }
}

// Titles of the named commands (neither grid cells nor numbered displays).
std::string named(Command command) {
    switch (command) {
    case Command::leftHalf: return say<"cmd.leftHalf">();
    case Command::rightHalf: return say<"cmd.rightHalf">();
    case Command::topHalf: return say<"cmd.topHalf">();
    case Command::bottomHalf: return say<"cmd.bottomHalf">();
    case Command::topLeft: return say<"cmd.topLeft">();
    case Command::topRight: return say<"cmd.topRight">();
    case Command::bottomLeft: return say<"cmd.bottomLeft">();
    case Command::bottomRight: return say<"cmd.bottomRight">();
    case Command::leftThird: return say<"cmd.leftThird">();
    case Command::centerThird: return say<"cmd.centerThird">();
    case Command::rightThird: return say<"cmd.rightThird">();
    case Command::leftTwoThirds: return say<"cmd.leftTwoThirds">();
    case Command::centerTwoThirds: return say<"cmd.centerTwoThirds">();
    case Command::rightTwoThirds: return say<"cmd.rightTwoThirds">();
    case Command::full: return say<"cmd.full">();
    case Command::almostFull: return say<"cmd.almostFull">();
    case Command::fullHeight: return say<"cmd.fullHeight">();
    case Command::center: return say<"cmd.center">();
    case Command::centerHalf: return say<"cmd.centerHalf">();
    case Command::nextDisplay: return say<"cmd.nextDisplay">();
    case Command::restore: return say<"cmd.restore">();
    case Command::leftFourth: return say<"cmd.leftFourth">();
    case Command::secondFourth: return say<"cmd.secondFourth">();
    case Command::thirdFourth: return say<"cmd.thirdFourth">();
    case Command::rightFourth: return say<"cmd.rightFourth">();
    case Command::leftThreeFourths: return say<"cmd.leftThreeFourths">();
    case Command::centerThreeFourths: return say<"cmd.centerThreeFourths">();
    case Command::rightThreeFourths: return say<"cmd.rightThreeFourths">();
    case Command::topThird: return say<"cmd.topThird">();
    case Command::middleThird: return say<"cmd.middleThird">();
    case Command::bottomThird: return say<"cmd.bottomThird">();
    case Command::topTwoThirds: return say<"cmd.topTwoThirds">();
    case Command::bottomTwoThirds: return say<"cmd.bottomTwoThirds">();
    case Command::topLeftTwoThirds: return say<"cmd.topLeftTwoThirds">();
    case Command::topRightTwoThirds: return say<"cmd.topRightTwoThirds">();
    case Command::bottomLeftTwoThirds: return say<"cmd.bottomLeftTwoThirds">();
    case Command::bottomRightTwoThirds: return say<"cmd.bottomRightTwoThirds">();
    case Command::centerLarge: return say<"cmd.centerLarge">();
    case Command::setSize: return say<"cmd.setSize">();
    case Command::moveLeft: return say<"cmd.moveLeft">();
    case Command::moveRight: return say<"cmd.moveRight">();
    case Command::moveUp: return say<"cmd.moveUp">();
    case Command::moveDown: return say<"cmd.moveDown">();
    case Command::larger: return say<"cmd.larger">();
    case Command::smaller: return say<"cmd.smaller">();
    case Command::largerWidth: return say<"cmd.largerWidth">();
    case Command::smallerWidth: return say<"cmd.smallerWidth">();
    case Command::largerHeight: return say<"cmd.largerHeight">();
    case Command::smallerHeight: return say<"cmd.smallerHeight">();
    case Command::doubleWidthLeft: return say<"cmd.doubleWidthLeft">();
    case Command::doubleWidthRight: return say<"cmd.doubleWidthRight">();
    case Command::halveWidthLeft: return say<"cmd.halveWidthLeft">();
    case Command::halveWidthRight: return say<"cmd.halveWidthRight">();
    case Command::doubleHeightUp: return say<"cmd.doubleHeightUp">();
    case Command::doubleHeightDown: return say<"cmd.doubleHeightDown">();
    case Command::halveHeightUp: return say<"cmd.halveHeightUp">();
    case Command::halveHeightDown: return say<"cmd.halveHeightDown">();
    case Command::previousDisplay: return say<"cmd.previousDisplay">();
    case Command::showShortcuts: return say<"cmd.showShortcuts">();
    case Command::tileAll: return say<"cmd.tileAll">();
    case Command::tileApp: return say<"cmd.tileApp">();
    case Command::tileColumns: return say<"cmd.tileColumns">();
    case Command::tileRows: return say<"cmd.tileRows">();
    case Command::cascadeAll: return say<"cmd.cascadeAll">();
    case Command::cascadeApp: return say<"cmd.cascadeApp">();
    case Command::reverseAll: return say<"cmd.reverseAll">();
    case Command::nextInStack: return say<"cmd.nextInStack">();
    case Command::previousInStack: return say<"cmd.previousInStack">();
    case Command::sideAppLeft: return say<"cmd.sideAppLeft">();
    case Command::sideAppRight: return say<"cmd.sideAppRight">();
    // A command without a title of its own ends up here and shows its raw name, so forgetting a
    // case for a new command gives an untranslated title and not an error.
    default: break;
    }
    // Grid cells and numbered displays are titled before this is asked.
    return std::string(command.rawValue());
}

// Details of the commands that are neither grid cells nor numbered displays.
std::optional<std::string> namedDetail(Command command) {
    // Opposite or related commands share one text, so changing such a text changes it for the
    // whole set, for instance for all four corner two-thirds commands.
    switch (command) {
    case Command::almostFull: return say<"cmd.almostFull.detail">();
    case Command::fullHeight: return say<"cmd.fullHeight.detail">();
    case Command::center: return say<"cmd.center.detail">();
    case Command::centerHalf: return say<"cmd.centerHalf.detail">();
    case Command::nextDisplay:
    case Command::previousDisplay: return say<"cmd.nextDisplay.detail">();
    case Command::restore: return say<"cmd.restore.detail">();
    case Command::topLeftTwoThirds:
    case Command::topRightTwoThirds:
    case Command::bottomLeftTwoThirds:
    case Command::bottomRightTwoThirds: return say<"cmd.cornerTwoThirds.detail">();
    case Command::centerLarge: return say<"cmd.centerLarge.detail">();
    case Command::setSize: return say<"cmd.setSize.detail">();
    case Command::moveLeft:
    case Command::moveRight:
    case Command::moveUp:
    case Command::moveDown: return say<"cmd.move.detail">();
    case Command::larger:
    case Command::smaller: return say<"cmd.step.detail">();
    case Command::showShortcuts: return say<"cmd.showShortcuts.detail">();
    case Command::tileAll: return say<"cmd.tileAll.detail">();
    case Command::tileApp: return say<"cmd.tileApp.detail">();
    case Command::tileColumns: return say<"cmd.tileColumns.detail">();
    case Command::tileRows: return say<"cmd.tileRows.detail">();
    case Command::cascadeAll:
    case Command::cascadeApp: return say<"cmd.cascade.detail">();
    case Command::reverseAll: return say<"cmd.reverseAll.detail">();
    case Command::nextInStack:
    case Command::previousInStack: return say<"cmd.stack.detail">();
    case Command::sideAppLeft:
    case Command::sideAppRight: return say<"cmd.sideApp.detail">();
    // No detail is an ordinary answer, for leftHalf among others, and callers have to expect it.
    default: return std::nullopt;
    }
}

// A position counted from 1 for people; the largest position cannot go one higher.
std::int64_t ordinal(std::int64_t position) { return position < INT64_MAX ? position + 1 : position; }

// The position of `command` among display1...display9, if it is one of them.
std::optional<std::int64_t> displayIndex(Command command) {
    const auto numbers = Command::displayNumbers();
    const auto it = std::find(numbers.begin(), numbers.end(), command);
    // Not finding the command is the normal case: cmd2 and cmdDetail use this as their test for
    // numbered displays.
    if (it == numbers.end()) return std::nullopt;
    // Counts from 0 in the order of displayNumbers, so display3 gives 2 and cmd2 adds the one.
    return it - numbers.begin();
}

} // namespace

std::string cmd(std::span<const Command> members, std::int64_t position) {
    // front() on an empty span is undefined, so emptiness is tested first.
    const std::optional<Command> first = members.empty() ? std::nullopt : std::optional<Command>(members.front());
    // The first member alone identifies the family, so callers must pass the whole family in order
    // and not a part of it. An empty span is treated like the eighth-wide columns and gets a
    // numbered title.
    switch (first.value_or(Command::column8th1)) {
    case Command::sixth1: return sixth(position);
    case Command::ninth1: return ninth(position);
    // The titles from here on carry a number instead of a place. Position 2 among the eighths is
    // shown as 3.
    case Command::eighth1: return say<"cmd.eighth">(ordinal(position));
    case Command::twelfth1: return say<"cmd.twelfth">(ordinal(position));
    case Command::sixteenth1: return say<"cmd.sixteenth">(ordinal(position));
    case Command::column6th1: return say<"cmd.column6">(ordinal(position));
    // Also takes any family whose first member has no case above, so a new grid family needs its
    // own case or it will be titled as columns.
    default: return say<"cmd.column8">(ordinal(position));
    }
}

std::string cmd2(Command command) {
    // Grid cells must be caught first, because named has no titles for them and would return the
    // raw name.
    if (const auto spot = command.gridFamily()) return cmd(spot->family->members, spot->index);
    // cmdDisplayNumber shows its argument as it is, unlike cmd, which adds the one itself.
    if (const auto index = displayIndex(command)) return cmdDisplayNumber(*index + 1);
    return named(command);
}

std::optional<std::string> cmdDetail(Command command) {
    if (const auto spot = command.gridFamily()) {
        const Command::GridFamily& family = *spot->family;
        // Asked before the column count, so that a single row of three would still count as
        // columns.
        if (family.rows == 1) return say<"cmd.column.detail">();
        // A grid three cells wide, like the one in sixth, gets no detail; the titles there already
        // name the place in words.
        if (family.columns == 3) return std::nullopt;
        // The cell index is split into row and column by the row length, each counted from 1. With
        // 4 columns, index 6 gives row 6 / 4 + 1 = 2 and column 6 % 4 + 1 = 3.
        return cmdRowColumn(spot->index / family.columns + 1, spot->index % family.columns + 1);
    }
    // Every numbered display has this same detail; only the title tells them apart.
    if (displayIndex(command)) return say<"cmd.displayNumber.detail">();
    return namedDetail(command);
}

std::string group(Command::Group group) {
    using G = Command::Group;
    // Without a default case, compilers that check switches can report a group that was added but
    // not titled.
    switch (group) {
    case G::halves: return say<"group.halves">();
    case G::quarters: return say<"group.quarters">();
    case G::thirds: return say<"group.thirds">();
    case G::fullAndCenter: return say<"group.fullAndCenter">();
    case G::size: return say<"group.size">();
    case G::move: return say<"group.move">();
    case G::displays: return say<"group.displays">();
    case G::many: return say<"group.many">();
    case G::stacks: return say<"group.stacks">();
    case G::sideApp: return say<"group.sideApp">();
    case G::fourths: return say<"group.fourths">();
    case G::thirdsDown: return say<"group.thirdsDown">();
    case G::cornerTwoThirds: return say<"group.cornerTwoThirds">();
    case G::sixths: return say<"group.sixths">();
    case G::ninths: return say<"group.ninths">();
    case G::eighths: return say<"group.eighths">();
    case G::twelfths: return say<"group.twelfths">();
    case G::sixteenths: return say<"group.sixteenths">();
    case G::columns: return say<"group.columns">();
    case G::other: return say<"group.other">();
    }
    // Reached only by a value that matches no case above; without it the function would end
    // without returning a string, which is undefined.
    return say<"group.other">();
}

// Expects a number already counted from 1; nothing is added or checked here.
std::string cmdDisplayNumber(std::int64_t number) { return say<"cmd.displayNumber">(number); }
// Row and column are likewise counted from 1 by the caller, as cmdDetail does.
std::string cmdRowColumn(std::int64_t row, std::int64_t column) { return say<"cmd.rowColumn">(row, column); }

std::string sheetTitle(std::string_view app) { return say<"sheet.title">(app); }
std::string sheetClose(std::string_view keys) { return say<"sheet.close">(keys); }
std::string sheetCloseEscape() { return say<"sheet.closeEscape">(); }
std::string sheetMore() { return say<"sheet.more">(); }

} // namespace fenro::Words
