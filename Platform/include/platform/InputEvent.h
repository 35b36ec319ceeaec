#pragma once

#include "wendrix/geometry/Point.h"
#include "wendrix/keys/Shortcut.h"

#include <cstdint>
#include <optional>

namespace platform {

// One mouse or keyboard event as the input monitors see it. Buttons are numbered 0 left,
// 1 right, 2 middle, 3 and up the further buttons; key codes are the layout-independent virtual
// key codes that stored shortcuts keep. Scrolls reach the scroll tap only, never a monitor.
struct InputEvent {
    enum class Type : std::uint8_t { mouseDown, mouseUp, mouseDragged, mouseMoved, modifiersChanged, keyDown, scrollWheel };
    // A set of types, one bit per type.
    using Mask = std::uint32_t;
    static constexpr Mask bit(Type type) { return Mask{1} << static_cast<unsigned>(type); }
    // Mouse down and up.
    static constexpr Mask mouseButtons = 0x3;
    static constexpr Mask everything = 0x7f;

    Type type = Type::mouseMoved;
    int button = 0;                          // mouse down and up
    wendrix::Point location;                 // the pointer, global top-left space
    wendrix::Point movement;                 // pointer events: how far it went since the last one
    wendrix::Shortcut::Modifiers modifiers;  // control, option, shift and command held
    std::uint16_t keyCode = 0;               // key down
    // Scroll wheel: how far the content under the pointer is to move, in points, positive to the
    // right and down; as the fingers go on a touchpad that scrolls naturally.
    wendrix::Point scroll;
    // Scroll wheel: one step of a wheel heard as a button press. Such steps tell nothing of
    // fingers on a pad: they carry no gesture that could end, only the keys held around them.
    bool wheelStep = false;
    int clickCount = 0;                      // mouse down: 1, 2 for the second press of a double-click...
    double time = 0;                         // seconds on the application's monotonic clock
    // The window server's own time of the event, in milliseconds (0: not known); presses are
    // counted towards a double-click by it.
    std::uint32_t serverTime = 0;
    // Mouse down and up: the window-server number of the topmost window at `location` when the
    // event happened, as the server stacked its windows then; 0 for none (the desktop), nothing
    // when not known.
    std::optional<std::int64_t> window;
    // Mouse down on a window (`window`): how far that window had moved between the press and the
    // moment the event was handed on. A window manager moves a window pressed on its title bar
    // with the pointer from the first step, and may have carried it a long way before a busy
    // program gets to the press. Nothing when not known.
    std::optional<wendrix::Point> windowMoved;
    bool toOwnWindow = false;                // it goes to one of this application's own windows

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

} // namespace platform
