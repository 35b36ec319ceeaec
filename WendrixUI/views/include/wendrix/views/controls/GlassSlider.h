#pragma once

#include "wendrix/system/Binding.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace wendrix {

// The kit's thin slider: a capsule groove, the accent-filled part up to the knob's centre and a
// white 16-point knob that glows in the accent, more while the slider has keyboard focus; with
// `showsValue`, the value text follows at the trailing edge. A click or drag anywhere on the
// track, the Left and Right keys and the accessible increase and decrease actions write values
// that are whole multiples of `step` (counted from zero) limited to the range. Its accessible
// name is `title` and its value `valueText`, shown or not.
//
// With an upper bound not above the lower one, a step not above zero, a track of 16 points or
// less, or a value that is not finite, the knob stays at the leading edge and nothing is written.
class GlassSlider : public QWidget {
    Q_OBJECT

public:
    GlassSlider(const QString& title, Binding<double> value, double lower, double upper, double step,
                std::function<QString(double)> valueText, bool showsValue, QWidget* parent = nullptr);

    static constexpr double knobSize = 16;
    static constexpr double trackHeight = 20;

    // The value written for a pointer at `x` on a track `width` wide; none when nothing may be
    // written.
    static std::optional<double> valueAt(double x, double width, double lower, double upper, double step);
    // `raw` as a whole multiple of `step` (halves away from zero), limited to the range.
    static double snapped(double raw, double lower, double upper, double step);
    // The knob's leading edge on a track `width` wide.
    static double knobOffset(double value, double width, double lower, double upper, double step);

    // The track part: the whole width less the value text, if shown.
    QRectF trackRect() const;
    QString valueText() const { return valueText_(value_()); }

    QSize sizeHint() const override;

public Q_SLOTS:
    // One step up or down, as the accessible adjustments do.
    void accessibleIncrement() { stepBy(1); }
    void accessibleDecrement() { stepBy(-1); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool usable() const;
    double valueWidth() const;
    void write(double value);
    void stepBy(int direction);
    void pointAt(double x);

    Binding<double> value_;
    double lower_;
    double upper_;
    double step_;
    std::function<QString(double)> valueText_;
    bool showsValue_;
};

} // namespace wendrix
