/*
 * Keeps one chosen app with its side and width, cuts an area into a strip for it and the rest, and
 * carries the choice to and from JSON.
 */
#include "fenro/layouts/SideApp.h"

#include "wendrix/geometry/Rounding.h"

#include <algorithm>
#include <limits>

namespace fenro {

SideApp SideApp::choose(const std::optional<SideApp>& current, const std::string& appId, const std::string& name,
                        bool right) {
    // The same app on the same side switches the choice on or off. Another app or side starts a
    // new choice that is on and takes over the earlier width and its unit.
    if (current && current->appId == appId && current->right == right) {
        SideApp same = *current;
        same.on = !same.on;
        return same;
    }
    SideApp chosen;
    chosen.appId = appId;
    chosen.name = name;
    chosen.right = right;
    chosen.on = true;
    if (current) {
        chosen.width = current->width;
        chosen.percent = current->percent;
    }
    return chosen;
}

SideApp::Split SideApp::split(const wendrix::Rect& area) const {
    double w = percent ? wendrix::roundHalfAway(area.width * static_cast<double>(width) / 100.0)
                       : static_cast<double>(width);
    // At least keepWidth is left to the rest. In a narrower area this turns negative, and the next
    // line makes the strip empty.
    w = std::min(w, area.width - keepWidth);
    if (!(w > 0)) w = 0;
    Split s;
    s.strip = {right ? area.maxX() - w : area.minX(), area.minY(), w, area.height};
    s.rest = {right ? area.minX() : area.minX() + w, area.minY(), area.width - w, area.height};
    return s;
}

wendrix::json::Json SideApp::toJson() const {
    return {{"bundleId", appId}, {"name", name}, {"right", right},
            {"width", width},       {"percent", percent}, {"on", on}};
}

std::optional<SideApp> SideApp::fromJson(const wendrix::json::Json& j) {
    auto bundle = wendrix::json::string(j, "bundleId");
    auto name = wendrix::json::string(j, "name");
    if (!bundle || !name) return std::nullopt;
    SideApp s;
    s.appId = std::move(*bundle);
    s.name = std::move(*name);
    wendrix::json::LenientReader r(j);
    r.read("right", s.right);
    r.read("percent", s.percent);
    r.read("on", s.on);
    std::int64_t width = 400;
    r.read("width", width);
    // percent must be read before this point, because it decides which range limits the width.
    s.width = s.percent ? std::clamp(width, minPercent, maxPercent) : std::clamp(width, minPoints, maxPoints);
    return s;
}

} // namespace fenro
