#pragma once

#include "fenro/shelf/ShelfNote.h"

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace fenro {

// What the reducer asks the shelf runtime to do, in order.
struct ShelfEffect {
    // Bring the window to the front.
    struct Raise { int key = 0; friend bool operator==(const Raise&, const Raise&) = default; };
    // Tell the user something.
    struct Note { ShelfNote note; friend bool operator==(const Note&, const Note&) = default; };
    // The window left its column to float above the shelf.
    struct Float { int key = 0; friend bool operator==(const Float&, const Float&) = default; };
    // Put the window back at its home frame and let go of it.
    struct Restore { int key = 0; friend bool operator==(const Restore&, const Restore&) = default; };
    // Hide every running application with this application id.
    struct HideApp { std::string appId; friend bool operator==(const HideApp&, const HideApp&) = default; };
    struct FullScreen { int key = 0; friend bool operator==(const FullScreen&, const FullScreen&) = default; };
    // Open the shelf map.
    struct Map { friend bool operator==(const Map&, const Map&) = default; };

    using Value = std::variant<Raise, Note, Float, Restore, HideApp, FullScreen, Map>;
    Value value;

    template <class T>
        requires std::is_constructible_v<Value, T&&> && (!std::is_same_v<std::decay_t<T>, ShelfEffect>)
    ShelfEffect(T&& v) : value(std::forward<T>(v)) {}

    template <class T>
    const T* as() const { return std::get_if<T>(&value); }

    friend bool operator==(const ShelfEffect&, const ShelfEffect&) = default;
};

} // namespace fenro
