#pragma once

#include "fenro/shelf/ShelfWindow.h"

#include <wendrix/geometry/Rect.h>

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace fenro {

// What the shelf port reports about the live desktop.
struct ShelfPortEvent {
    // A window the port did not know yet was created; `background` when its application is not
    // the frontmost one.
    struct Opened {
        ShelfWindow window;
        bool background = false;
        friend bool operator==(const Opened&, const Opened&) = default;
    };
    struct Closed { int key = 0; friend bool operator==(const Closed&, const Closed&) = default; };
    struct Hid { int key = 0; friend bool operator==(const Hid&, const Hid&) = default; };
    struct Shown { int key = 0; friend bool operator==(const Shown&, const Shown&) = default; };
    struct Focused { int key = 0; friend bool operator==(const Focused&, const Focused&) = default; };
    struct Moved {
        int key = 0;
        wendrix::Rect frame;
        friend bool operator==(const Moved&, const Moved&) = default;
    };
    struct Resized {
        int key = 0;
        wendrix::Rect frame;
        friend bool operator==(const Resized&, const Resized&) = default;
    };
    // true when the screen was locked, false when it was unlocked.
    struct Locked { bool locked = false; friend bool operator==(const Locked&, const Locked&) = default; };
    struct SpaceChanged { friend bool operator==(const SpaceChanged&, const SpaceChanged&) = default; };
    struct Woke { friend bool operator==(const Woke&, const Woke&) = default; };
    struct ScreensChanged { friend bool operator==(const ScreensChanged&, const ScreensChanged&) = default; };
    // The window manager is being replaced, or the port's windows left its management all at once:
    // what the windows do now is the window manager's doing, not the user's.
    struct ManagerChanging { friend bool operator==(const ManagerChanging&, const ManagerChanging&) = default; };
    // The window manager manages the port's windows again; `movesWindows` false when the one now
    // answering does not move windows when asked (or none answers). `manager`: the name it gives
    // itself, empty when it gives none.
    struct ManagerSettled {
        bool movesWindows = true;
        std::string manager;
        friend bool operator==(const ManagerSettled&, const ManagerSettled&) = default;
    };

    // Cases in their fixed order; the index is the case number.
    using Value = std::variant<Opened, Closed, Hid, Shown, Focused, Moved, Resized, Locked, SpaceChanged, Woke,
                               ScreensChanged, ManagerChanging, ManagerSettled>;
    Value value;

    template <class T>
        requires std::is_constructible_v<Value, T&&> && (!std::is_same_v<std::decay_t<T>, ShelfPortEvent>)
    ShelfPortEvent(T&& v) : value(std::forward<T>(v)) {}

    template <class T>
    const T* as() const { return std::get_if<T>(&value); }

    friend bool operator==(const ShelfPortEvent&, const ShelfPortEvent&) = default;
};

} // namespace fenro
