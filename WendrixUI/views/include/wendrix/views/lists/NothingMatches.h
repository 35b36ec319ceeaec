#pragma once

#include "wendrix/views/lists/EmptyState.h"

#include <functional>

namespace wendrix {

// What a filtered list shows when nothing matches its search: the empty-state block with a
// magnifying glass, "Nothing matches", a line of advice and a prominent button that runs `clear`
// to empty the search.
class NothingMatches : public EmptyState {
public:
    explicit NothingMatches(std::function<void()> clear, QWidget* parent = nullptr);
};

} // namespace wendrix
