#include "platform/qt/QtOwnWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

// A window's largest size when it sets none (Qt's unlimited).
constexpr int unlimited = (1 << 24) - 1;

QPoint origin() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().topLeft() : QPoint(0, 0);
}

QWindow* find(std::uint64_t id) {
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && static_cast<std::uint64_t>(w->winId()) == id) return w;
    return nullptr;
}

OwnWindow describe(QWindow* w) {
    const QRect f = w->frameGeometry().translated(-origin());
    OwnWindow o;
    o.id = static_cast<std::uint64_t>(w->winId());
    o.number = static_cast<std::int64_t>(w->winId());
    o.frame = {double(f.x()), double(f.y()), double(f.width()), double(f.height())};
    o.ignoresMouse = w->flags().testFlag(Qt::WindowTransparentForInput);
    o.visible = w->isVisible();
    const Qt::WindowType type = w->type();
    o.normal = (type == Qt::Window || type == Qt::Dialog) && !w->flags().testFlag(Qt::WindowStaysOnTopHint);
    // Qt's limits are the window's own; its title bar and borders come on top of them.
    const QMargins m = w->frameMargins();
    const double extraWidth = m.left() + m.right();
    const double extraHeight = m.top() + m.bottom();
    const QSize least = w->minimumSize();
    const QSize most = w->maximumSize();
    o.minSize = {least.width() + extraWidth, least.height() + extraHeight};
    if (most.width() < unlimited) o.maxSize.width = most.width() + extraWidth;
    if (most.height() < unlimited) o.maxSize.height = most.height() + extraHeight;
    return o;
}

} // namespace

std::vector<OwnWindow> QtOwnWindows::ownWindows() {
    std::vector<OwnWindow> out;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle()) out.push_back(describe(w));
    return out;
}

std::optional<OwnWindow> QtOwnWindows::ownWindow(std::uint64_t id) {
    if (QWindow* w = find(id)) return describe(w);
    return std::nullopt;
}

std::optional<OwnWindow> QtOwnWindows::keyOwnWindow() {
    QWindow* focus = QGuiApplication::focusWindow();
    while (focus && focus->parent()) focus = focus->parent();
    if (!focus || !focus->handle()) return std::nullopt;
    return describe(focus);
}

bool QtOwnWindows::setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) {
    QWindow* w = find(id);
    if (!w) return false;
    // The frame is the window's with its title bar and borders around it: the window itself
    // goes inside them, in one change of its geometry. (A frame position and a size set apart
    // leave the window where the frame should be, its title bar above the asked frame.)
    const QMargins m = w->frameMargins();
    const QPoint o = origin();
    const QSize size(std::max(1, int(std::lround(frame.width)) - m.left() - m.right()),
                     std::max(1, int(std::lround(frame.height)) - m.top() - m.bottom()));
    const QPoint at(int(std::lround(frame.x)) + o.x() + m.left(), int(std::lround(frame.y)) + o.y() + m.top());
    w->setGeometry(QRect(at, size.expandedTo(w->minimumSize()).boundedTo(w->maximumSize())));
    return true;
}

} // namespace platform::qt
