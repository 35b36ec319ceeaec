#pragma once

#include "wendrix/views/panels/MotionPanel.h"

#include <QRect>
#include <Qt>

namespace platform {
class ScreenSource;
}

namespace wendrix {

// A panel drawn over other applications' windows: a frameless tool window that bypasses the
// window manager (so nothing moves or clips its frame: it may cover a panel or pass a screen
// edge), stays on top, never takes the keyboard and, when it ignores the mouse, lets every click
// through to what lies under it. Made once by its owner and only hidden, never closed.
//
// Its owner places it in the global top-left space, whose origin is the primary display's
// top-left corner, in the desktop's pixels; the toolkit places windows in the whole desktop's
// coordinates, which start elsewhere when a display lies left of or above the primary one, and in
// its own pixels, half as many as the desktop's at a scale of 2. The panel turns the one into the
// other with the desk's origin, read at each placement, and the screens' scales; its content is
// laid out in the toolkit's pixels, so an owner measures what it adds around a frame (a margin, a
// view's size) times `pixelRatio`.
class OverlayPanel : public MotionPanel {
public:
    // The window title every overlay carries, so tools and tests can tell overlays from menus.
    static constexpr const char* title = "overlay";
    // The property of the panel's window that holds the frame last asked of it (a QRect, in the
    // toolkit's desktop coordinates): where a window cannot place itself (Wayland), its window
    // reports a frame of its own making, and what places it there reads this.
    static constexpr const char* placedFrameProperty = "placedFrame";

    // `desk` says where the global space starts; without it the two spaces are the same. It must
    // outlive the panel.
    explicit OverlayPanel(bool ignoresMouse, platform::ScreenSource* desk = nullptr);

    // The window flags an overlay is made with.
    static Qt::WindowFlags flags(bool ignoresMouse);

    bool ignoresMouse() const { return ignoresMouse_; }

    // Places the panel at `frame`, given in the global space.
    void setGlobalFrame(const QRect& frame);
    // The panel's frame in the global space.
    QRect globalFrame() const;
    // How many of the desktop's pixels make one of the toolkit's where `frame` (global space) lies.
    double pixelRatio(const QRect& frame) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint origin() const;
    void publishFrame();
    void keepOutOfInput();

    // The frame last asked, in the whole desktop's coordinates, and the geometry given for it.
    QRect asked_;
    QRect placed_;

    bool ignoresMouse_;
    platform::ScreenSource* desk_;
};

} // namespace wendrix
