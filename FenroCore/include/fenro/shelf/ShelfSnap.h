/*
 * Turns a command into one variant value, where outcomes that carry a number, step or direction
 * are structs and the rest share one enum.
 */
#pragma once

#include "fenro/commands/Command.h"
#include "fenro/geometry/DisplayStep.h"

#include <variant>

namespace fenro {

// What an ordinary window command does to a window that stands on a shelf.
struct ShelfSnap {
    struct Width { double share = 0; friend bool operator==(const Width&, const Width&) = default; };
    struct Scale { double factor = 1; friend bool operator==(const Scale&, const Scale&) = default; };
    struct ToDisplay { DisplayStep step; friend bool operator==(const ToDisplay&, const ToDisplay&) = default; };
    struct Stack { bool forward = false; friend bool operator==(const Stack&, const Stack&) = default; };
    // `float_` ends in an underscore because `float` is a keyword.
    enum class Plain { fullWidth, evenHeights, center, wider, narrower, taller, shorter, restore, float_, refuse, asBefore };
    using Result = std::variant<Width, Scale, ToDisplay, Stack, Plain>;

    // Takes the command alone, so anything that depends on the particular window is left to the
    // caller.
    static Result result(Command command);
};

} // namespace fenro
