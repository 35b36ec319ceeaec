#include "wendrix/views/panels/OverlayPanel.h"

#include "platform/ScreenSource.h"
#include "platform/qt/DesktopPixels.h"
#include "platform/qt/X11WindowHints.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QWindow>

#include <cmath>

namespace wendrix {

Qt::WindowFlags OverlayPanel::flags(bool ignoresMouse) {
    Qt::WindowFlags f = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                        Qt::BypassWindowManagerHint;
    if (ignoresMouse) f |= Qt::WindowTransparentForInput;
    return f;
}

OverlayPanel::OverlayPanel(bool ignoresMouse, platform::ScreenSource* desk) : ignoresMouse_(ignoresMouse), desk_(desk) {
    setWindowFlags(flags(ignoresMouse));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QString::fromLatin1(title));
    if (ignoresMouse) setAttribute(Qt::WA_TransparentForMouseEvents);
}

QPoint OverlayPanel::origin() const {
    if (!desk_) return {};
    const Point o = desk_->rootOrigin();
    return QPoint(int(std::lround(o.x)), int(std::lround(o.y)));
}

void OverlayPanel::setGlobalFrame(const QRect& frame) {
    const auto pixels = platform::qt::DesktopPixels::ofScreens();
    asked_ = frame.translated(origin());
    placed_ = pixels.toToolkit(asked_);
    setGeometry(placed_);
    pixels.keepExact(windowHandle(), asked_);
    publishFrame();
}

double OverlayPanel::pixelRatio(const QRect& frame) const {
    return platform::qt::DesktopPixels::ofScreens().ratioAt(QRectF(frame.translated(origin())));
}

void OverlayPanel::showEvent(QShowEvent* event) {
    MotionPanel::showEvent(event);
    // No window manager frames it: said on the window, so Qt's look at its frame after each move
    // asks the server once.
    if (QWindow* window = windowHandle()) platform::qt::X11WindowHints::tellNoFrame(*window);
    // Placed before its window was made: the desktop's own pixels are asked for now.
    if (asked_.isValid() && geometry() == placed_) platform::qt::DesktopPixels::ofScreens().keepExact(windowHandle(), asked_);
    publishFrame();
    if (QWindow* window = windowHandle(); window && ignoresMouse_ && QGuiApplication::platformName() == QLatin1String("wayland")) {
        window->removeEventFilter(this);
        window->installEventFilter(this);
    }
}

bool OverlayPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) keepOutOfInput();
    return MotionPanel::eventFilter(watched, event);
}

// On Wayland the toolkit does not take a window that ignores the mouse out of the input (it does
// on X11), so a fading preview would still take the press meant for the window under it. The
// surface's input region is the window's mask: a mask wholly outside the window leaves it none.
// Set again at each exposure, for a window shown again on a new surface; a panel drawn with a
// mask of its own keeps that one.
void OverlayPanel::keepOutOfInput() {
    QWindow* window = windowHandle();
    if (!window || !mask().isEmpty()) return;
    const QRegion outside(-2, -2, 1, 1);
    // Cleared first: a mask equal to the one the window holds would not be passed on again.
    window->setMask(QRegion());
    window->setMask(outside);
}

void OverlayPanel::publishFrame() {
    if (QWindow* window = windowHandle(); window && placed_.isValid() && window->property(placedFrameProperty).toRect() != placed_)
        window->setProperty(placedFrameProperty, placed_);
}

QRect OverlayPanel::globalFrame() const {
    // Where the toolkit's pixels miss the desktop's, the frame asked is the one the window has.
    const QRect at = geometry() == placed_ ? asked_ : platform::qt::DesktopPixels::ofScreens().toDesktop(geometry());
    return at.translated(-origin());
}

} // namespace wendrix
