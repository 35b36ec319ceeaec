/*
 * Prints a cell as its six numbers, grid size first, then position and span.
 */
#include "fenro/geometry/Cell.h"

#include <ostream>

namespace fenro {

std::ostream& operator<<(std::ostream& os, const Cell& c) {
    return os << "Cell(" << c.columns << ", " << c.rows << ", " << c.column << ", " << c.row << ", " << c.columnSpan
              << ", " << c.rowSpan << ")";
}

} // namespace fenro
