#pragma once

#include "wendrix/lists/TickTableCell.h"

namespace wendrix {

// A row the table has on screen: its index and its cell (none when the row shows something other
// than a tick table cell).
template <class View>
struct TickTableRowView {
    long row = -1;
    TickTableCell<View>* cell = nullptr;
};

} // namespace wendrix
