#pragma once

#include "wendrix/lists/ListLayout.h"

#include <functional>

namespace wendrix {

// What a list with the kit's keys does beyond moving its selection: which rows Select All and
// Space may tick or select, the actions of Return, Delete and Space (an empty function is no
// action, and the key passes on), and how the rows are laid out.
template <class ID>
struct SelectableListSettings {
    // Empty: every row.
    std::function<bool(const ID&)> tickable;
    std::function<void()> onReturn;
    std::function<void()> onDelete;
    // Run by Space, except in a tick list with a current row, where Space ticks.
    std::function<void()> onSpace;
    ListLayout layout = ListLayout::column();

    bool mayTick(const ID& id) const { return !tickable || tickable(id); }
};

} // namespace wendrix
