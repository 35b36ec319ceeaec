#pragma once

#include "fenro/shelf/ShelfCommand.h"
#include "fenro/shelf/ShelfLayout.h"
#include "fenro/shelf/ShelfWidth.h"
#include "fenro/shelf/ShelfWindow.h"
#include "fenro/shelf/ShelfPlan.h"

#include <wendrix/geometry/Size.h>

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace fenro {

// The reducer's input. Displays are the identifiers that key the state's sets; keys are shelf
// window keys.
struct ShelfEvent {
    // The shelf starts on a display with the windows found there; the front window's column, when
    // it is among them, is the focused one.
    struct Start {
        std::string display;
        std::vector<ShelfWindow> windows;
        std::optional<int> front = std::nullopt;
        friend bool operator==(const Start&, const Start&) = default;
    };
    struct Stop { std::string display; friend bool operator==(const Stop&, const Stop&) = default; };
    struct Command {
        ShelfCommand command;
        std::string display;
        std::optional<int> window;
        friend bool operator==(const Command&, const Command&) = default;
    };
    struct Opened {
        ShelfWindow window;
        std::string display;
        bool background = false;
        std::optional<ShelfWidth> width;
        friend bool operator==(const Opened&, const Opened&) = default;
    };
    struct Closed { int key = 0; friend bool operator==(const Closed&, const Closed&) = default; };
    struct Hid { int key = 0; friend bool operator==(const Hid&, const Hid&) = default; };
    struct Shown { int key = 0; friend bool operator==(const Shown&, const Shown&) = default; };
    struct Focused { int key = 0; friend bool operator==(const Focused&, const Focused&) = default; };
    // The user resized a shelf window to this size.
    struct Resized {
        int key = 0;
        wendrix::Size size;
        friend bool operator==(const Resized&, const Resized&) = default;
    };
    struct SetWidth {
        int key = 0;
        ShelfWidth width;
        friend bool operator==(const SetWidth&, const SetWidth&) = default;
    };
    struct ScaleWidth {
        int key = 0;
        double factor = 1;
        friend bool operator==(const ScaleWidth&, const ScaleWidth&) = default;
    };
    // The window leaves the shelf and goes back home.
    struct Leave { int key = 0; friend bool operator==(const Leave&, const Leave&) = default; };
    // The window leaves the shelf and stays where it is.
    struct Unpin { int key = 0; friend bool operator==(const Unpin&, const Unpin&) = default; };
    // The window leaves the shelf without any effect.
    struct Drop { int key = 0; friend bool operator==(const Drop&, const Drop&) = default; };
    // A dragged window was let go over a drop slot.
    struct Dropped {
        int key = 0;
        ShelfLayout::Drop drop;
        friend bool operator==(const Dropped&, const Dropped&) = default;
    };
    struct Reorder {
        std::string display;
        int from = 0;
        int to = 0;
        friend bool operator==(const Reorder&, const Reorder&) = default;
    };
    // A saved plan rebuilds the display's active shelf.
    struct Arrange {
        std::string display;
        ShelfPlan plan;
        friend bool operator==(const Arrange&, const Arrange&) = default;
    };
    struct Scrolled {
        std::string display;
        double offset = 0;
        friend bool operator==(const Scrolled&, const Scrolled&) = default;
    };
    // A flick ended with this velocity (points per second).
    struct Settle {
        std::string display;
        double velocity = 0;
        friend bool operator==(const Settle&, const Settle&) = default;
    };

    using Value = std::variant<Start, Stop, Command, Opened, Closed, Hid, Shown, Focused, Resized, SetWidth, ScaleWidth,
                               Leave, Unpin, Drop, Dropped, Reorder, Arrange, Scrolled, Settle>;
    Value value;

    template <class T>
        requires std::is_constructible_v<Value, T&&> && (!std::is_same_v<std::decay_t<T>, ShelfEvent>)
    ShelfEvent(T&& v) : value(std::forward<T>(v)) {}

    template <class T>
    const T* as() const { return std::get_if<T>(&value); }

    friend bool operator==(const ShelfEvent&, const ShelfEvent&) = default;
};

} // namespace fenro
