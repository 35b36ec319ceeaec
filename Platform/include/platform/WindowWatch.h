#pragma once

#include "platform/WindowNotice.h"
#include "platform/WindowRef.h"

#include <functional>

namespace platform {

// The window manager's notices about one process's windows. Notices are asked for one by one:
// `created` and `focusChanged` for the whole application, the others window by window. Each one
// that happens calls the watch's callback on the main thread with the notice and the window it
// concerns (the new or newly focused window for the application's notices). Dropping the watch
// detaches it: no callback runs after that, even for a notice already on its way.
class WindowWatch {
public:
    using Callback = std::function<void(WindowNotice notice, WindowRef window)>;

    virtual ~WindowWatch() = default;

    // Asks for `created` or `focusChanged` of the whole application; false when it cannot be
    // registered (any other notice is refused). Asking twice registers it once.
    virtual bool watchApplication(WindowNotice notice) = 0;
    // Asks for `destroyed`, `moved`, `resized`, `minimized` or `restored` of one window; false
    // when it cannot be registered. Asking twice registers it once.
    virtual bool watchWindow(WindowRef window, WindowNotice notice) = 0;
};

} // namespace platform
