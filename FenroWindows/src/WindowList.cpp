/*
 * Joins two views of the open windows: the server's on-screen list, which knows bounds and owners,
 * and each application's own windows, which carry the references needed to act on them. eachEntry
 * filters the first and readStandard the second. windows pairs them by process and frame through
 * WindowMatch, while the point lookups use the server's list alone.
 */
#include "fenro/windows/WindowList.h"

#include "fenro/geometry/WindowMatch.h"

#include <limits>
#include <map>

namespace fenro {

using platform::WindowKind;
using platform::WindowRef;
using platform::Pid;
using platform::WindowInfo;

namespace {

bool isPid(std::int64_t v) {
    // A value outside this range would change in the cast to Pid and could name a different
    // process.
    return v >= std::numeric_limits<Pid>::min() && v <= std::numeric_limits<Pid>::max();
}

// The server's ordinary, visible windows; `include` is asked about each owner as soon as it is known.
template <class Keep>
void eachEntry(const WindowLayer& p, const std::function<bool(Pid)>& include, Keep keep) {
    const auto list = p.server.onScreenWindows();
    if (!list) return;
    for (const WindowInfo& info : *list) {
        if (info.layer != std::int64_t{0}) continue;
        if (!info.ownerPid || !isPid(*info.ownerPid)) continue;
        const Pid pid = static_cast<Pid>(*info.ownerPid);
        if (include && !include(pid)) continue;
        if (!info.bounds) continue;
        // A missing alpha counts as visible; 0, negative values and NaN are skipped.
        if (info.alpha && !(*info.alpha > 0)) continue;
        keep(info, pid);
    }
}

struct Kept {
    std::vector<std::pair<WindowRef, wendrix::Rect>> windows;
    int fullScreen = 0;
};

// The application's normal windows that can be moved, counting those in full screen.
Kept readStandard(const WindowLayer& p, Pid pid) {
    Kept out;
    for (WindowRef w : p.windows.windowsOf(pid)) {
        if (p.windows.kind(w) != WindowKind::normal) continue;
        // An unreadable state counts as not minimized, and likewise below as not in full screen.
        if (p.windows.minimized(w).value_or(false)) continue;
        // Comes before the canMove test, so a full-screen window is counted even if it cannot be
        // moved.
        if (p.windows.fullScreen(w).value_or(false)) {
            ++out.fullScreen;
            continue;
        }
        if (!p.windows.canMove(w)) continue;
        if (auto f = p.windows.frame(w)) out.windows.emplace_back(w, *f);
    }
    return out;
}

} // namespace

std::vector<WindowList::Entry> WindowList::entriesAt(const WindowLayer& p, wendrix::Point point) {
    std::vector<Entry> out;
    eachEntry(p, nullptr, [&](const WindowInfo& info, Pid pid) {
        if (!info.number) return;
        if (info.bounds->contains(point)) out.push_back(Entry{*info.bounds, *info.number, pid});
    });
    return out;
}

std::optional<WindowList::Top> WindowList::topAt(const WindowLayer& p, Pid skip, wendrix::Point point) {
    // The first entry in the server's order wins: with skip 40 and hits owned by 40, 52 and 61,
    // the result is the window of 52.
    for (const auto& e : entriesAt(p, point))
        if (e.pid != skip) return Top{e.frame, e.number};
    return std::nullopt;
}

std::optional<wendrix::Rect> WindowList::frameAt(const WindowLayer& p, Pid skip, wendrix::Point point) {
    if (auto top = topAt(p, skip, point)) return top->frame;
    return std::nullopt;
}

std::vector<ListedWindow> WindowList::windows(const WindowLayer& p, const std::function<bool(Pid)>& include) {
    if (!p.windows.windowManagerPresent()) return {};
    std::vector<WindowMatch::Entry> entries;
    eachEntry(p, include, [&](const WindowInfo& info, Pid pid) { entries.push_back({pid, *info.bounds}); });

    std::map<int, std::vector<std::pair<WindowRef, wendrix::Rect>>> byPid;
    std::map<int, std::vector<wendrix::Rect>> frames;
    for (const auto& e : entries) {
        // An application is asked for its windows once, however many entries it has in the
        // server's list.
        if (byPid.contains(e.pid)) continue;
        auto& mine = byPid[e.pid] = appWindows(p, e.pid);
        auto& f = frames[e.pid];
        // Keeps the order of byPid, so index i means the same window in both lists; the lookup
        // after matching depends on this.
        for (const auto& [el, frame] : mine) f.push_back(frame);
    }

    std::map<Pid, std::optional<std::string>> bundles;
    auto bundleOf = [&](Pid pid) -> const std::optional<std::string>& {
        auto it = bundles.find(pid);
        // A process that is not running is stored too, as nullopt, so it is not looked up again.
        if (it == bundles.end()) {
            auto app = p.apps.runningApplication(pid);
            it = bundles.emplace(pid, app ? app->appId : std::nullopt).first;
        }
        return it->second;
    };

    std::vector<ListedWindow> out;
    for (const auto& pair : WindowMatch::match(entries, frames)) {
        const Pid pid = entries[pair.entry].pid;
        // The frame reported is the one the application gave, not the server's bounds.
        const auto& [window, frame] = byPid.at(pid)[pair.window];
        out.push_back(ListedWindow{AppWindow{window, pid}, frame, bundleOf(pid)});
    }
    return out;
}

std::vector<std::pair<WindowRef, wendrix::Rect>> WindowList::appWindows(const WindowLayer& p, Pid pid) {
    return readStandard(p, pid).windows;
}

// Full-screen windows appear only in the count: three normal, movable windows with frames, one of
// them in full screen, give two in windows and fullScreen 1.
WindowList::Standard WindowList::standardWindows(const WindowLayer& p, Pid pid) {
    auto kept = readStandard(p, pid);
    Standard out;
    out.fullScreen = kept.fullScreen;
    for (const auto& [window, frame] : kept.windows) out.windows.emplace_back(AppWindow{window, pid}, frame);
    return out;
}

} // namespace fenro
