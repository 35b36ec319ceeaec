#pragma once

#include <string>

namespace wendrix {

// One line of text taken from a page, in reading order. Coordinates are page units with the
// vertical axis growing upwards: `top` is greater than `bottom`, and a line further down the page
// has smaller values.
struct TextLine {
    std::string text;  // as extracted
    double top = 0;
    double bottom = 0;
    double left = 0;
    double size = 0;   // font size

    friend bool operator==(const TextLine&, const TextLine&) = default;
};

} // namespace wendrix
