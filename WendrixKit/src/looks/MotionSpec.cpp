/*
 * Derives animation values: shorter timings for reduced motion, physical constants for springs,
 * and capped delays for staggered items.
 */
#include "wendrix/looks/MotionSpec.h"

#include <algorithm>
#include <charconv>
#include <numbers>

namespace wendrix::MotionSpec {

namespace {

constexpr double reducedDuration = 0.15;
constexpr double staggerStep = 0.03;
constexpr std::int64_t staggerLastPlace = 6;

std::string shortest(double v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

} // namespace

std::optional<Timing> Timing::reduced() const {
    // The slow timing has no reduced form, so callers must handle an empty result; others are cut
    // to at most 0.15.
    if (*this == slow) return std::nullopt;
    return Timing{std::min(duration, reducedDuration), Curve::easeInOut()};
}

std::optional<Timing> Spring::reduced() const {
    if (*this == settle) return std::nullopt;
    return Timing{reducedDuration, Curve::easeInOut()};
}

double Spring::stiffness() const {
    // This is the angular frequency for unit mass, so response must not be zero; 0.5 gives a
    // stiffness of about 158.
    const double w = 2 * std::numbers::pi / response;
    return w * w;
}

double Spring::dampingCoefficient() const {
    // A damping of 1 gives twice the root of the stiffness, which is critical damping.
    return 4 * std::numbers::pi * damping / response;
}

std::string Spring::text() const {
    return "spring(" + shortest(response) + ", " + shortest(damping) + ")";
}

double stagger(std::int64_t index) {
    // Index 3 gives 0.09, and 6 or more stays at 0.18.
    return static_cast<double>(std::clamp<std::int64_t>(index, 0, staggerLastPlace)) * staggerStep;
}

} // namespace wendrix::MotionSpec
