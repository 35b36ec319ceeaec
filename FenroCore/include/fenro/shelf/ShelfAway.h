#pragma once

#include "fenro/shelf/ShelfDecoded.h"
#include "fenro/shelf/ShelfWidth.h"

#include <wendrix/basics/Json.h>

namespace fenro {

// Where a window that is off its shelf for a while (minimized, its application hidden) stood,
// so that it can come back to the same place.
struct ShelfAway {
    int index = 0;
    ShelfWidth width;

    friend bool operator==(const ShelfAway&, const ShelfAway&) = default;

    wendrix::json::Json toJson() const;
    static ShelfDecoded<ShelfAway> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
