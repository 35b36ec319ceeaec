#pragma once

#include "fenro/shelf/ShelfDecoded.h"

#include <wendrix/basics/Json.h>

namespace fenro {

// The width of a shelf column: a share of the scroll area (1.0 is all of it) or a fixed number
// of points. A share of 0.5 and 0.5 points are different widths.
struct ShelfWidth {
    enum class Kind { share, points };

    Kind kind = Kind::share;
    double value = 0;

    static ShelfWidth share(double v) { return {Kind::share, v}; }
    static ShelfWidth points(double v) { return {Kind::points, v}; }

    bool isShare() const { return kind == Kind::share; }
    bool isPoints() const { return kind == Kind::points; }

    friend bool operator==(const ShelfWidth&, const ShelfWidth&) = default;

    // {"share":{"_0":0.5}} or {"points":{"_0":640}}.
    wendrix::json::Json toJson() const;
    static ShelfDecoded<ShelfWidth> fromJson(const wendrix::json::Json& j);
};

} // namespace fenro
