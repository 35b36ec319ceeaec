/*
 * Finds what lies under a point. The first method asks the platform for the window there and
 * gathers its frame, kind and zoom button. The second walks the listed windows at the point,
 * settles its own process's entries by window number, and ties the first foreign entry to a
 * movable reference by comparing frames.
 */
#include "fenro/windows/WindowMover.h"

#include "fenro/windows/WindowList.h"
#include "fenro/geometry/WindowMatch.h"

namespace fenro {

std::optional<WindowMover::Hit> WindowMover::hit(const WindowLayer& p, wendrix::Point point) {
    if (!p.windows.windowManagerPresent()) return std::nullopt;
    // The platform takes the point in single precision.
    const wendrix::Point at{static_cast<float>(point.x), static_cast<float>(point.y)};
    const auto window = p.windows.windowAt(at);
    if (!window) return std::nullopt;

    const auto frame = p.windows.frame(*window);
    if (!frame) return std::nullopt;
    // A window whose process cannot be read still makes a hit, with pid 0 in it.
    const platform::Pid pid = p.windows.processOf(*window).value_or(0);

    const auto zoom = p.windows.zoomButton(*window);
    const bool onZoom = zoom && zoom->contains(at);
    const auto kind = p.windows.kind(*window);

    std::optional<std::string> appId;
    if (auto app = p.apps.runningApplication(pid)) appId = app->appId;
    const auto frameTop = p.windows.frameTop(*window);
    return Hit{AppWindow{*window, pid}, *frame, kind, onZoom, zoom, appId, frameTop};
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
            // An own entry whose number is not among the own windows is passed over too, and the
            // walk goes on below it.
            continue;
        }

        // The first window of another application ends the walk.
        if (!p.windows.windowManagerPresent()) return std::nullopt;
        // The platform may name a window of another process than the listed entry; the hit counts
        // only when the pids agree and the frames match.
        if (auto h = hit(p, point); h && h->window.pid == entry.pid) {
            if (auto m = WindowMatch::under(h->frame, {}, entry.frame); m && m->tag == WindowMatch::Under::Case::hit)
                return Under{Under::Other{AppWindow{h->window.ref, entry.pid}, entry.number}};
        }
        const auto windows = WindowList::appWindows(p, entry.pid);
        std::vector<wendrix::Rect> frames;
        // Filled in the order of `windows`, so the index matched in one list picks the right
        // reference from the other.
        for (const auto& w : windows) frames.push_back(w.second);
        if (auto m = WindowMatch::under(std::nullopt, frames, entry.frame); m && m->tag == WindowMatch::Under::Case::window)
            return Under{Under::Other{AppWindow{windows[m->index].first, entry.pid}, entry.number}};
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace fenro
