#pragma once

#include "fenro/geometry/Fraction.h"

#include <vector>

namespace fenro {

// A list of fractions a command steps through (the cycle sizes of pressing again, the shelf's
// width steps), edited by its chips.
struct FractionSteps {
    // A chip pressed while lit (`lit`) or not. A lit one leaves (every copy) only while 3 or more
    // are listed, so at least 2 stay; an unlit one joins, and the list comes out in the fractions'
    // own order without repeats.
    static void toggle(std::vector<Fraction>& steps, bool lit, Fraction fraction);
};

} // namespace fenro
