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

namespace {

// Space a dock or panel reserves: a band of the root window along one side.
struct Strut {
    enum Side { left, right, top, bottom } side;
    wendrix::Rect band;
};

// The windows that may reserve space: the window manager's clients, and the docks it lists
// nowhere, as the watcher found them (it looks again whenever windows come, go, show or hide),
// else found here.
std::vector<xcb_window_t> strutCandidates(X11Desktop::Impl& impl, X11Connection& x) {
    auto clients = x.windowList(x.atoms()._NET_CLIENT_LIST);
    if (!impl.manager().keepsDocksUnlisted) return clients;
    std::vector<xcb_window_t> docks;
    if (impl.watching) {
        std::lock_guard lock(impl.docksMutex);
        docks = impl.shownDocks;
    } else {
        docks = unlistedDocks(x, clients);
    }
    clients.insert(clients.end(), docks.begin(), docks.end());
    return clients;
}

// The bands one window reserves, from its _NET_WM_STRUT_PARTIAL or else its _NET_WM_STRUT
// (which spans the whole side), on a root of the size given.
void addStruts(std::vector<std::uint32_t> partial, const std::vector<std::uint32_t>& plain, double rootW, double rootH,
               std::vector<Strut>& out) {
    if (partial.size() < 12) {
        if (plain.size() < 4) return;
        partial.assign(plain.begin(), plain.begin() + 4);
        partial.insert(partial.end(), {0, 65535, 0, 65535, 0, 65535, 0, 65535});
    }
    const auto& s = partial;
    auto span = [](std::uint32_t from, std::uint32_t to) { return double(to) - double(from) + 1; };
    if (s[0]) out.push_back({Strut::left, {0, double(s[4]), double(s[0]), span(s[4], s[5])}});
    if (s[1]) out.push_back({Strut::right, {rootW - s[1], double(s[6]), double(s[1]), span(s[6], s[7])}});
    if (s[2]) out.push_back({Strut::top, {double(s[8]), 0, span(s[8], s[9]), double(s[2])}});
    if (s[3]) out.push_back({Strut::bottom, {double(s[10]), rootH - s[3], span(s[10], s[11]), double(s[3])}});
}

// Every band reserved on the root, the windows' struts asked for in one batch.
std::vector<Strut> readStruts(X11Connection& x, const std::vector<xcb_window_t>& windows) {
    const Atoms& a = x.atoms();
    const auto rootCookie = xcb_get_geometry(x.c(), x.root());
    std::vector<std::pair<xcb_get_property_cookie_t, xcb_get_property_cookie_t>> cookies;
    for (xcb_window_t w : windows)
        cookies.emplace_back(xcb_get_property(x.c(), 0, w, a._NET_WM_STRUT_PARTIAL, XCB_ATOM_CARDINAL, 0, 12),
                             xcb_get_property(x.c(), 0, w, a._NET_WM_STRUT, XCB_ATOM_CARDINAL, 0, 4));
    if (!cookies.empty()) x.pipelined(cookies.back().second.sequence);
    auto rootGeometry = reply<xcb_get_geometry_reply_t>(x, xcb_get_geometry_reply, rootCookie);
    const double rootW = rootGeometry ? rootGeometry->width : 0, rootH = rootGeometry ? rootGeometry->height : 0;
    auto values = [&](xcb_get_property_cookie_t cookie) {
        std::vector<std::uint32_t> out;
        auto r = reply<xcb_get_property_reply_t>(x, xcb_get_property_reply, cookie);
        if (r && r->format == 32) {
            auto* v = static_cast<std::uint32_t*>(xcb_get_property_value(r.p));
            out.assign(v, v + xcb_get_property_value_length(r.p) / 4);
        }
        return out;
    };
    std::vector<Strut> struts;
    for (const auto& [partialCookie, plainCookie] : cookies) {
        auto partial = values(partialCookie);
        addStruts(std::move(partial), values(plainCookie), rootW, rootH, struts);
    }
    return struts;
}

// The window manager's own work area of the current desktop: it also leaves out panels that set
// no strut (a toolbar of the window manager's own). It spans every monitor, so it is taken as it
// stands only where there is one monitor.
std::optional<wendrix::Rect> readWorkArea(X11Connection& x, std::size_t monitorCount) {
    if (monitorCount != 1) return std::nullopt;
    const Atoms& a = x.atoms();
    const auto desktop = x.cardinals(x.root(), a._NET_CURRENT_DESKTOP, XCB_ATOM_CARDINAL);
    const std::size_t index = desktop && !desktop->empty() ? (*desktop)[0] : 0;
    const auto areas = x.cardinals(x.root(), a._NET_WORKAREA, XCB_ATOM_CARDINAL);
    if (!areas || areas->size() < 4 * (index + 1) || (*areas)[4 * index + 2] == 0 || (*areas)[4 * index + 3] == 0)
        return std::nullopt;
    return wendrix::Rect(double((*areas)[4 * index]), double((*areas)[4 * index + 1]), double((*areas)[4 * index + 2]),
                         double((*areas)[4 * index + 3]));
}

// A monitor's frame less the bands reserved on it and what lies outside the work area.
wendrix::Rect visibleFrame(const wendrix::Rect& f, const std::vector<Strut>& struts, const std::optional<wendrix::Rect>& workArea) {
    double minX = f.minX(), maxX = f.maxX(), minY = f.minY(), maxY = f.maxY();
    for (const auto& [side, band] : struts) {
        if (!band.intersects(f)) continue;
        switch (side) {
        case Strut::left: minX = std::max(minX, band.maxX()); break;
        case Strut::right: maxX = std::min(maxX, band.minX()); break;
        case Strut::top: minY = std::max(minY, band.maxY()); break;
        case Strut::bottom: maxY = std::min(maxY, band.minY()); break;
        }
    }
    if (workArea && workArea->intersects(f)) {
        minX = std::max(minX, workArea->minX());
        maxX = std::min(maxX, workArea->maxX());
        minY = std::max(minY, workArea->minY());
        maxY = std::min(maxY, workArea->maxY());
    }
    return wendrix::Rect(minX, minY, std::max(0.0, maxX - minX), std::max(0.0, maxY - minY));
}

} // namespace

std::vector<Screen> X11Desktop::readScreens(x11::X11Connection& x) {
    const auto ms = impl_->currentMonitors();
    if (ms.empty()) return {};
    const auto struts = readStruts(x, strutCandidates(*impl_, x));
    std::vector<OutputDescription> outputs;
    for (const auto& m : ms) outputs.push_back(m.output);
    const auto ids = displayIdentifiers(outputs);
    const wendrix::Point o = ms.front().frame.origin();
    const auto workArea = readWorkArea(x, ms.size());
    std::vector<Screen> out;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        Screen s;
        s.frame = ms[i].frame.offsetBy(-o.x, -o.y);
        s.visibleFrame = visibleFrame(ms[i].frame, struts, workArea).offsetBy(-o.x, -o.y);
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
