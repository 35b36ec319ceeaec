#pragma once

#include "platform/InputEvent.h"
#include "platform/OwnWindows.h"

#include <algorithm>

namespace platform {

// Whether an event goes to one of this application's own windows: a pointer event when the
// pointer lies over a shown own window that takes the mouse, unless the event says that another
// application's window was topmost where it happened; a key event when an own window has the
// keyboard. Main thread.
inline bool goesToOwnWindow(OwnWindows& own, const InputEvent& event) {
    if (event.type == InputEvent::Type::keyDown || event.type == InputEvent::Type::modifiersChanged)
        return own.keyOwnWindow().has_value();
    const auto windows = own.ownWindows();
    // Another application's window was topmost there: the event is its, whatever of ours lies below.
    if (event.window && *event.window != 0 &&
        std::none_of(windows.begin(), windows.end(), [&](const OwnWindow& w) { return w.number == *event.window; }))
        return false;
    for (const OwnWindow& w : windows)
        if (w.visible && !w.ignoresMouse && w.frame.contains(event.location)) return true;
    return false;
}

} // namespace platform
