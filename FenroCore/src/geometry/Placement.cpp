/*
 * Prints a placement by the name of its kind; the three grid kinds add their payload. A value
 * outside the enumerators leaves the stream as it was.
 */
#include "fenro/geometry/Placement.h"

#include <ostream>

namespace fenro {

std::ostream& operator<<(std::ostream& os, const Placement& p) {
    switch (p.kind) {
    case Placement::Kind::cell: return os << "cell " << p.payload;
    case Placement::Kind::across: return os << "across " << p.payload;
    case Placement::Kind::down: return os << "down " << p.payload;
    case Placement::Kind::full: return os << "full";
    case Placement::Kind::almostFull: return os << "almostFull";
    case Placement::Kind::large: return os << "large";
    case Placement::Kind::size: return os << "size";
    }
    return os;
}

} // namespace fenro
