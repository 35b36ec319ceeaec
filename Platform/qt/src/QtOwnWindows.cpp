#include "platform/qt/QtOwnWindows.h"

#include "platform/qt/DesktopPixels.h"

#include "QtXcb.h"

#include <xcb/xcbext.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>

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

// The atom of the window manager's extents on `c`, asked for once.
xcb_atom_t extentsAtom(xcb_connection_t* c) {
    static xcb_connection_t* askedOn = nullptr;
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (askedOn != c) {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
        atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        askedOn = c;
    }
    return atom;
}

// The margins an answer to a read of the extents gives (left, right, top, bottom); nothing when
// it gives none.
std::optional<QMargins> extentsOf(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || xcb_get_property_value_length(reply) != 16)
        return std::nullopt;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

// A window the window manager never frames: Qt makes these override-redirect.
bool unframed(const QWindow* w) {
    return w->type() == Qt::Popup || w->type() == Qt::ToolTip || w->flags().testFlag(Qt::BypassWindowManagerHint);
}

// The window manager's title bar and borders around `w` as the X server has them now, when the
// program runs on X11 and the window manager tells them: Qt's copy follows the server's notices,
// and for a window just shown it may not have heard of the frame yet (and reports none).
QMargins serverMargins(QWindow* w) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c) return w->frameMargins();
    const xcb_atom_t extents = extentsAtom(c);
    if (extents == XCB_ATOM_NONE) return w->frameMargins();
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()), extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const QMargins m = extentsOf(reply).value_or(w->frameMargins());
    std::free(reply);
    return m;
}

// The window itself (its title bar and borders left out) in the desktop's pixels, as the X server
// has it, when the program runs on X11 at a scale other than 1: Qt keeps its geometry in its own
// pixels, which at a scale of 2 cannot tell an odd pixel of the desktop from the one beside it.
std::optional<QRect> serverInner(QWindow* w, const DesktopPixels& pixels) {
    xcb_connection_t* c = qtXcbConnection();
    if (!c || pixels.unscaled()) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(w->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto sizeCookie = xcb_get_geometry(c, id);
    const auto placeCookie = xcb_translate_coordinates(c, id, root, 0, 0);
    auto* size = xcb_get_geometry_reply(c, sizeCookie, nullptr);
    auto* place = xcb_translate_coordinates_reply(c, placeCookie, nullptr);
    std::optional<QRect> out;
    if (size && place) out = QRect(place->dst_x, place->dst_y, size->width, size->height);
    std::free(size);
    std::free(place);
    return out;
}

// `w` with the title bar and borders `m` (the desktop's pixels, as the window manager tells
// them) around it, its frame in the global space in the desktop's pixels; `inner` is the window
// itself there when known better than Qt knows it.
OwnWindow describe(QWindow* w, const QMargins& m, const DesktopPixels& pixels, std::optional<QRect> inner = std::nullopt) {
    const QRect body = inner.value_or(pixels.toDesktop(w->geometry()));
    const QRect f = body.marginsAdded(m).translated(-origin());
    OwnWindow o;
    o.id = static_cast<std::uint64_t>(w->winId());
    o.number = static_cast<std::int64_t>(w->winId());
    o.frame = {double(f.x()), double(f.y()), double(f.width()), double(f.height())};
    o.ignoresMouse = w->flags().testFlag(Qt::WindowTransparentForInput);
    o.visible = w->isVisible();
    const Qt::WindowType type = w->type();
    o.normal = (type == Qt::Window || type == Qt::Dialog) && !w->flags().testFlag(Qt::WindowStaysOnTopHint);
    // Qt's limits are the window's own, in its pixels; its title bar and borders come on top of
    // them.
    const double ratio = pixels.ratioAt(QRectF(body));
    const double extraWidth = m.left() + m.right();
    const double extraHeight = m.top() + m.bottom();
    const QSize least = w->minimumSize();
    const QSize most = w->maximumSize();
    o.minSize = {least.width() * ratio + extraWidth, least.height() * ratio + extraHeight};
    if (most.width() < unlimited) o.maxSize.width = most.width() * ratio + extraWidth;
    if (most.height() < unlimited) o.maxSize.height = most.height() * ratio + extraHeight;
    return o;
}

} // namespace

// Each window's title bar and borders as last told. Qt's own copy (`frameMargins`) is marked
// out of date at every change of the window's geometry and read again from the server, waiting
// for it, when next asked for: at the next pointer event after any of the program's windows
// moved. Here the extents are asked for again only when the window's own notices say they may
// have changed, and the answer is taken once it has come; until then the last told ones stand.
class QtOwnWindows::Margins final : public QAbstractNativeEventFilter {
public:
    ~Margins() override {
        // Answers not taken are let go of, while the connection lasts.
        if (c_ && qtXcbConnection() == c_)
            for (const auto& [id, kept] : kept_)
                if (kept.asked) xcb_discard_reply(c_, *kept.asked);
    }

    QMargins of(QWindow* w) {
        xcb_connection_t* c = qtXcbConnection();
        if (!c) return w->frameMargins();
        if (unframed(w)) return {};
        if (c != c_) start(c);
        if (extents_ == XCB_ATOM_NONE) return w->frameMargins();
        const auto id = static_cast<xcb_window_t>(w->winId());
        Kept& k = kept_[id];
        if (!k.margins && !k.asked) ask(id, k);
        if (k.asked) take(w, k, !k.margins);
        return k.margins.value_or(QMargins());
    }

    // Forgets the windows that are not among `live` any more.
    void keepOnly(const std::set<xcb_window_t>& live) {
        for (auto it = kept_.begin(); it != kept_.end();) {
            if (live.contains(it->first)) {
                ++it;
                continue;
            }
            if (it->second.asked) xcb_discard_reply(c_, *it->second.asked);
            it = kept_.erase(it);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!c_ || type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        switch (e->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
            if (p->atom == extents_) askAgain(p->window);
            break;
        }
        // Taken into a frame (or out of one), or shown: the frame around it may be another.
        case XCB_REPARENT_NOTIFY: askAgain(reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window); break;
        case XCB_MAP_NOTIFY: askAgain(reinterpret_cast<const xcb_map_notify_event_t*>(e)->window); break;
        default: break;
        }
        return false;
    }

    int waits = 0;

private:
    struct Kept {
        std::optional<QMargins> margins;
        std::optional<unsigned int> asked; // the read under way
    };

    void start(xcb_connection_t* c) {
        for (auto& [id, kept] : kept_) kept.asked.reset(); // a connection of before: its answers went with it
        kept_.clear();
        c_ = c;
        extents_ = extentsAtom(c);
        if (auto* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
    }

    void ask(xcb_window_t id, Kept& k) {
        k.asked = xcb_get_property(c_, 0, id, extents_, XCB_ATOM_CARDINAL, 0, 4).sequence;
        xcb_flush(c_);
    }

    void askAgain(xcb_window_t id) {
        const auto it = kept_.find(id);
        if (it == kept_.end()) return;
        if (it->second.asked) xcb_discard_reply(c_, *it->second.asked);
        ask(id, it->second);
    }

    // The answer to the read under way: waited for when `wait`, else taken only if it has come.
    void take(QWindow* w, Kept& k, bool wait) {
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (wait) {
            ++waits;
            reply = xcb_wait_for_reply(c_, *k.asked, &error);
        } else if (!xcb_poll_for_reply(c_, *k.asked, &reply, &error)) {
            return;
        }
        k.asked.reset();
        auto* r = static_cast<xcb_get_property_reply_t*>(reply);
        // None told (a window manager that keeps no extents): as Qt finds them.
        k.margins = extentsOf(r).value_or(w->frameMargins());
        std::free(r);
        std::free(error);
    }

    xcb_connection_t* c_ = nullptr;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    std::map<xcb_window_t, Kept> kept_;
};

QtOwnWindows::QtOwnWindows() : margins_(std::make_unique<Margins>()) {}

QtOwnWindows::~QtOwnWindows() = default;

int QtOwnWindows::marginWaits() const { return margins_->waits; }

// Every window of the list with its title bar and borders as last told: the list is asked for at
// every pointer event. One window asked for by its id is about to be placed: its frame as the
// server has it.
std::vector<OwnWindow> QtOwnWindows::ownWindows() {
    std::vector<OwnWindow> out;
    std::set<xcb_window_t> live;
    const DesktopPixels pixels = DesktopPixels::ofScreens();
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (!w->handle()) continue;
        out.push_back(describe(w, margins_->of(w), pixels));
        live.insert(static_cast<xcb_window_t>(w->winId()));
    }
    margins_->keepOnly(live);
    return out;
}

std::optional<OwnWindow> QtOwnWindows::ownWindow(std::uint64_t id) {
    QWindow* w = find(id);
    if (!w) return std::nullopt;
    const DesktopPixels pixels = DesktopPixels::ofScreens();
    return describe(w, serverMargins(w), pixels, serverInner(w, pixels));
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
    const DesktopPixels pixels = DesktopPixels::ofScreens();
    return describe(focus, serverMargins(focus), pixels, serverInner(focus, pixels));
}

bool QtOwnWindows::setOwnFrame(std::uint64_t id, const wendrix::Rect& frame) {
    QWindow* w = find(id);
    if (!w) return false;
    // The frame is the window's with its title bar and borders around it: the window itself
    // goes inside them, in one change of its geometry. (A frame position and a size set apart
    // leave the window where the frame should be, its title bar above the asked frame.) The
    // frame and the borders are in the desktop's pixels, the window's limits in Qt's.
    const QMargins m = serverMargins(w);
    const QPoint o = origin();
    const QRect framed(int(std::lround(frame.x)) + o.x(), int(std::lround(frame.y)) + o.y(), int(std::lround(frame.width)),
                       int(std::lround(frame.height)));
    const DesktopPixels pixels = DesktopPixels::ofScreens();
    const double ratio = pixels.ratioAt(QRectF(framed));
    auto limit = [ratio](int toolkit) { return toolkit >= unlimited ? unlimited : int(std::lround(toolkit * ratio)); };
    const QSize least(limit(w->minimumWidth()), limit(w->minimumHeight()));
    const QSize most(limit(w->maximumWidth()), limit(w->maximumHeight()));
    const QSize size = QSize(std::max(1, framed.width() - m.left() - m.right()), std::max(1, framed.height() - m.top() - m.bottom()))
                           .expandedTo(least)
                           .boundedTo(most);
    const QRect inner(framed.topLeft() + QPoint(m.left(), m.top()), size);
    const QRect toolkit = pixels.toToolkit(inner);
    w->setGeometry(QRect(toolkit.topLeft(), toolkit.size().expandedTo(w->minimumSize()).boundedTo(w->maximumSize())));
    // Qt's pixels, at a scale of 2, reach only every other pixel of the desktop.
    pixels.keepExact(w, inner);
    return true;
}

} // namespace platform::qt
