#pragma once

#include <cstdint>

namespace wendrix {

// A closed range of 1-based page numbers, first and last included (first <= last).
struct PageRange {
    std::int64_t first = 1;
    std::int64_t last = 1;

    friend bool operator==(const PageRange&, const PageRange&) = default;
};

} // namespace wendrix
