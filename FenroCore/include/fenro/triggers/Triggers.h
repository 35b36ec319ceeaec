#pragma once

#include "fenro/Command.h"
#include "fenro/IgnoredApp.h"
#include "wendrix/Shortcut.h"
#include "fenro/triggers/MouseBinding.h"
#include "wendrix/Json.h"

#include <optional>
#include <vector>

namespace fenro {

// Settings of the triggers besides shortcuts, drags and pointer gestures: mouse buttons, a
// double-click on a title bar, the green button and new windows.
struct Triggers {
    bool mouseOn = false;
    std::vector<MouseBinding> mouse;  // searched in order
    bool mouseUnderPointer = false;   // act on the window under the pointer, not the front one
    bool titleBarOn = false;
    Command titleBarCommand = Command::full;
    std::vector<IgnoredApp> titleBarIgnored;  // only the bundle identifiers are compared
    bool greenButtonOn = false;
    bool newWindowsOn = false;
    Command newWindowsCommand = Command::center;  // always one of `placingCommands`

    friend bool operator==(const Triggers&, const Triggers&) = default;

    // The commands that put a window in a fixed spot: every placing command and `center`, in
    // declaration order. The choices for title bars, new windows, drag zones and throw slots.
    static const std::vector<Command>& placingCommands();
    static bool isPlacing(Command command);

    // The first binding for this button with exactly these modifiers, while mouse buttons are on.
    std::optional<Command> commandForButton(int button, wendrix::Shortcut::Modifiers modifiers) const;
    // Whether clicks need watching at all.
    bool needsClickTap() const { return (mouseOn && !mouse.empty()) || titleBarOn || greenButtonOn; }

    wendrix::json::Json toJson() const;
    // Lenient: anything but an object fails; bad values fall back to their defaults and bad
    // mouse bindings are dropped one by one.
    static std::optional<Triggers> fromJson(const wendrix::json::Json& json);
};

} // namespace fenro
