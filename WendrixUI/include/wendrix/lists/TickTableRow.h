#pragma once

#include <string>

namespace wendrix {

// One row of a tick table: its id, its kind (rows of one kind share recycled cells) and its
// height in points, which counts only in a table made without a fixed row height.
template <class ID>
struct TickTableRow {
    ID id;
    std::string kind;
    double height = 0;

    friend bool operator==(const TickTableRow&, const TickTableRow&) = default;
};

} // namespace wendrix
