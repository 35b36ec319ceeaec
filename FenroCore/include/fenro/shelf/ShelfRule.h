#pragma once

#include "fenro/geometry/Fraction.h"

#include <wendrix/basics/Json.h>
#include <wendrix/basics/RawValue.h>

#include <optional>
#include <string>
#include <string_view>

namespace fenro {

// A per-application rule for the shelf.
struct ShelfRule {
    // Where an application's new windows go.
    WENDRIX_RAW_MEMBER_ENUM(OpensAt, start, end);

    std::string appId;
    // The application's name, for showing the rule.
    std::string name;
    // The application's windows float instead of joining the shelf.
    bool floats = false;
    // Width of a new column for the application's windows; none: the start width.
    std::optional<Fraction> width;
    // none: as the new-window setting says.
    std::optional<OpensAt> opensAt;

    friend bool operator==(const ShelfRule&, const ShelfRule&) = default;

    // Five members; `width` and `opensAt` left out when none.
    wendrix::json::Json toJson() const;
    // Needs "bundleId", "name" and "floats"; a missing or unreadable "width" or "opensAt" is none.
    static std::optional<ShelfRule> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
