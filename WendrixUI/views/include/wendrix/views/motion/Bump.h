#pragma once

#include "wendrix/views/motion/MotionAttachment.h"

#include <QVariant>

#include <cstdint>
#include <optional>

namespace wendrix {

// A short scale pulse about a widget's centre each time a value of the caller's changes: out to
// `scale` in 0.1 s, back to 1 by 0.35 s, each step along the pop spring's curve. Setting the value
// it already has starts nothing; under reduced motion no pulse runs.
class Bump : public MotionAttachment {
public:
    static Bump* attach(QWidget* widget, const QVariant& trigger, double scale);

    QVariant trigger() const { return trigger_; }
    void setTrigger(const QVariant& trigger);

    bool pulsing() const { return run_.has_value(); }

    static constexpr double peakTime = 0.1;
    static constexpr double endTime = 0.35;
    // The scale `t` seconds after the value changed.
    static double value(double t, double scale);

    ~Bump() override;

private:
    Bump(QWidget* widget, const QVariant& trigger, double scale);
    void showScale(double scale);

    QVariant trigger_;
    double scale_;
    std::optional<std::uint64_t> run_;
};

} // namespace wendrix
