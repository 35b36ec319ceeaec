#pragma once

#include "fenro/commands/Command.h"
#include "wendrix/keys/Shortcut.h"
#include "wendrix/basics/Json.h"

#include <optional>

namespace fenro {

// One mouse button, with the modifier keys that must be held exactly, bound to a command.
// Buttons are numbered 0 left, 1 right, 2 middle, 3 and up the further buttons; only 2 to 31
// are bound.
struct MouseBinding {
    static constexpr int firstButton = 2;
    static constexpr int lastButton = 31;

    int button = firstButton;
    wendrix::Shortcut::Modifiers modifiers;
    Command command = Command::full;

    friend bool operator==(const MouseBinding&, const MouseBinding&) = default;

    static constexpr bool isBindable(int button) { return button >= firstButton && button <= lastButton; }

    // What a row shows when its binding is gone: the middle button, no keys, `center`.
    static MouseBinding placeholder() { return MouseBinding{firstButton, {}, Command::center}; }
    // The same binding with `key` added when it is not all held, taken out otherwise.
    MouseBinding togglingKey(wendrix::Shortcut::Modifiers key) const;

    wendrix::json::Json toJson() const;
    // Strict: "button" (an integer), "modifiers" and "command" (a command's name) are required.
    static std::optional<MouseBinding> fromJson(const wendrix::json::Json& json);
};

} // namespace fenro
