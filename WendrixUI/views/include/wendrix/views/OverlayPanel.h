#pragma once

#include "wendrix/views/MotionPanel.h"

#include <Qt>

namespace wendrix {

// A panel drawn over other applications' windows: a frameless tool window that bypasses the
// window manager (so nothing moves or clips its frame: it may cover a panel or pass a screen
// edge), stays on top, never takes the keyboard and, when it ignores the mouse, lets every click
// through to what lies under it. Made once by its owner and only hidden, never closed.
class OverlayPanel : public MotionPanel {
public:
    // The window title every overlay carries, so tools and tests can tell overlays from menus.
    static constexpr const char* title = "overlay";

    explicit OverlayPanel(bool ignoresMouse);

    // The window flags an overlay is made with.
    static Qt::WindowFlags flags(bool ignoresMouse);

    bool ignoresMouse() const { return ignoresMouse_; }

private:
    bool ignoresMouse_;
};

} // namespace wendrix
