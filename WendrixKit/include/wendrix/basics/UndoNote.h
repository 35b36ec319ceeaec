#pragma once

#include <functional>
#include <string>

namespace wendrix {

// A one-line notice of a change with the action that takes the change back, shown by the view
// that asked for the change in its undo line. Two notes are the same note exactly when their ids
// are equal: a note made again with the same text is another note.
struct UndoNote {
    // How long a shown note stays before the undo line clears it, in seconds.
    static constexpr double lifetime = 6;

    std::string id;            // a fresh UUID per note
    std::string text;          // already in the user's language
    std::function<void()> undo;

    // A note with a fresh id.
    static UndoNote make(std::string text, std::function<void()> undo) {
        return UndoNote{freshId(), std::move(text), std::move(undo)};
    }
    // A random (version 4) UUID in upper-case text form.
    static std::string freshId();

    friend bool operator==(const UndoNote& a, const UndoNote& b) { return a.id == b.id; }
};

} // namespace wendrix
