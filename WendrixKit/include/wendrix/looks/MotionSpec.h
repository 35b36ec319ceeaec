#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The family's one list of animation timings and springs. Every animated change of the kit and of
// the application takes its duration, curve or spring from here, and asks here what the motion
// becomes when the user has asked the system to reduce motion. Turning these values into real
// animations is the interface kit's work.
//
// Other names in use for the same values: `standard` is `move`, `emphasized` is `arrive`, `long`
// is `breathe`, `glide` is `soft`, and `press` is `quick`.
namespace wendrix::MotionSpec {

// A timing curve: one of the three standard eases, or a cubic curve from (0,0) to (1,1) given by
// its two control points.
class Curve {
public:
    enum class Kind { bezier, easeOut, easeIn, easeInOut };

    static constexpr Curve bezier(double c1x, double c1y, double c2x, double c2y) {
        return Curve(Kind::bezier, c1x, c1y, c2x, c2y);
    }
    static constexpr Curve easeOut() { return Curve(Kind::easeOut); }
    static constexpr Curve easeIn() { return Curve(Kind::easeIn); }
    static constexpr Curve easeInOut() { return Curve(Kind::easeInOut); }

    constexpr Kind kind() const { return kind_; }
    // The control points; zero for the standard eases.
    constexpr double c1x() const { return c1x_; }
    constexpr double c1y() const { return c1y_; }
    constexpr double c2x() const { return c2x_; }
    constexpr double c2y() const { return c2y_; }

    // Same kind, and for a cubic curve the same four numbers.
    friend constexpr bool operator==(const Curve& a, const Curve& b) {
        if (a.kind_ != b.kind_) return false;
        if (a.kind_ != Kind::bezier) return true;
        return a.c1x_ == b.c1x_ && a.c1y_ == b.c1y_ && a.c2x_ == b.c2x_ && a.c2y_ == b.c2y_;
    }

private:
    constexpr explicit Curve(Kind kind, double c1x = 0, double c1y = 0, double c2x = 0, double c2y = 0)
        : kind_(kind), c1x_(c1x), c1y_(c1y), c2x_(c2x), c2y_(c2y) {}

    Kind kind_;
    double c1x_, c1y_, c2x_, c2y_;
};

// Time-based motion: a duration in seconds along a curve.
struct Timing {
    double duration = 0;
    Curve curve = Curve::easeInOut();

    // The timing to use under reduced motion, or nothing when the motion is dropped: the slow
    // ease-out (0.6 s exactly) disappears; everything else becomes a short ease-in-out of at most
    // 0.15 s.
    std::optional<Timing> reduced() const;

    friend constexpr bool operator==(const Timing&, const Timing&) = default;
};

// A spring: `response` is the period of the undamped oscillation in seconds, `damping` the
// damping ratio (1 is critical).
struct Spring {
    double response = 0;
    double damping = 0;

    // Under reduced motion a spring becomes a 0.15 s ease-in-out, except the settling spring
    // (0.7, 0.8 exactly), which is dropped.
    std::optional<Timing> reduced() const;

    // The same spring as a physical spring of mass 1, for animations that take stiffness and a
    // damping coefficient.
    double stiffness() const;
    double dampingCoefficient() const;

    // "spring(0.35, 0.8)": each number in its shortest form that reads back to the same value.
    std::string text() const;

    friend constexpr bool operator==(const Spring&, const Spring&) = default;
};

inline constexpr Timing quick{0.12, Curve::easeOut()};
inline constexpr Timing appear{0.18, Curve::easeOut()};
inline constexpr Timing move{0.28, Curve::easeInOut()};
inline constexpr Timing arrive{0.32, Curve::bezier(0.16, 1, 0.3, 1)};
inline constexpr Timing disappear{0.2, Curve::easeIn()};
inline constexpr Timing slow{0.6, Curve::easeOut()};
inline constexpr Timing slower{0.7, Curve::easeOut()};
inline constexpr Timing breathe{0.8, Curve::easeInOut()};

inline constexpr Spring spring{0.35, 0.8};
inline constexpr Spring settle{0.7, 0.8};
inline constexpr Spring pop{0.3, 0.72};
inline constexpr Spring travel{0.42, 0.78};
inline constexpr Spring soft{0.36, 0.9};

// The delay in seconds before the list item at `index` starts its entrance: 0.03 s per place,
// counted from 0 and capped at the seventh place (0.18 s). Negative places start at once.
double stagger(std::int64_t index);

} // namespace wendrix::MotionSpec
