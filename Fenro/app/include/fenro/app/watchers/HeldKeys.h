#pragma once

#include "fenro/drag/DragKeys.h"
#include "wendrix/keys/Shortcut.h"

namespace fenro {

// The modifier keys an input event says are held, as a drag or pointer gesture reads them. The
// desktop never reports fn.
inline DragKeys heldKeys(wendrix::Shortcut::Modifiers m) {
    using M = wendrix::Shortcut::Modifiers;
    DragKeys keys;
    if (m.contains(M::control)) keys = keys | DragKeys::control();
    if (m.contains(M::option)) keys = keys | DragKeys::option();
    if (m.contains(M::shift)) keys = keys | DragKeys::shift();
    if (m.contains(M::command)) keys = keys | DragKeys::command();
    return keys;
}

} // namespace fenro
