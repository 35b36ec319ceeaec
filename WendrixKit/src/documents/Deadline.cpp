/*
 * Turns seconds into a steady-clock duration, taking NaN and negative input as zero.
 */
#include "wendrix/documents/Deadline.h"

#include <cmath>

namespace wendrix {

std::optional<std::chrono::steady_clock::duration> Deadline::limit(double seconds) {
    constexpr double century = 100.0 * 365.25 * 24 * 60 * 60;
    if (std::isnan(seconds) || seconds < 0) seconds = 0;
    // Checked before the cast, since a double too large for the integer ticks has no defined
    // conversion; infinity ends here too.
    if (seconds > century) return std::nullopt;
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace wendrix
