#include "fenro/windows/WindowMover.h"

#include "fenro/windows/WindowRead.h"
#include "fenro/windows/WindowList.h"
#include "fenro/geometry/WindowMatch.h"

namespace fenro {

using platform::Attribute;
using platform::Element;

std::optional<WindowMover::Hit> WindowMover::hit(const WindowLayer& p, wendrix::Point point) {
    if (!p.ax.windowManagerPresent()) return std::nullopt;
    // The platform takes the point in single precision.
    const wendrix::Point at{static_cast<float>(point.x), static_cast<float>(point.y)};
    const auto element = p.ax.elementAtPosition(at);
    if (!element) return std::nullopt;

    const auto role = WindowRead::string(p.ax, *element, Attribute::role);
    std::optional<Element> window = role == "AXWindow" ? std::optional<Element>(*element)
                                                        : WindowRead::element(p.ax, *element, Attribute::window);
    if (!window) return std::nullopt;

    const auto frame = WindowRead::frame(p.ax, *window);
    if (!frame) return std::nullopt;
    const platform::Pid pid = p.ax.processOf(*window).value_or(0);

    std::optional<wendrix::Rect> zoom;
    if (auto button = WindowRead::element(p.ax, *window, Attribute::zoomButton)) zoom = WindowRead::frame(p.ax, *button);
    const auto subrole = WindowRead::string(p.ax, *element, Attribute::subrole);

    std::optional<std::string> appId;
    if (auto app = p.apps.runningApplication(pid)) appId = app->appId;
    std::optional<double> frameTop;
    if (const auto top = p.ax.copyAttribute(*window, Attribute::frameTop))
        if (const double* d = std::get_if<double>(&*top)) frameTop = *d;
    return Hit{AppWindow{*window, pid}, *frame, role, subrole, zoom, appId, frameTop};
}

std::optional<WindowMover::Under> WindowMover::under(const WindowLayer& p, wendrix::Point point) {
    const platform::Pid self = p.apps.ownPid();
    for (const auto& entry : WindowList::entriesAt(p, point)) {
        if (entry.pid == self) {
            // Own overlays that let clicks through, and hidden own windows, never count.
            for (const auto& own : p.own.ownWindows()) {
                if (own.number != entry.number) continue;
                if (!own.ignoresMouse && own.visible) return Under{Under::Own{own}};
                break;
            }
            continue;
        }

        // The first window of another application ends the walk.
        if (!p.ax.windowManagerPresent()) return std::nullopt;
        if (auto h = hit(p, point); h && h->window.pid == entry.pid) {
            if (auto m = WindowMatch::under(h->frame, {}, entry.frame); m && m->tag == WindowMatch::Under::Case::hit)
                return Under{Under::Other{AppWindow{h->window.element, entry.pid}, entry.number}};
        }
        const auto windows = WindowList::appWindows(p, entry.pid);
        std::vector<wendrix::Rect> frames;
        for (const auto& w : windows) frames.push_back(w.second);
        if (auto m = WindowMatch::under(std::nullopt, frames, entry.frame); m && m->tag == WindowMatch::Under::Case::window)
            return Under{Under::Other{AppWindow{windows[m->index].first, entry.pid}, entry.number}};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace fenro
