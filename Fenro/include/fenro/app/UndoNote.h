#pragma once

#include <functional>
#include <string>

namespace fenro {

// A one-line notice of a change with the action that takes the change back. The view that asked
// for the change shows it in its undo line.
struct UndoNote {
    std::string id;            // a fresh UUID per note
    std::string text;
    std::function<void()> undo;

    // A random (version 4) UUID in upper-case text form.
    static std::string freshId();
};

} // namespace fenro
