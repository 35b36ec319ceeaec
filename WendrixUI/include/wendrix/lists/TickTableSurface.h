#pragma once

#include "wendrix/lists/TickTableCell.h"
#include "wendrix/lists/TickTableRowView.h"

#include <string>
#include <vector>

namespace wendrix {

// The table a tick table's coordinator drives: one column of rows that it reloads, recounts,
// selects (one row at most, -1 for none), scrolls and recycles cells for. Selecting or deselecting
// a row that changes the selection tells the table's source at once.
template <class View>
class TickTableSurface {
public:
    virtual ~TickTableSurface() = default;

    // Forgets every row and asks the source again for the count, the heights and the cells.
    virtual void reloadData() = 0;
    // Asks the source for the count again, keeping the rows on screen.
    virtual void noteNumberOfRowsChanged() = 0;
    virtual long numberOfRows() const = 0;
    virtual long selectedRow() const = 0;
    virtual void selectRow(long row) = 0;
    virtual void deselectAll() = 0;
    virtual void scrollRowToVisible(long row) = 0;
    // The row of the latest click or double-click, -1 when it hit no row.
    virtual long clickedRow() const = 0;
    // The rows on screen now.
    virtual std::vector<TickTableRowView<View>> rowViews() = 0;
    // A cell for a row of `kind`: a recycled one of that kind, else a new one.
    virtual TickTableCell<View>* cellFor(const std::string& kind) = 0;
};

} // namespace wendrix
