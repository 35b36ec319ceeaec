#pragma once

#include "wendrix/motion/Animator.h"

#include <QWidget>

#include <optional>

namespace wendrix {

// The kit's progress bar: a capsule track with an accent capsule growing from the leading end,
// never narrower than it is high, so a bar at nothing done shows a dot. It takes the width it is
// offered at a fixed `height`. A new value settles with a spring, or jumps under reduced motion.
// Assistive technologies read a progress bar named `title` with the value out of 1.
class GlassProgress : public QWidget {
public:
    GlassProgress(double value, const QString& title, double height, QWidget* parent = nullptr);
    ~GlassProgress() override;

    double value() const { return value_; }
    void setValue(double value);

    // `value` limited to 0…1; a value that is not a number gives 0.
    static double fraction(double value);
    // The width of the filled part of a bar `width` wide and `height` high.
    static double fillWidth(double fraction, double width, double height);
    // The filled part as it is drawn now (mid-animation too).
    double shownFillWidth() const { return fillWidth(shown_, width(), height()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_;
    double shown_;
    std::optional<Animator::Id> settle_;
};

} // namespace wendrix
