#pragma once

#include <cstdint>

namespace fenro {

// Where the focus is on the shelf shown: the focused column's number, from 1, and how many
// columns the shelf holds. The tray icon draws the number; its tooltip says both in words.
struct ShelfCount {
    std::int64_t focused = 0;
    std::int64_t columns = 0;

    friend bool operator==(const ShelfCount&, const ShelfCount&) = default;
};

} // namespace fenro
