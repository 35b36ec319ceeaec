/*
 * Lays a faint white rounded film over a widget, as strong as the amount it was last given.
 */
#include "wendrix/views/motion/HoverHighlight.h"

#include "wendrix/views/paint/Painting.h"

#include <QPainter>

#include <algorithm>

namespace wendrix {

HoverHighlight::HoverHighlight(double radius, QWidget* over) : CoverLayer(over), radius_(radius) {
    setObjectName(QStringLiteral("hoverLift.highlight"));
}

// The film reaches 0.05 at most: an amount of 0.5 gives 0.025, and values outside 0 to 1 are
// clamped.
double HoverHighlight::opacity(double amount) { return 0.05 * std::clamp(amount, 0.0, 1.0); }

void HoverHighlight::setAmount(double amount) {
    if (amount == amount_) return;
    amount_ = amount;
    update();
}

void HoverHighlight::paintEvent(QPaintEvent*) {
    if (opacity(amount_) <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Painting::roundedRect(QRectF(rect()), radius_), QColor::fromRgbF(1, 1, 1, float(opacity(amount_))));
}

} // namespace wendrix
