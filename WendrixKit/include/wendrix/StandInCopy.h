#pragma once

#include <cstdint>
#include <string>

namespace wendrix {

// STAND-IN for the kit's text table, which is not built yet: answers the English default with the
// values inserted. The table replaces this type; callers keep the same member names.
struct StandInCopy {
    // "onboarding.stepOf": "Step {step} of {count}".
    static std::string stepOf(std::int64_t step, std::int64_t count) {
        return "Step " + std::to_string(step) + " of " + std::to_string(count);
    }
};

} // namespace wendrix
