#pragma once

namespace wendrix {

// What a key does to a list with the kit's keys: passes on to the views around it, is taken
// without effect, changes the selection (move by `step` or to an end, all, none, tick the current
// row), or runs one of the list's actions.
struct ListKeyAction {
    enum class Kind { passOn, nothing, move, moveToEnd, selectAll, selectNone, toggleCurrent, runReturn, runDelete, runSpace };

    Kind kind = Kind::passOn;
    long step = 0;
    bool toFirst = false;
    bool extending = false;

    bool handled() const { return kind != Kind::passOn; }
    bool changesSelection() const {
        return kind == Kind::move || kind == Kind::moveToEnd || kind == Kind::selectAll || kind == Kind::selectNone ||
               kind == Kind::toggleCurrent;
    }

    friend bool operator==(const ListKeyAction&, const ListKeyAction&) = default;
};

} // namespace wendrix
