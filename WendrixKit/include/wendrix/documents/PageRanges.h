#pragma once

#include "wendrix/documents/PageRange.h"
#include "wendrix/documents/PageRangeError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace wendrix {

// The page-range text a user types to pick pages, such as "1-3, 5, 8-".
struct PageRanges {
    // The ranges in the order they were read, or the first failure.
    using Result = std::variant<std::vector<PageRange>, PageRangeError>;

    // Reads range text against a page count. EN and EM dashes count as "-"; pieces are split at
    // ",", trimmed of tabs and space separators, and empty ones dropped. A piece is a number
    // ("+" and leading zeros allowed), "first-last", or "first-" (open to the last page).
    // Ranges are neither sorted nor merged.
    static Result parse(std::string_view text, std::int64_t pageCount);
    // 1…1, 2…2, …, count…count; nothing when count < 1.
    static std::vector<PageRange> everyPage(std::int64_t count);
    // "7" for 7…7, "3-9" for 3…9.
    static std::string text(const PageRange& range);
};

} // namespace wendrix
