#include "fenro/drag/SystemTiling.h"

namespace fenro {

SystemTiling SystemTiling::fromPreferences(std::optional<bool> edge, std::optional<bool> top,
                                           std::optional<bool> option) {
    return SystemTiling{
        edge.value_or(true), top.value_or(true), option.value_or(true),
        edge.has_value(),    top.has_value(),    option.has_value(),
    };
}

bool SystemTiling::takes(Zone zone) const {
    switch (zone) {
    case Zone::top: return topDrag;
    case Zone::bottom: return false;
    default: return edgeDrag;
    }
}

} // namespace fenro
