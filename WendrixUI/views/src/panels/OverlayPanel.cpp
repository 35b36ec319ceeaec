#include "wendrix/views/panels/OverlayPanel.h"

#include "platform/ScreenSource.h"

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
    placed_ = frame.translated(origin());
    setGeometry(placed_);
    publishFrame();
}

void OverlayPanel::showEvent(QShowEvent* event) {
    MotionPanel::showEvent(event);
    publishFrame();
}

void OverlayPanel::publishFrame() {
    if (QWindow* window = windowHandle(); window && placed_.isValid() && window->property(placedFrameProperty).toRect() != placed_)
        window->setProperty(placedFrameProperty, placed_);
}

QRect OverlayPanel::globalFrame() const { return geometry().translated(-origin()); }

} // namespace wendrix
