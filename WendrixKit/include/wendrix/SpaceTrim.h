#pragma once

#include <string_view>

namespace wendrix {

// Trimming of UTF-8 text by Unicode class, without copying.
struct SpaceTrim {
    // The text without tabs and space separators (general category Zs) at either end. Line
    // feeds, carriage returns and bytes that are not UTF-8 stay.
    static std::string_view spaces(std::string_view text);
};

} // namespace wendrix
