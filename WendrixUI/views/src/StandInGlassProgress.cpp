/*
 * Paints a capsule track of fixed height and over it an accent capsule as long as the value's
 * share of the width. The accessible value comes from the same clamped fraction.
 */
#include "wendrix/views/StandInGlassProgress.h"

#include "wendrix/Surface.h"
#include "wendrix/views/KitAccessible.h"
#include "wendrix/views/Painting.h"
#include "wendrix/views/QtTokens.h"
#include "wendrix/views/ViewEnvironment.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace wendrix {

StandInGlassProgress::StandInGlassProgress(double value, const QString& title, double height, QWidget* parent)
    : QWidget(parent), value_(value) {
    setAccessibleName(title);
    KitAccessible::describe(this, QAccessible::ProgressBar);
    KitAccessible::setValue(this, QString::number(fraction(value)));
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// NaN is answered first because clamp must not be given it; 1.4 becomes 1 and -0.2 becomes 0.
double StandInGlassProgress::fraction(double value) { return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0); }

void StandInGlassProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(rect());
    painter.fillPath(Painting::capsule(bounds), qColor(Surface::fill(), this));
    // Never shorter than it is high, so the ends stay round: at 100 by 6, a value of 0.02 fills 6,
    // not 2.
    const QRectF filled(0, 0, std::max(bounds.height(), bounds.width() * fraction(value_)), bounds.height());
    painter.fillPath(Painting::capsule(filled), qColor(ViewEnvironment::accent(this).top, this));
}

} // namespace wendrix
