#pragma once

#include "fenro/shelf/ShelfSettings.h"

#include <wendrix/geometry/Rect.h>

#include <map>
#include <string>

namespace fenro {

// What the reducer knows of the world for one call, built afresh by the runtime each time.
struct ShelfContext {
    // The rectangle the shelf may use on each display.
    std::map<std::string, wendrix::Rect> areas;
    // Points between columns, between rows and around the area.
    double gap = 0;
    ShelfSettings settings;
    // Points one wider, narrower, taller or shorter step changes.
    double step = 0;

    // The display's area; a display missing from the map has the zero rectangle.
    wendrix::Rect area(const std::string& display) const {
        auto it = areas.find(display);
        return it == areas.end() ? wendrix::Rect{} : it->second;
    }

    friend bool operator==(const ShelfContext&, const ShelfContext&) = default;
};

} // namespace fenro
