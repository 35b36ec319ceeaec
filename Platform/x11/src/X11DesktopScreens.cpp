// The screens and the pointer, and the desktop's small system services: the beep, reduced
// motion, the theme and the double click.
#include "X11DesktopImpl.h"

namespace platform::x11 {

// ---------------------------------------------------------------- ScreenSource

std::vector<Screen> X11Desktop::screens() {
    Impl::Slot& slot = impl_->slot();
    const auto generation = impl_->screenGeneration.load();
    if (impl_->watching && slot.screensGeneration == generation) return slot.screens;
    slot.screens = readScreens(*slot.x);
    slot.screensGeneration = generation;
    return slot.screens;
}

std::vector<Screen> X11Desktop::readScreens(x11::X11Connection& x) {
    const auto ms = impl_->currentMonitors();
    if (ms.empty()) return {};
    const auto rootCookie = xcb_get_geometry(x.c(), x.root());

    // Space reserved by docks and panels, as rectangles of the root window.
    std::vector<std::pair<int, wendrix::Rect>> struts; // side (0 left, 1 right, 2 top, 3 bottom) and band
    const Atoms& a = x.atoms();
    auto clients = x.windowList(a._NET_CLIENT_LIST);
    // The docks the window manager lists nowhere: as the watcher found them (it looks again
    // whenever windows come, go, show or hide), else found here.
    if (impl_->tiling()) {
        std::vector<xcb_window_t> docks;
        if (impl_->watching) {
            std::lock_guard lock(impl_->docksMutex);
            docks = impl_->shownDocks;
        } else {
            docks = unlistedDocks(x, clients);
        }
        clients.insert(clients.end(), docks.begin(), docks.end());
    }
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    for (xcb_window_t w : clients)
        cookies.emplace_back(xcb_get_property(x.c(), 0, w, a._NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL, 0, 12),
                             xcb_get_property(x.c(), 0, w, a._NET_WM_STRUT, XCB_ATOM_CARDINAL, 0, 4));
    if (!cookies.empty()) x.pipelined(cookies.back().second.sequence);
    auto rootGeometry = reply<xcb_get_geometry_reply_t>(x, xcb_get_geometry_reply, rootCookie);
    const double rootW = rootGeometry ? rootGeometry->width : 0, rootH = rootGeometry ? rootGeometry->height : 0;
    for (const auto& [partialCookie, plainCookie] : cookies) {
        auto values = [&](xcb_get_property_cookie_t cookie) {
            std::vector<std::uint32_t> out;
            auto r = reply<xcb_get_property_reply_t>(x, xcb_get_property_reply, cookie);
            if (r && r->format == 32) {
                auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(r.p));
                out.assign(v, v + xcb_get_property_value_length(r.p) / 4);
            }
            return out;
        };
        auto v = values(partialCookie);
        const auto plain = values(plainCookie);
        if (v.size() < 12) {
            if (plain.size() < 4) continue;
            v.assign(plain.begin(), plain.begin() + 4);
            v.insert(v.end(), {0, 65535, 0, 65535, 0, 65535, 0, 65535});
        }
        const auto& s = v;
        auto span = [](std::uint32_t from, std::uint32_t to) { return double(to) - double(from) + 1; };
        if (s[0]) struts.push_back({0, {0, double(s[4]), double(s[0]), span(s[4], s[5])}});
        if (s[1]) struts.push_back({1, {rootW - s[1], double(s[6]), double(s[1]), span(s[6], s[7])}});
        if (s[2]) struts.push_back({2, {double(s[8]), 0, span(s[8], s[9]), double(s[2])}});
        if (s[3]) struts.push_back({3, {double(s[10]), rootH - s[3], span(s[10], s[11]), double(s[3])}});
    }

    std::vector<OutputDescription> outputs;
    for (const auto& m : ms) outputs.push_back(m.output);
    const auto ids = displayIdentifiers(outputs);
    const wendrix::Point o = ms.front().frame.origin();
    // The window manager's own work area of the current desktop: it also leaves out panels that
    // set no strut (a toolbar of the window manager's own). It spans every monitor, so it is
    // taken as it stands only where there is one monitor.
    std::optional<wendrix::Rect> workArea;
    if (ms.size() == 1) {
        const auto desktop = x.cardinals(x.root(), a._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
        const std::size_t index = desktop && !desktop->empty() ? (*desktop)[0] : 0;
        const auto areas = x.cardinals(x.root(), a._NET_WORKAREA, XCB_ATOM_CARDINAL);
        if (areas && areas->size() >= 4 * (index + 1) && (*areas)[4 * index + 2] > 0 && (*areas)[4 * index + 3] > 0)
            workArea = wendrix::Rect(double((*areas)[4 * index]), double((*areas)[4 * index + 1]),
                                     double((*areas)[4 * index + 2]), double((*areas)[4 * index + 3]));
    }
    std::vector<Screen> out;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        const wendrix::Rect f = ms[i].frame;
        double minX = f.minX(), maxX = f.maxX(), minY = f.minY(), maxY = f.maxY();
        for (const auto& [side, band] : struts) {
            if (!band.intersects(f)) continue;
            switch (side) {
            case 0: minX = std::max(minX, band.maxX()); break;
            case 1: maxX = std::min(maxX, band.minX()); break;
            case 2: minY = std::max(minY, band.maxY()); break;
            default: maxY = std::min(maxY, band.minY()); break;
            }
        }
        if (workArea && workArea->intersects(f)) {
            minX = std::max(minX, workArea->minX());
            maxX = std::min(maxX, workArea->maxX());
            minY = std::max(minY, workArea->minY());
            maxY = std::min(maxY, workArea->maxY());
        }
        Screen s;
        s.frame = f.offsetBy(-o.x, -o.y);
        s.visibleFrame = wendrix::Rect(minX, minY, std::max(0.0, maxX - minX), std::max(0.0, maxY - minY)).offsetBy(-o.x, -o.y);
        if (!ms[i].output.connector.empty() || !ms[i].output.edid.empty()) s.identifier = ids[i];
        s.name = ms[i].name.empty() ? "Display" : ms[i].name;
        out.push_back(std::move(s));
    }
    return out;
}

std::optional<wendrix::Point> X11Desktop::pointer() {
    // Asked only when a command needs it (most never do): never sent ahead on the press road.
    X11Connection& x = impl_->x();
    auto r = reply<xcb_query_pointer_reply_t>(x, xcb_query_pointer_reply, xcb_query_pointer(x.c(), x.root()));
    if (!r) return std::nullopt;
    const auto o = impl_->primaryOrigin();
    return wendrix::Point{r->root_x - o.x, r->root_y - o.y};
}

void X11Desktop::warpPointer(wendrix::Point point) {
    X11Connection& x = impl_->x();
    const auto o = impl_->primaryOrigin();
    xcb_warp_pointer(x.c(), XCB_NONE, x.root(), 0, 0, 0, 0, static_cast<std::int16_t>(std::lround(point.x + o.x)),
                     static_cast<std::int16_t>(std::lround(point.y + o.y)));
    xcb_flush(x.c());
}

Subscription X11Desktop::onScreensChanged(std::function<void()> handler) {
    return impl_->subscribe(&Impl::Notices::screens, std::move(handler));
}

Subscription X11Desktop::onSpaceChanged(std::function<void()> handler) {
    return impl_->subscribe(&Impl::Notices::desktops, std::move(handler));
}

// ---------------------------------------------------------------- SystemServices

void X11Desktop::beep() {
    X11Connection& x = impl_->x();
    xcb_bell(x.c(), 0);
    xcb_flush(x.c());
}

// The settings blob the desktop's settings daemon publishes (XSETTINGS); empty without one. Read
// once per connection and kept current by the daemon's change notices.
std::vector<std::uint8_t> X11Desktop::xsettingsBlob() { return impl_->x().xsettings(); }

// Less motion when the desktop's settings daemon publishes animations as off (GNOME's
// "enable-animations", as XSETTINGS "Gtk/EnableAnimations"); without one, motion stays on.
bool X11Desktop::reduceMotion() {
    const auto animations = xsettingsInteger(xsettingsBlob(), "Gtk/EnableAnimations");
    return animations && *animations == 0;
}

wendrix::Point X11Desktop::rootOrigin() { return impl_->primaryOrigin(); }

std::pair<double, double> X11Desktop::doubleClick() {
    const auto blob = xsettingsBlob();
    const auto time = xsettingsInteger(blob, "Net/DoubleClickTime");
    const auto distance = xsettingsInteger(blob, "Net/DoubleClickDistance");
    return {time && *time > 0 ? *time / 1000.0 : 0.4, distance && *distance >= 0 ? double(*distance) : 5.0};
}

std::optional<std::string> X11Desktop::themeName() { return xsettingsString(xsettingsBlob(), "Net/ThemeName"); }

} // namespace platform::x11
