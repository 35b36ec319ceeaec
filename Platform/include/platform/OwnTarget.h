#pragma once

#include "platform/InputEvent.h"
#include "platform/OwnWindows.h"

namespace platform {

// Whether an event goes to one of this application's own windows: a pointer event when the
// topmost window under it when it happened is a shown own window that takes the mouse (where the
// event does not say which window that was, when the pointer lies over such an own window), a
// key event when an own window has the keyboard. Main thread.
inline bool goesToOwnWindow(OwnWindows& own, const InputEvent& event) {
    if (event.type == InputEvent::Type::keyDown || event.type == InputEvent::Type::modifiersChanged)
        return own.keyOwnWindow().has_value();
    if (event.window) {
        for (const OwnWindow& w : own.ownWindows())
            if (w.number == *event.window) return w.visible && !w.ignoresMouse;
        return false;
    }
    for (const OwnWindow& w : own.ownWindows())
        if (w.visible && !w.ignoresMouse && w.frame.contains(event.location)) return true;
    return false;
}

} // namespace platform
