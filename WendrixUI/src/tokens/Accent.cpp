/*
 * Turns an accent pair into colors of full opacity, dark variant first, with pearl as the default.
 */
#include "wendrix/tokens/Accent.h"

namespace wendrix {

Accent::Accent() : Accent(AccentPair::pearl()) {}

Accent::Accent(const AccentPair& pair)
    : top{{pair.dark.top, 1}, {pair.light.top, 1}},
      bottom{{pair.dark.bottom, 1}, {pair.light.bottom, 1}},
      ink{{pair.dark.ink, 1}, {pair.light.ink, 1}},
      name(pair.name) {}

} // namespace wendrix
