#pragma once

#include "platform/Subscription.h"

#include <functional>

namespace platform {

// What the running window manager does with a double-click on a window's title bar, as its
// setting says.
enum class TitleBarAction {
    maximize, // maximizes the window, or puts a maximized one back
    minimize,
    shade,    // rolls the window up into its title bar
    nothing,
    other,    // its own action, one Fenro does not name, or a setting that cannot be read
};

// The window manager's title-bar double-click, read when it (or the window manager) changes and
// kept until then: asking costs nothing. Main thread.
class TitleBarClick {
public:
    virtual ~TitleBarClick() = default;

    virtual TitleBarAction doubleClick() = 0;
    // Called on the main thread after the setting (or the window manager) may have changed.
    virtual Subscription onChanged(std::function<void()> handler) = 0;
};

} // namespace platform
