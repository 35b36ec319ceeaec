#pragma once

#include "wendrix/lists/TickTableRow.h"

#include <vector>

namespace wendrix {

// The rows of a tick table's description, in display order, held by reference so that copying a
// description does not copy its rows.
template <class ID>
struct TickTableRowsBox {
    std::vector<TickTableRow<ID>> rows;
};

} // namespace wendrix
