#pragma once

namespace wendrix {

// A damped spring pulling a mass from 0 towards 1, starting at rest.
struct SpringMotion {
    double mass = 1;
    double stiffness = 0;
    double damping = 0;

    // How far along it is after `t` seconds; under-damped springs pass 1 and swing back.
    double valueAt(double t) const;
    // When the swing's envelope has fallen to a thousandth of the travel.
    double settlingDuration() const;

    friend constexpr bool operator==(const SpringMotion&, const SpringMotion&) = default;
};

} // namespace wendrix
