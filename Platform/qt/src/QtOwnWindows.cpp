#include "platform/qt/QtOwnWindows.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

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
    const QMargins m = w->frameMargins();
    const QPoint o = origin();
    w->setFramePosition(QPoint(int(std::lround(frame.x)) + o.x(), int(std::lround(frame.y)) + o.y()));
    w->resize(std::max(1, int(std::lround(frame.width)) - m.left() - m.right()),
              std::max(1, int(std::lround(frame.height)) - m.top() - m.bottom()));
    return true;
}

} // namespace platform::qt
