/*
 * Describes the shelf commands by their position in the enum: number, group, default shortcuts and
 * the id used for bindings. Numbered commands and groups are found by comparing positions, so the
 * order of declaration carries meaning: a numbered run must stay contiguous and a group must stay
 * in one piece. defaultShortcut asks number() first and looks up the remaining commands one by
 * one.
 */
#include "fenro/shelf/ShelfCommand.h"

#include <array>
#include <vector>

namespace fenro {
namespace {

using S = ShelfCommand;
using wendrix::Shortcut;

// The first command of each group; a group runs up to the next group's first command.
constexpr std::array<S::Value, ShelfCommand::Group::count + 1> kGroupStarts{
    S::focusLeft, S::moveLeft, S::nextWidth, S::joinLeft, S::fit, S::show1, S::pause,
    static_cast<S::Value>(ShelfCommand::count),
};

// The keys of the digits 1 to 9 on the ANSI layout.
constexpr std::array<std::uint16_t, 9> kDigitKeys{18, 19, 20, 21, 23, 22, 26, 28, 25};

// Each set adds one modifier to the one before, so the same key can serve several related
// commands.
constexpr Shortcut::Modifiers kCtrlOpt = Shortcut::Modifiers::control | Shortcut::Modifiers::option;
constexpr Shortcut::Modifiers kCtrlOptShift = kCtrlOpt | Shortcut::Modifiers::shift;
constexpr Shortcut::Modifiers kAll = kCtrlOptShift | Shortcut::Modifiers::command;

// Both ends are included.
bool within(ShelfCommand c, S::Value first, S::Value last) { return c.position() >= first && c.position() <= last; }

} // namespace

// Counts from 1 within the run, so send3 is two places past send1 and gives 3. Commands outside
// the runs give nullopt.
std::optional<int> ShelfCommand::number() const {
    if (within(*this, column1, column9)) return position() - column1 + 1;
    if (within(*this, show1, show9)) return position() - show1 + 1;
    if (within(*this, send1, send9)) return position() - send1 + 1;
    if (within(*this, width1, width5)) return position() - width1 + 1;
    if (within(*this, fit1, fit1and2)) return position() - fit1 + 1;
    return std::nullopt;
}

ShelfCommand::Group ShelfCommand::group() const {
    // The first group whose successor starts past this position is the right one. The last entry
    // of kGroupStarts is the command count, so the final group has an end as well and any position
    // below the count returns from the loop.
    for (std::size_t g = 0; g < Group::count; ++g) {
        if (position() < kGroupStarts[g + 1]) return static_cast<Group::Value>(g);
    }
    return Group::shelf;
}

std::optional<Shortcut> ShelfCommand::defaultShortcut() const {
    if (auto n = number()) {
        // This is read before widths and fits are turned away, so number() must stay within 1 to 9
        // for them too. The table is needed because the codes do not run in order: 5 is 23 and 6
        // is 22.
        const std::uint16_t digit = kDigitKeys[static_cast<std::size_t>(*n - 1)];
        if (within(*this, column1, column9)) return Shortcut{digit, kCtrlOpt};
        if (within(*this, show1, show9)) return Shortcut{digit, kCtrlOptShift};
        if (within(*this, send1, send9)) return Shortcut{digit, kAll};
        return std::nullopt;  // widths and fits
    }
    // Opposite or related actions often share a key and differ by Shift: 33 joins left with
    // kCtrlOpt and leaves left with kCtrlOptShift. A new default must not repeat a pair of key and
    // modifiers used here, for the digits or in defaultSecondShortcut.
    switch (value()) {
    case focusLeft: return Shortcut{123, kCtrlOpt};
    case focusRight: return Shortcut{124, kCtrlOpt};
    case focusUp: return Shortcut{126, kCtrlOpt};
    case focusDown: return Shortcut{125, kCtrlOpt};
    case firstColumn: return Shortcut{0, kCtrlOpt};
    case lastColumn: return Shortcut{14, kCtrlOpt};
    case map: return Shortcut{31, kCtrlOpt};
    case moveLeft: return Shortcut{4, kCtrlOptShift};
    case moveRight: return Shortcut{37, kCtrlOptShift};
    case moveUp: return Shortcut{40, kCtrlOptShift};
    case moveDown: return Shortcut{38, kCtrlOptShift};
    case nextWidth: return Shortcut{15, kCtrlOpt};
    case wider: return Shortcut{24, kCtrlOpt};
    case narrower: return Shortcut{27, kCtrlOpt};
    case taller: return Shortcut{24, kCtrlOptShift};
    case shorter: return Shortcut{27, kCtrlOptShift};
    case evenHeights: return Shortcut{14, kCtrlOptShift};
    case center: return Shortcut{8, kCtrlOpt};
    case fullWidth: return Shortcut{46, kCtrlOpt};
    case joinLeft: return Shortcut{33, kCtrlOpt};
    case joinRight: return Shortcut{30, kCtrlOpt};
    case leaveLeft: return Shortcut{33, kCtrlOptShift};
    case leaveRight: return Shortcut{30, kCtrlOptShift};
    case stackOrSplit: return Shortcut{1, kCtrlOpt};
    case pinLeft: return Shortcut{35, kCtrlOpt};
    case pinRight: return Shortcut{35, kCtrlOptShift};
    case float_: return Shortcut{17, kCtrlOpt};
    case fit: return Shortcut{5, kCtrlOpt};
    case pause: return Shortcut{12, kCtrlOpt};
    default: return std::nullopt;  // showFloating, fullScreen, toggleShelf
    }
}

// The four focus keys are those of the move commands without Shift: 4 with kCtrlOpt focuses left,
// and with Shift added it moves left.
std::optional<Shortcut> ShelfCommand::defaultSecondShortcut() const {
    switch (value()) {
    case focusLeft: return Shortcut{4, kCtrlOpt};
    case focusRight: return Shortcut{37, kCtrlOpt};
    case focusUp: return Shortcut{40, kCtrlOpt};
    case focusDown: return Shortcut{38, kCtrlOpt};
    case map: return Shortcut{3, kCtrlOpt};
    default: return std::nullopt;
    }
}

std::string ShelfCommand::shortcutId() const { return "shelf." + std::string(rawValue()); }

// Reverses shortcutId. The suffix of a second binding must already be gone, as KeyBinding::parse
// arranges by passing the base name.
std::optional<ShelfCommand> ShelfCommand::fromShortcutId(std::string_view id) {
    constexpr std::string_view prefix = "shelf.";
    if (!id.starts_with(prefix)) return std::nullopt;
    return fromRaw(id.substr(prefix.size()));
}

// Takes the slice from this group's start up to the next one's, which relies on allCases being in
// position order. The extra last entry of kGroupStarts makes g + 1 valid for the final group.
std::span<const ShelfCommand> ShelfCommand::Group::commands() const {
    const auto g = static_cast<std::size_t>(value());
    return ShelfCommand::allCases().subspan(kGroupStarts[g], kGroupStarts[g + 1] - kGroupStarts[g]);
}

} // namespace fenro
