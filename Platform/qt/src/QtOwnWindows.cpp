#include "platform/qt/QtOwnWindows.h"

#include "QtXcb.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

// The window manager's title bar and borders around `w` as the X server has them now, when the
// program runs on X11 and the window manager tells them: Qt's copy follows the server's notices,
// and for a window just shown it may not have heard of the frame yet (and reports none).
QMargins serverMargins(QWindow* w) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return w->frameMargins();
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    const xcb_atom_t extents = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(atom);
    if (extents == XCB_ATOM_NONE) return w->frameMargins();
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins m = w->frameMargins();
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));  // left, right, top, bottom
        m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return m;
}

OwnWindow describe(QWindow* w, const QMargins& m) {
    const QRect f = w->geometry().marginsAdded(m).translated(-origin());
    OwnWindow o;
    o.id = static_cast<std::uint64_t>(w->winId());
    o.number = static_cast<std::int64_t>(w->winId());
    o.frame = {double(f.x()), double(f.y()), double(f.width()), double(f.height())};
    o.ignoresMouse = w->flags().testFlag(Qt::WindowTransparentForInput);
    o.visible = w->isVisible();
    const Qt::WindowType type = w->type();
    o.normal = (type == Qt::Window || type == Qt::Dialog) && !w->flags().testFlag(Qt::WindowStaysOnTopHint);
    // Qt's limits are the window's own; its title bar and borders come on top of them.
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

// Every window of the list from Qt's copy of its frame: the list is asked for at every pointer
// event. One window asked for by its id is about to be placed: its frame as the server has it.
std::vector<OwnWindow> QtOwnWindows::ownWindows() {
    std::vector<OwnWindow> out;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle()) out.push_back(describe(w, w->frameMargins()));
    return out;
}

std::optional<OwnWindow> QtOwnWindows::ownWindow(std::uint64_t id) {
    if (QWindow* w = find(id)) return describe(w, serverMargins(w));
    return std::nullopt;
}

std::optional<OwnWindow> QtOwnWindows::keyOwnWindow() {
    QWindow* focus = nullptr;
    if (xcb_connection_t* c = qtXcbConnection()) {
        // On X11 the server says which window takes the keyboard. Qt's focus window follows the
        // server's focus events and lags behind them while they wait in its queue: a key bound
        // by the program, heard on a connection of its own, can come first, when the window
        // manager has made one of these windows active and Qt does not know yet (or still
        // names the window that had the keyboard before).
        auto* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
        const xcb_window_t id = reply ? reply->focus : xcb_window_t(XCB_NONE);
        std::free(reply);
        focus = find(id);
    } else {
        focus = QGuiApplication::focusWindow();
    }
    while (focus && focus->parent()) focus = focus->parent();
    if (!focus || !focus->handle()) return std::nullopt;
    return describe(focus, serverMargins(focus));
}

bool QtOwnWindows::setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) {
    QWindow* w = find(id);
    if (!w) return false;
    // The frame is the window's with its title bar and borders around it: the window itself
    // goes inside them, in one change of its geometry. (A frame position and a size set apart
    // leave the window where the frame should be, its title bar above the asked frame.)
    const QMargins m = serverMargins(w);
    const QPoint o = origin();
    const QSize size(std::max(1, int(std::lround(frame.width)) - m.left() - m.right()),
                     std::max(1, int(std::lround(frame.height)) - m.top() - m.bottom()));
    const QPoint at(int(std::lround(frame.x)) + o.x() + m.left(), int(std::lround(frame.y)) + o.y() + m.top());
    w->setGeometry(QRect(at, size.expandedTo(w->minimumSize()).boundedTo(w->maximumSize())));
    return true;
}

} // namespace platform::qt
