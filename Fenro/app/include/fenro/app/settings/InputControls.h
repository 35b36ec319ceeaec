#pragma once

#include "fenro/pointer/InputReach.h"

#include <string>

namespace fenro {

// Which of the settings' controls run on the input the session gives. A control whose work needs
// input the session does not give is not shown (its stored value stays as it is), and the tab it
// leaves says why.
struct InputControls {
    bool dragging = true;        // the drag to an edge: its switch, zones, sizes, what happens while dragging, preview
    bool dragKeys = true;        // the keys that gate snapping
    bool dragGuard = true;       // the guard at the top edge
    bool pointerGestures = true; // throwing, moving and resizing with held keys, and the targets
    bool underPointer = true;    // shortcuts act on the window under the pointer
    bool clicks = true;          // mouse buttons and title-bar double-clicks
    bool stackList = true;       // the stack list at a stacked window's corner
    bool shelfSwipes = true;     // switching shelved windows with the wheel and held keys

    friend bool operator==(const InputControls&, const InputControls&) = default;

    static InputControls of(const InputReach& reach);
    // Why the dragging and the pointer tabs leave controls out: empty when they leave none out.
    // `app` names the program.
    static std::string draggingNote(const InputReach& reach, const std::string& app);
    static std::string pointerNote(const InputReach& reach, const std::string& app);
};

} // namespace fenro
