#pragma once

#include "platform/Element.h"
#include "wendrix/geometry/Point.h"
#include "wendrix/geometry/Size.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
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
    frameTop,              // "_NET_FRAME_EXTENTS": the height of the window manager's frame above a window
};

// Actions an element can be asked to perform.
enum class Action {
    raise, // "AXRaise"
};

// Each attribute with its name as the accessibility interface spells it.
inline constexpr std::array<std::pair<Attribute, std::string_view>, 13> attributeNames{{
    {Attribute::position, "AXPosition"},
    {Attribute::size, "AXSize"},
    {Attribute::focusedWindow, "AXFocusedWindow"},
    {Attribute::mainWindow, "AXMainWindow"},
    {Attribute::windows, "AXWindows"},
    {Attribute::window, "AXWindow"},
    {Attribute::role, "AXRole"},
    {Attribute::subrole, "AXSubrole"},
    {Attribute::minimized, "AXMinimized"},
    {Attribute::fullScreen, "AXFullScreen"},
    {Attribute::main, "AXMain"},
    {Attribute::zoomButton, "AXZoomButton"},
    {Attribute::frameTop, "_NET_FRAME_EXTENTS"},
}};

constexpr std::string_view rawValue(Attribute a) {
    for (const auto& [attribute, name] : attributeNames)
        if (attribute == a) return name;
    return "";
}

constexpr std::optional<Attribute> attributeFromRaw(std::string_view raw) {
    for (const auto& [attribute, name] : attributeNames)
        if (name == raw) return attribute;
    return std::nullopt;
}

constexpr std::string_view rawValue(Action a) {
    switch (a) {
    case Action::raise: return "AXRaise";
    }
    return "";
}

constexpr std::optional<Action> actionFromRaw(std::string_view raw) {
    if (raw == rawValue(Action::raise)) return Action::raise;
    return std::nullopt;
}

// An attribute's value as the platform hands it over, of whatever kind the application chose.
// Readers check the kind they expect and treat any other kind as unreadable.
using AXValue = std::variant<bool, double, std::string, wendrix::Point, wendrix::Size, Element, std::vector<Element>>;

} // namespace platform
