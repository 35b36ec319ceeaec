/*
 * Converts points and rectangles between the toolkit's coordinates and the desktop's pixels,
 * screen by screen. A screen has the same origin in both spaces and only its size differs by its
 * ratio, so a conversion picks a screen and scales the offset from that origin. With no screens
 * listed, as on Wayland, conversions return their input. Where whole toolkit pixels cannot express
 * a wanted window rectangle, the X server is asked for it directly over Qt's own connection.
 */
#include "platform/qt/DesktopPixels.h"

#include "QtXcb.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace platform::qt {

namespace {

// How far `p` lies outside `r` (0 inside).
double distance(QPointF p, const QRectF& r) {
    const double dx = p.x() < r.left() ? r.left() - p.x() : p.x() > r.right() ? p.x() - r.right() : 0;
    const double dy = p.y() < r.top() ? r.top() - p.y() : p.y() > r.bottom() ? p.y() - r.bottom() : 0;
    return std::hypot(dx, dy);
}

// Right and bottom edges are excluded, so a point on the border between two screens belongs to one
// of them: with screens at 0 to 1920 and from 1920 on, x = 1920 is on the second.
bool holds(const QRectF& r, QPointF p) { return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom(); }

} // namespace

DesktopPixels::DesktopPixels(std::vector<Screen> screens) : screens_(std::move(screens)) {}

// The result is a snapshot: a later change of screens or ratios needs a new object.
DesktopPixels DesktopPixels::ofScreens() {
    std::vector<Screen> screens;
    // A Wayland compositor places windows in its logical pixels, the toolkit's own: nothing to
    // convert there.
    if (qGuiApp && !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // The primary screen first: it wins where screens overlap in one space.
        QList<QScreen*> all = QGuiApplication::screens();
        if (QScreen* primary = QGuiApplication::primaryScreen()) {
            all.removeAll(primary);
            all.prepend(primary);
        }
        for (const QScreen* s : all) screens.push_back({s->geometry(), s->devicePixelRatio()});
    }
    return DesktopPixels(std::move(screens));
}

// Also true for an empty list, which makes keepExact do nothing on Wayland.
bool DesktopPixels::unscaled() const {
    for (const Screen& s : screens_)
        if (s.ratio != 1) return false;
    return true;
}

// A screen at (1920, 0) of 1280x720 with ratio 2 covers 2560x1440 desktop pixels, still from
// (1920, 0).
QRectF DesktopPixels::onDesktop(const Screen& s) {
    const QRectF g(s.geometry);
    return QRectF(g.topLeft(), g.size() * s.ratio);
}

// The first screen holding the point wins, so list order settles overlaps; otherwise the nearest
// one is taken. Gaps are normal in toolkit space: a 1920 pixel wide screen at ratio 1.5 ends at
// 1280 while its neighbour starts at 1920. An empty list gives null.
const DesktopPixels::Screen* DesktopPixels::screenFor(QPointF point, bool desktop) const {
    const Screen* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const Screen& s : screens_) {
        const QRectF r = desktop ? onDesktop(s) : QRectF(s.geometry);
        if (holds(r, point)) return &s;
        if (const double d = distance(point, r); d < best) {
            best = d;
            nearest = &s;
        }
    }
    return nearest;
}

double DesktopPixels::ratioAt(QPointF desktop) const {
    const Screen* s = screenFor(desktop, true);
    return s ? s->ratio : 1;
}

double DesktopPixels::ratioAt(const QRectF& desktop) const { return ratioAt(desktop.center()); }

// With a screen at x = 1920 and ratio 2, toolkit x = 2020 becomes 1920 + 100 * 2 = 2120.
QPointF DesktopPixels::toDesktop(QPointF toolkit) const {
    const Screen* s = screenFor(toolkit, false);
    if (!s || s->ratio == 1) return toolkit;
    const QPointF o = s->geometry.topLeft();
    return o + (toolkit - o) * s->ratio;
}

QPointF DesktopPixels::toToolkit(QPointF desktop) const {
    const Screen* s = screenFor(desktop, true);
    if (!s || s->ratio == 1) return desktop;
    const QPointF o = s->geometry.topLeft();
    return o + (desktop - o) / s->ratio;
}

// The centre picks one screen for the whole rectangle, so a window straddling two screens is
// scaled by a single ratio.
QRectF DesktopPixels::toDesktop(const QRectF& toolkit) const {
    const Screen* s = screenFor(toolkit.center(), false);
    if (!s || s->ratio == 1) return toolkit;
    const QPointF o = s->geometry.topLeft();
    return QRectF(o + (toolkit.topLeft() - o) * s->ratio, toolkit.size() * s->ratio);
}

QRectF DesktopPixels::toToolkit(const QRectF& desktop) const {
    const Screen* s = screenFor(desktop.center(), true);
    if (!s || s->ratio == 1) return desktop;
    const QPointF o = s->geometry.topLeft();
    return QRectF(o + (desktop.topLeft() - o) / s->ratio, desktop.size() / s->ratio);
}

namespace {

// Edges are rounded, not the size, so rectangles that share an edge still share it afterwards.
// Left 10.5 and right 21 give 11 and 21, hence a width of 10.
QRect rounded(const QRectF& r) {
    const int left = int(std::lround(r.left())), top = int(std::lround(r.top()));
    return QRect(left, top, int(std::lround(r.right())) - left, int(std::lround(r.bottom())) - top);
}

} // namespace

QRect DesktopPixels::toDesktop(const QRect& toolkit) const { return rounded(toDesktop(QRectF(toolkit))); }

QRect DesktopPixels::toToolkit(const QRect& desktop) const { return rounded(toToolkit(QRectF(desktop))); }

namespace {

// Qt asks the window manager, at any scale but 1, to keep a window's size to steps of one of its
// own pixels (WM_NORMAL_HINTS' resize increment): at a scale of 2 an odd number of the desktop's
// pixels could never be had. The increment is taken out of the hints Qt has just written.
void dropResizeSteps(xcb_connection_t* c, xcb_window_t window) {
    constexpr std::uint32_t resizeSteps = 1u << 6; // PResizeInc
    constexpr std::uint32_t fields = 18;           // WM_SIZE_HINTS
    auto* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, fields), nullptr);
    // Hints that are absent or not of the full 18 fields are left alone.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == int(fields * 4)) {
        std::uint32_t hints[fields];
        std::memcpy(hints, xcb_get_property_value(reply), sizeof hints);
        if (hints[0] & resizeSteps) {
            hints[0] &= ~resizeSteps;
            // Fields 9 and 10 are the width and height increments.
            hints[9] = hints[10] = 1;
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, fields, hints);
        }
    }
    std::free(reply);
}

} // namespace

// At ratio 2 a desktop width of 801 from x = 0 becomes 401 toolkit pixels, which convert back to
// 802; that mismatch is what triggers the direct request. The handle is checked first because
// winId() would otherwise create the native window.
void DesktopPixels::keepExact(QWindow* window, const QRect& desktop) const {
    if (!window || !window->handle() || unscaled()) return;
    xcb_connection_t* c = qtXcbConnection();
    if (!c || toDesktop(window->geometry()) == desktop) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // The hints go out before the new size, since the server handles one connection's requests in
    // order.
    dropResizeSteps(c, id);
    // Values must follow the order of the mask bits: x, y, width, height. X refuses a size of
    // zero, hence the minimum of 1; negative positions survive the cast as the same 32 bits.
    const std::uint32_t values[] = {std::uint32_t(desktop.x()), std::uint32_t(desktop.y()), std::uint32_t(std::max(1, desktop.width())),
                                    std::uint32_t(std::max(1, desktop.height()))};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(c);
}

} // namespace platform::qt
