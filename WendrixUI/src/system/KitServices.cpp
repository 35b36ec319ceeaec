/*
 * Holds the one set of platform services the kit uses, replaced as a whole by `install`.
 */
#include "wendrix/system/KitServices.h"

#include <cmath>

namespace wendrix {

namespace {
KitServices& installed() {
    static KitServices services;
    return services;
}
} // namespace

void KitServices::install(KitServices services) { installed() = std::move(services); }

// The reference stays valid after another `install`, but then shows the new services.
const KitServices& KitServices::current() { return installed(); }

double KitServices::framesPerSecond() const {
    constexpr double fallback = 60;
    if (!frameRate) return fallback;
    const double rate = frameRate();
    // Rejects NaN, infinity and rates below 1, since the animator divides by the result.
    return std::isfinite(rate) && rate >= 1 ? rate : fallback;
}

} // namespace wendrix
