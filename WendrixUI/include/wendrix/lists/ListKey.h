#pragma once

namespace wendrix {

// A key press as the kit's list pieces read it, free of any toolkit: which key, the modifiers held
// and whether it is the key's auto-repeat. Ctrl plays the part of the command key, as in Qt's own
// standard keys (Ctrl+A selects all).
struct ListKey {
    enum class Key { up, down, left, right, a, space, returnKey, enter, deleteBackward, deleteForward, escape, other };

    Key key = Key::other;
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;
    bool repeat = false;
    // The character the key types, when it types one (the delete character U+007F counts as a
    // delete key whichever key typed it).
    char32_t text = 0;

    bool isDelete() const { return key == Key::deleteBackward || key == Key::deleteForward || text == U'\x7f'; }

    friend bool operator==(const ListKey&, const ListKey&) = default;
};

} // namespace wendrix
