#pragma once

#include "fenro/commands/Command.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Titles and one-line details of the window commands, the titles of their groups, and the texts
// of the shortcut sheet's head and foot. The command catalog's search matches typed text against
// these titles, details and group titles.
namespace fenro::Words {

// The command's title; every command has one. Grid members are titled by their cell, the
// numbered display commands "Display 1" to "Display 9".
std::string cmd2(Command command);
// The command's detail line, or nothing for a command without one.
std::optional<std::string> cmdDetail(Command command);
std::string group(Command::Group group);
// "Display 4": also names a workspace entry's display by its number.
std::string cmdDisplayNumber(std::int64_t number);
// The title of the cell at `position` (from 0, reading order) of the grid family whose member
// list is `members`. The family is recognised by its first member; a list of another kind, or an
// empty one, gets the column-eighths text.
std::string cmd(std::span<const Command> members, std::int64_t position);
// "Row 2, column 3", both counted from 1.
std::string cmdRowColumn(std::int64_t row, std::int64_t column);

// "<app> shortcuts".
std::string sheetTitle(std::string_view app);
// The foot with the display text of the key combination bound to showShortcuts.
std::string sheetClose(std::string_view keys);
// The foot when showShortcuts has no key combination.
std::string sheetCloseEscape();
std::string sheetMore();

} // namespace fenro::Words
