/*
 * Finds the window whose title bar a double click landed on. The first listed window under the
 * point, leaving out those of ownPid, settles the answer alone, so list order matters. The
 * returned pointer leads into the snapshot and is valid only while that lives.
 */
#include "fenro/triggers/TitleClick.h"

#include "fenro/triggers/TitleBar.h"

#include <algorithm>

namespace fenro {

bool TitleClick::acts(wendrix::Point p, const wendrix::Rect& frame, std::optional<wendrix::Rect> zoomButton,
                      const std::optional<std::string>& appId, const Triggers& triggers, std::optional<double> frameTop) {
    if (!TitleBar::inBar(p, frame, TitleBar::strip(frameTop, zoomButton, frame))) return false;
    if (appId && std::any_of(triggers.titleBarIgnored.begin(), triggers.titleBarIgnored.end(),
                                [&](const IgnoredApp& app) { return app.appId == *appId; }))
        return false;
    return true;
}

const TitleClick::Window* TitleClick::decide(const Snapshot& snapshot, wendrix::Point p, int clicks) {
    if (!snapshot.triggers.titleBarOn || clicks != 2) return nullptr;
    for (const Window& w : snapshot.windows) {
        if (w.pid == snapshot.ownPid || !w.frame.contains(p)) continue;
        // Caps the bar at 60 even for a larger frameTop, which strip does not limit.
        if (!TitleBar::inTop(p, w.frame)) return nullptr;
        return acts(p, w.frame, w.zoomButton, w.appId, snapshot.triggers, w.frameTop) ? &w : nullptr;
    }
    return nullptr;
}

} // namespace fenro
