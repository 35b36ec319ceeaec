#pragma once

namespace platform {

// What a window watch can be told about an application or one of its windows.
enum class WindowNotice {
    created,        // registered on the application: a window of it appeared
    focusChanged, // registered on the application: another of its windows took the focus
    destroyed,            // registered on a window: it is gone
    moved,                // registered on a window: its origin changed
    resized,              // registered on a window: its size changed
    minimized,            // registered on a window
    restored,             // registered on a window: it came back from being minimized
};

} // namespace platform
