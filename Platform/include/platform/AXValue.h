#pragma once

#include "platform/Element.h"
#include "wendrix/Point.h"
#include "wendrix/Size.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The attributes of applications and windows that the window layer reads and writes.
enum class Attribute {
    position,              // "AXPosition": a window's top-left corner, global top-left space
    size,                  // "AXSize"
    focusedWindow,         // "AXFocusedWindow" of an application
    mainWindow,            // "AXMainWindow" of an application
    windows,               // "AXWindows" of an application, in the application's own order
    window,                // "AXWindow": the window an element belongs to
    role,                  // "AXRole"
    subrole,               // "AXSubrole"
    minimized,             // "AXMinimized"
    fullScreen,            // "AXFullScreen"
    main,                  // "AXMain"
    zoomButton,            // "AXZoomButton"
    enhancedUserInterface, // "AXEnhancedUserInterface" of an application
};

// Actions an element can be asked to perform.
enum class Action {
    raise, // "AXRaise"
};

// The name of an attribute as the accessibility interface spells it.
constexpr std::string_view rawValue(Attribute a) {
    switch (a) {
    case Attribute::position: return "AXPosition";
    case Attribute::size: return "AXSize";
    case Attribute::focusedWindow: return "AXFocusedWindow";
    case Attribute::mainWindow: return "AXMainWindow";
    case Attribute::windows: return "AXWindows";
    case Attribute::window: return "AXWindow";
    case Attribute::role: return "AXRole";
    case Attribute::subrole: return "AXSubrole";
    case Attribute::minimized: return "AXMinimized";
    case Attribute::fullScreen: return "AXFullScreen";
    case Attribute::main: return "AXMain";
    case Attribute::zoomButton: return "AXZoomButton";
    case Attribute::enhancedUserInterface: return "AXEnhancedUserInterface";
    }
    return "";
}

constexpr std::string_view rawValue(Action a) {
    switch (a) {
    case Action::raise: return "AXRaise";
    }
    return "";
}

// An attribute's value as the platform hands it over, of whatever kind the application chose.
// Readers check the kind they expect and treat any other kind as unreadable.
using AXValue = std::variant<bool, double, std::string, wendrix::Point, wendrix::Size, Element, std::vector<Element>>;

} // namespace platform
