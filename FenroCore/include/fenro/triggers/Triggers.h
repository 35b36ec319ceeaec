#pragma once

#include "fenro/commands/Command.h"
#include "fenro/commands/IgnoredApp.h"
#include "wendrix/keys/Shortcut.h"
#include "fenro/triggers/MouseBinding.h"
#include "wendrix/basics/Json.h"

#include <cstddef>
#include <optional>
#include <string>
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
    std::vector<IgnoredApp> titleBarIgnored;  // only the application ids are compared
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
    // Whether the green button is acted on: only where windows carry a zoom button
    // (`zoomButtons`); elsewhere its setting stays stored and does nothing.
    bool greenButtonWatched(bool zoomButtons) const { return greenButtonOn && zoomButtons; }
    // Whether clicks need watching at all.
    bool needsClickTap(bool zoomButtons) const { return (mouseOn && !mouse.empty()) || titleBarOn || greenButtonWatched(zoomButtons); }

    // The button a new binding takes: the first of 2 to 7 that no binding uses, else 2.
    int freeButton() const;
    // The binding at `index`, or the placeholder (button 2, no keys, `center`) when the list has
    // no such element.
    MouseBinding mouseBindingAt(std::ptrdiff_t index) const;

    // Edits of the click triggers. A binding is appended with no keys and `center`; a replacement
    // or a removal takes effect only for an index in the list. An ignored application is appended
    // unless an entry equal in all three fields is there already; removing takes every entry with
    // the application id, keeping the others in order.
    void addMouseBinding(int button);
    void setMouseBinding(std::ptrdiff_t index, const MouseBinding& binding);
    void removeMouseBinding(std::ptrdiff_t index);
    void addTitleBarIgnored(const IgnoredApp& app);
    void removeTitleBarIgnored(const std::string& appId);

    wendrix::json::Json toJson() const;
    // Lenient: anything but an object fails; bad values fall back to their defaults and bad
    // mouse bindings are dropped one by one.
    static std::optional<Triggers> fromJson(const wendrix::json::Json& json);
};

} // namespace fenro
