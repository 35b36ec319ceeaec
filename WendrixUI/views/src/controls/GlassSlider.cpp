/*
 * Lets the user pick a number from a range by pointing, dragging or using the left and right keys.
 * Pointer positions and key steps are both turned into snapped values and pass through write(),
 * which updates the binding, the accessible value and the picture. The binding holds the value,
 * and painting reads it afresh. If the value text is shown it takes its width from the track, so
 * pointing and painting both measure from trackRect().
 */
#include "wendrix/views/controls/GlassSlider.h"

#include "wendrix/tokens/FontToken.h"
#include "wendrix/tokens/Ink.h"
#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/KitAccessible.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

namespace {

constexpr double valueGap = 8;
constexpr double minValueWidth = 44;

// NaN and infinite bounds are rejected first, so callers can divide by the span and the step
// without further checks.
bool usableRange(double lower, double upper, double step) {
    return std::isfinite(lower) && std::isfinite(upper) && std::isfinite(step) && upper > lower && step > 0;
}

} // namespace

GlassSlider::GlassSlider(const QString& title, Binding<double> value, double lower, double upper, double step,
                         std::function<QString(double)> valueText, bool showsValue, QWidget* parent)
    : QWidget(parent), value_(std::move(value)), lower_(lower), upper_(upper), step_(step), valueText_(std::move(valueText)),
      showsValue_(showsValue) {
    setAccessibleName(title);
    KitAccessible::describe(this, QAccessible::Slider, true);
    KitAccessible::setValue(this, valueText_(value_()));
    setFocusPolicy(Qt::StrongFocus);
    setFont(qFont(Font::chip));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Steps are counted from zero, not from lower, and the clamp comes last. With a range of 1 to 10
// and step 3, 7.2 becomes round(2.4) * 3 = 6, while 11 becomes 12 and is clamped to 10.
double GlassSlider::snapped(double raw, double lower, double upper, double step) {
    return std::clamp(std::round(raw / step) * step, lower, upper);
}

// The knob's centre can travel from half a knob inside the left end to half a knob inside the
// right, so the usable length is width - knobSize. With 100 of travel, a range of 0 to 10 and step
// 1, a point 34 past the first centre gives 3.4 and snaps to 3. Points beyond the ends are
// clamped.
std::optional<double> GlassSlider::valueAt(double x, double width, double lower, double upper, double step) {
    if (!usableRange(lower, upper, step) || !(width > knobSize) || !std::isfinite(x)) return std::nullopt;
    const double raw = lower + (upper - lower) * (x - knobSize / 2) / (width - knobSize);
    return snapped(raw, lower, upper, step);
}

// Gives the knob's left edge, not its centre. The value is not snapped, so one the caller set
// between steps is drawn where it is; one outside the range sits at the nearer end.
double GlassSlider::knobOffset(double value, double width, double lower, double upper, double step) {
    if (!usableRange(lower, upper, step) || !(width > knobSize) || !std::isfinite(value)) return 0;
    return std::clamp((width - knobSize) * (value - lower) / (upper - lower), 0.0, width - knobSize);
}

double GlassSlider::valueWidth() const {
    if (!showsValue_) return 0;
    return std::max(minValueWidth, Painting::monospacedDigitsWidth(valueText(), font()));
}

// A longer value text narrows the track, and the width stops at zero when the text needs all of
// it.
QRectF GlassSlider::trackRect() const {
    const double reserved = showsValue_ ? valueWidth() + valueGap : 0;
    return QRectF(0, (height() - trackHeight) / 2, std::max(0.0, width() - reserved), trackHeight);
}

QSize GlassSlider::sizeHint() const {
    return QSize(int(std::ceil(160 + (showsValue_ ? valueWidth() + valueGap : 0))), int(trackHeight));
}

bool GlassSlider::usable() const {
    return usableRange(lower_, upper_, step_) && trackRect().width() > knobSize && std::isfinite(value_());
}

void GlassSlider::write(double value) {
    value_.set(value);
    KitAccessible::setValue(this, valueText_(value));
    update();
}

void GlassSlider::stepBy(int direction) {
    if (!usable()) return;
    // Snapping after the step brings a value that lies between steps back in line: with range 0 to
    // 100 and step 5, going up from 7 gives 12, which snaps to 10.
    write(snapped(value_() + direction * step_, lower_, upper_, step_));
}

void GlassSlider::pointAt(double x) {
    if (!usable()) return;
    const QRectF track = trackRect();
    // valueAt expects a position measured from the track's left end.
    if (const auto v = valueAt(x - track.left(), track.width(), lower_, upper_, step_)) write(*v);
}

void GlassSlider::mousePressEvent(QMouseEvent* event) {
    // A press on the value text or above or below the track is left to QWidget.
    if (event->button() != Qt::LeftButton || !trackRect().contains(event->position())) {
        QWidget::mousePressEvent(event);
        return;
    }
    pointAt(event->position().x());
    event->accept();
}

// Unlike a press, a drag is not tested against the track, so the knob keeps following when the
// pointer strays above, below or past an end.
void GlassSlider::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    pointAt(event->position().x());
    event->accept();
}

void GlassSlider::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        stepBy(event->key() == Qt::Key_Right ? 1 : -1);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void GlassSlider::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void GlassSlider::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void GlassSlider::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const Accent accent = ViewEnvironment::accent(this);
    const double value = value_();
    // The caller may have changed the binding without going through write(), so the accessible
    // value is brought up to date here too.
    KitAccessible::setValue(this, valueText_(value));

    const QRectF track = trackRect();
    const QRectF groove(track.left(), track.center().y() - 3, track.width(), 6);
    painter.fillPath(Painting::capsule(groove), qColor(Surface::fill(), look));
    Painting::strokeInside(painter, groove, 3, qColor(Surface::stroke(), look), 1);

    const double x = knobOffset(value, track.width(), lower_, upper_, step_);
    // The fill ends under the knob's centre, so its rounded end stays hidden behind the knob.
    const QRectF filled(groove.left(), groove.top(), std::min(x + knobSize / 2, groove.width()), 6);
    Painting::fillGradient(painter, Painting::capsule(filled), accent.gradient(), look);

    QPainterPath knob;
    knob.addEllipse(QRectF(track.left() + x, track.center().y() - knobSize / 2, knobSize, knobSize));
    const bool focused = hasFocus();
    Painting::drawShadow(painter, knob, qColor(Color{0, 0, 0, 0.25}), 2, QPointF(0, 1));
    Painting::drawShadow(painter, knob, qColor(accent.top.in(look).withOpacity(focused ? 0.7 : 0.3)), focused ? 6 : 4, QPointF());
    painter.fillPath(knob, Qt::white);
    Painting::strokeInside(painter, knob.boundingRect(), knobSize / 2, qColor(Color{0, 0, 0, 0.08}), 1);

    if (showsValue_) {
        painter.setFont(font());
        painter.setPen(qColor(Ink::secondary(), look));
        const QString text = valueText();
        const QFontMetricsF metrics(font());
        const double w = Painting::monospacedDigitsWidth(text, font());
        // The text ends at the widget's right edge, and half the cap height below the middle
        // centres the digits vertically.
        Painting::drawMonospacedDigits(painter, QPointF(width() - w, (height() + metrics.capHeight()) / 2), text);
    }
}

} // namespace wendrix
