#pragma once

#include "wendrix/basics/Json.h"
#include "wendrix/geometry/Rect.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fenro {

// An application pinned to a strip at the left or right edge of the main display; every other
// layout there uses only the room beside the strip.
struct SideApp {
    std::string appId;
    std::string name;
    // Strip at the right edge (true) or the left edge (false).
    bool right = false;
    // Points, or percent of the area's width when `percent` is set.
    std::int64_t width = 400;
    bool percent = false;
    // While off, the application is remembered but takes no room.
    bool on = true;

    static constexpr std::int64_t minPoints = 200, maxPoints = 1200;
    static constexpr std::int64_t minPercent = 15, maxPercent = 50;
    // The strip always leaves at least this much of the area's width.
    static constexpr double keepWidth = 400;

    friend bool operator==(const SideApp&, const SideApp&) = default;

    // The setting after a side-application command. The same application on the same side
    // toggles `on`; anything else picks the application and side, keeping the strip's width.
    static SideApp choose(const std::optional<SideApp>& current, const std::string& appId, const std::string& name,
                          bool right);

    struct Split {
        wendrix::Rect strip;
        wendrix::Rect rest;
    };
    // The strip at the chosen edge of `area` and the rest beside it. The strip narrows, down to
    // nothing, so that the rest stays at least `keepWidth` wide.
    Split split(const wendrix::Rect& area) const;

    wendrix::json::Json toJson() const;
    // Nothing without texts under "bundleId" and "name"; other fields are read leniently.
    static std::optional<SideApp> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
