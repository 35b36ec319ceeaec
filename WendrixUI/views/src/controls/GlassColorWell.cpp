/*
 * Shows the caller's colour as a disc inside a capsule and lets a click open a link through which
 * a new colour can arrive. The binding is the one place the colour is kept: the link's callback
 * writes to it and painting reads it back. The link is stopped when the well is hidden or
 * destroyed.
 */
#include "wendrix/views/controls/GlassColorWell.h"

#include "wendrix/tokens/Surface.h"
#include "wendrix/views/paint/Painting.h"
#include "wendrix/views/paint/QtTokens.h"
#include "wendrix/views/paint/ViewEnvironment.h"

#include <QPainter>

namespace wendrix {

GlassColorWell::GlassColorWell(const QString& title, Binding<QColor> selection, bool supportsOpacity, QWidget* parent)
    : QAbstractButton(parent), selection_(std::move(selection)), supportsOpacity_(supportsOpacity), link_(ColorLink::make()) {
    setObjectName(QStringLiteral("glassColorWell"));
    setAccessibleName(title);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The callback holds its own copy of the binding instead of this, so a colour that arrives
        // does not touch the well's members.
        link_->open(selection_(), supportsOpacity_, [selection = selection_](const QColor& color) { selection.set(color); });
    });
}

GlassColorWell::~GlassColorWell() { link_->stop(); }

QSize GlassColorWell::sizeHint() const {
    const int side = int(swatch + 2 * inset);
    return QSize(side, side);
}

// Presses in the corners outside the capsule do not count, which matches the painted shape.
bool GlassColorWell::hitButton(const QPoint& pos) const { return Painting::capsule(QRectF(rect())).contains(QPointF(pos)); }

void GlassColorWell::hideEvent(QHideEvent* event) {
    // The well may live on after it is hidden, so the link is ended here and not just in the
    // destructor.
    link_->stop();
    QAbstractButton::hideEvent(event);
}

void GlassColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Appearance look = ViewEnvironment::appearance(this);
    const QRectF bounds(rect());
    painter.fillPath(Painting::capsule(bounds), qColor(Surface::fill(), look));
    Painting::strokeInside(painter, bounds, bounds.height() / 2, qColor(Surface::stroke(), look), 1);
    const QRectF disc(bounds.center().x() - swatch / 2, bounds.center().y() - swatch / 2, swatch, swatch);
    QPainterPath circle;
    circle.addEllipse(disc);
    painter.fillPath(circle, selection_());
    Painting::strokeInside(painter, disc, swatch / 2, qColor(Color{1, 1, 1, 0.35}), 1);
}

} // namespace wendrix
