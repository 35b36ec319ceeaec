/*
 * A width and height pair exchanged with Rect; negative values are accepted unchecked.
 */
#pragma once

namespace wendrix {

struct Size {
    double width = 0;
    double height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

} // namespace wendrix
