#pragma once

#include "wendrix/geometry/Rect.h"

#include <charconv>
#include <string>

namespace fenro {

// A rectangle as the log writes it: origin and size, each pair in braces, "{{0, 25}, {720, 875}}".
inline std::string rectText(const wendrix::Rect& r) {
    auto number = [](double v) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v == 0 ? 0.0 : v).ptr;
        return std::string(buffer, end);
    };
    return "{{" + number(r.x) + ", " + number(r.y) + "}, {" + number(r.width) + ", " + number(r.height) + "}}";
}

} // namespace fenro
