#pragma once

#include "fenro/commands/Command.h"
#include "fenro/layouts/CustomLayout.h"
#include "fenro/layouts/LayoutRef.h"
#include "fenro/drag/DragKeys.h"
#include "fenro/pointer/PointerGestureKind.h"
#include "fenro/pointer/PointerKeys.h"
#include "fenro/pointer/ThrowSlot.h"

#include "wendrix/basics/Json.h"

#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace fenro {

// The settings of the three pointer gestures, which work with held modifier keys and no mouse
// button: throwing (flick the pointer toward one of sixteen targets and the window takes the
// layout of that target), move (the window follows the pointer) and resize (the corner nearest
// the pointer follows it).
struct PointerSettings {
    // What each throw target does; a slot without an entry does nothing.
    using Slots = std::map<ThrowSlot, LayoutRef>;

    bool throwOn = false;
    bool moveOn = false;
    bool resizeOn = false;
    // Keyboard shortcuts act on the window under the pointer (the front window when there is none).
    bool shortcutsUnderPointer = false;
    // Show the target ring while throwing.
    bool showTargets = true;
    DragKeys throwKeys = defaultKeys(PointerGestureKind::throwing);
    DragKeys moveKeys = defaultKeys(PointerGestureKind::move);
    DragKeys resizeKeys = defaultKeys(PointerGestureKind::resize);
    Slots slots = defaultSlots();

    friend bool operator==(const PointerSettings&, const PointerSettings&) = default;

    // Throwing option + command, move control + command, resize control + shift + command.
    static DragKeys defaultKeys(PointerGestureKind kind);
    // Twelve command entries: the near ring full, corners, halves and center; the far ring
    // almostFull, thirds and centerThird, with its diagonals empty.
    static const Slots& defaultSlots();

    DragKeys keysFor(PointerGestureKind kind) const;
    // Stores the keys unless `PointerKeys::problem` refuses them; returns that problem.
    std::optional<PointerKeys::Problem> setKeys(PointerGestureKind kind, DragKeys keys);

    bool anyOn() const { return throwOn || moveOn || resizeOn; }

    std::optional<LayoutRef> layoutForSlot(ThrowSlot slot) const;
    // The slot's command when it holds a command reference.
    std::optional<Command> commandForSlot(ThrowSlot slot) const;
    // Nothing empties the slot; a command among `Throw::commandChoices` replaces its entry; any
    // other command changes nothing.
    void setSlotCommand(ThrowSlot slot, std::optional<Command> command);
    // A command reference only when its command is a choice; a custom reference as it is; a
    // shape reference changes nothing.
    void setSlot(ThrowSlot slot, const LayoutRef& reference);
    void resetSlots() { slots = defaultSlots(); }
    // Drops every entry that refers to the custom layout `id` (it is being deleted).
    void forgetCustom(std::string_view id);

    // The slot table without entries naming a custom layout that `customs` does not have.
    Slots liveSlots(std::span<const CustomLayout> customs) const;

    // The slot a pointer vector picks, with its entry; nothing when it picks none or an empty one.
    std::optional<std::pair<ThrowSlot, LayoutRef>> slotForVector(double dx, double dy) const;

    // Every field; "slots" lists all sixteen, "nothing" for an empty one, so that an emptied
    // slot stays empty against the defaults.
    wendrix::json::Json toJson() const;
    // Lenient from the defaults: anything but an object fails. Key sets must be 0...31 and hold
    // at least two keys; when two of the three come out equal, all three go back to the
    // defaults. Slot members are read one by one; a member that cannot be read leaves that slot
    // as the defaults have it.
    static std::optional<PointerSettings> fromJson(const wendrix::json::Json& json);
};

} // namespace fenro
