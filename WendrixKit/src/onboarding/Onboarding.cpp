/*
 * Tracks the position in a sequence of at least one step.
 */
#include "wendrix/onboarding/Onboarding.h"

#include "wendrix/texts/Copy.h"

#include <algorithm>

namespace wendrix {

Onboarding::Onboarding(std::int64_t steps) : steps_(std::max<std::int64_t>(steps, 1)) {}

Onboarding::Outcome Onboarding::advance() {
    if (step_ + 1 < steps_) {
        ++step_;
        return Outcome::moved;
    }
    // The position stays on the last step, so further calls return finished again.
    return Outcome::finished;
}

void Onboarding::back() {
    step_ = std::max<std::int64_t>(step_ - 1, 0);
}

std::string Onboarding::pageLine() const {
    // Positions count from 0, the shown line from 1.
    return Copy::stepOf(step_ + 1, steps_);
}

} // namespace wendrix
