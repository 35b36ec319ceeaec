#pragma once

#include "fenro/shelf/ShelfColumn.h"
#include "fenro/shelf/ShelfWindow.h"
#include "fenro/shelf/ShelfPlan.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fenro {

// Turning a live shelf into a plan and a plan back into shelf columns. Plans name applications,
// so windows are matched to planned places by application id.
struct ShelfPlans {
    // A window to place: its shelf key and its application's application id, if any.
    using Offered = std::pair<int, std::optional<std::string>>;

    struct Arranged {
        std::vector<ShelfColumn> columns;
        // Names of planned applications that found no window, each once, in the order met.
        std::vector<std::string> missing;
        friend bool operator==(const Arranged&, const Arranged&) = default;
    };

    // The plan of a live shelf. `areaWidth` is the width of its scrolling area, used to turn
    // widths in points into shares. No display, `hideOthers` off, at most 16 columns.
    static ShelfPlan fromShelf(const std::vector<ShelfColumn>& columns, const std::map<int, ShelfWindow>& windows,
                               double areaWidth, double gap);

    // Distributes the windows over the planned columns. Every window ends in exactly one column:
    // the planned ones that took windows, then one column per window left over. At most one
    // column per side stays pinned: further columns planned for a side that is taken keep their
    // place among the unpinned ones.
    static Arranged arrange(const std::vector<ShelfPlan::Column>& planned, const std::vector<Offered>& windows);
    static Arranged apply(const ShelfPlan& plan, const std::vector<Offered>& windows) {
        return arrange(plan.columns, windows);
    }
};

} // namespace fenro
