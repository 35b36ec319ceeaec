/*
 * Prints an outcome as the word restore or as its rectangle.
 */
#include "fenro/geometry/Outcome.h"

#include <ostream>

namespace fenro {

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
    if (o.isRestore()) return os << "restore";
    return os << o.rect;
}

} // namespace fenro
