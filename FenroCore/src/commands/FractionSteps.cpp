/*
 * Switches one fraction on or off in a step list, rebuilding the list in allCases order when one
 * is added.
 */
#include "fenro/commands/FractionSteps.h"

#include <algorithm>

namespace fenro {

void FractionSteps::toggle(std::vector<Fraction>& steps, bool lit, Fraction fraction) {
    if (lit) {
        // Removal needs three entries, so a list without repeats keeps at least two.
        if (steps.size() >= 3) std::erase(steps, fraction);
        return;
    }
    std::vector<Fraction> ordered;
    for (const Fraction f : allCases<Fraction>())
        if (f == fraction || std::find(steps.begin(), steps.end(), f) != steps.end()) ordered.push_back(f);
    steps = std::move(ordered);
}

} // namespace fenro
