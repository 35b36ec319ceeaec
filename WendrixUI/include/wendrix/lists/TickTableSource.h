#pragma once

#include "wendrix/lists/ListKey.h"
#include "wendrix/lists/TickTableCell.h"

namespace wendrix {

// What a tick table's surface asks of its coordinator: the rows' count, cells and heights (asked
// only of a table made without a fixed row height), whether a click may choose a row, and what
// selection changes, double-clicks and keys do.
template <class View>
class TickTableSource {
public:
    virtual ~TickTableSource() = default;

    virtual long rowCount() const = 0;
    virtual TickTableCell<View>* cellForRow(long row) = 0;
    virtual double heightOfRow(long row) const = 0;
    virtual bool maySelect(long row) const = 0;
    virtual void selectionChanged() = 0;
    virtual void doubleClicked() = 0;
    // Whether the source acts on `key` (the surface's own handling takes the rest).
    virtual bool takesKey(const ListKey& key) const = 0;
    // Acts on `key`; false when the surface's own handling should take it.
    virtual bool keyDown(const ListKey& key) = 0;
};

} // namespace wendrix
