#pragma once

#include <cstdint>

namespace wendrix {

// A recycled cell of a tick table: made once per kind, then given new content each time it shows
// a row or the rows are refilled. `revision` is the description's revision the content was built
// for.
template <class View>
class TickTableCell {
public:
    virtual ~TickTableCell() = default;
    virtual void fill(View content, std::int64_t revision) = 0;
};

} // namespace wendrix
