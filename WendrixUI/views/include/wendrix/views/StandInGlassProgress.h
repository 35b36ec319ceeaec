#pragma once

#include <QWidget>

namespace wendrix {

// Stands in for the kit's glass progress bar until it is built: a plain bar of `height`, a
// capsule track with a flat accent part for `value` (limited to 0…1), named `title` for
// assistive technologies. It does not animate.
class StandInGlassProgress : public QWidget {
public:
    StandInGlassProgress(double value, const QString& title, double height, QWidget* parent = nullptr);

    double value() const { return value_; }
    // The part drawn filled: `value` limited to 0…1, none for a value that is not a number.
    static double fraction(double value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double value_;
};

} // namespace wendrix
