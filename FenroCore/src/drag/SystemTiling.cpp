/*
 * Tells whether the system handles a zone: the bottom never, the top by topDrag, the rest by
 * edgeDrag.
 */
#include "fenro/drag/SystemTiling.h"

namespace fenro {

bool SystemTiling::takes(Zone zone) const {
    switch (zone) {
    case Zone::top: return topDrag;
    case Zone::bottom: return false;
    default: return edgeDrag;
    }
}

} // namespace fenro
