#pragma once

#include "fenro/shelf/ShelfDecoded.h"

#include <wendrix/basics/Json.h>
#include <wendrix/geometry/Rect.h>
#include <wendrix/geometry/Size.h>

#include <optional>
#include <string>

namespace fenro {

// What the shelf knows of one window it holds, as the shelf port reported it.
struct ShelfWindow {
    int key = 0;
    // Global top-left-origin space, in points.
    wendrix::Rect frame;
    // Bundle identifier of the owning application, when it has one.
    std::optional<std::string> app;
    // The owning application's display name; empty when it has none.
    std::string name;
    // The smallest size the window accepts, where known.
    std::optional<wendrix::Size> minSize;
    bool resizable = true;
    bool standard = true;

    friend bool operator==(const ShelfWindow&, const ShelfWindow&) = default;

    wendrix::json::Json toJson() const;
    static ShelfDecoded<ShelfWindow> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
